/*
 * Runs queued work on a virtual nanosecond clock: after, async and at push items onto a heap
 * ordered by due time and then sequence, and runNextDueBy pops the earliest item when it is due by
 * a deadline, moves the clock up to it and runs it. runDue, advance and runUntilIdle differ only
 * in the deadline they pass and in what they leave the clock at. Delays go through later, so
 * adding never wraps past the largest count.
 */
#include "MainQueue.h"

#include "PlatformReset.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace foundation {

namespace {
constexpr MainQueue::Nanoseconds kEndOfTime = std::numeric_limits<MainQueue::Nanoseconds>::max();

// `from + duration`, a negative duration counting as none, stopping at the end of time.
MainQueue::Nanoseconds later(MainQueue::Nanoseconds from, MainQueue::Nanoseconds duration) {
    duration = std::max<MainQueue::Nanoseconds>(duration, 0);
    // Comparing against kEndOfTime - from avoids the overflow from + duration would hit; from
    // kEndOfTime - 3 with a duration of 10 this gives kEndOfTime.
    return duration > kEndOfTime - from ? kEndOfTime : from + duration;
}
} // namespace

// The heap's top is the item due first; among items due together, the one queued first.
bool MainQueue::RunsLater::operator()(const Item& a, const Item& b) const {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

MainQueue& MainQueue::shared() {
    static KeptInstance<MainQueue> queue(ResetStep::Clock, &MainQueue::reset);
    return *queue;
}

void MainQueue::async(std::function<void()> work) {
    after(0, std::move(work));
}

void MainQueue::after(Nanoseconds delay, std::function<void()> work) {
    // The sequence number breaks ties, so two items due at the same moment run in the order they
    // were queued.
    m_items.push_back({later(m_now, delay), m_sequence++, std::move(work)});
    std::push_heap(m_items.begin(), m_items.end(), RunsLater{});
}

MainQueue::Nanoseconds MainQueue::delayOfSeconds(double seconds) {
    double nanoseconds = seconds * kSecond;
    Nanoseconds delay = 0;     // also for a negative or NaN delay
    // 0x1p63 is 2^63, one past the largest Nanoseconds, where llround could not give a value in
    // range.
    if (nanoseconds >= 0x1p63) // past what the clock can count
        delay = kEndOfTime;
    else if (nanoseconds > 0)
        delay = Nanoseconds(std::llround(nanoseconds));
    return delay;
}

void MainQueue::afterSeconds(double seconds, std::function<void()> work) {
    after(delayOfSeconds(seconds), std::move(work));
}

MainQueue::Place MainQueue::placeAfterSeconds(double seconds) {
    // Taking the sequence number now reserves the slot, so work queued at this place later still
    // runs before anything queued after this call.
    return {later(m_now, delayOfSeconds(seconds)), m_sequence++};
}

void MainQueue::at(Place place, std::function<void()> work) {
    m_items.push_back({place.due, place.sequence, std::move(work)});
    std::push_heap(m_items.begin(), m_items.end(), RunsLater{});
}

bool MainQueue::runNextDueBy(Nanoseconds deadline) {
    if (m_items.empty() || m_items.front().due > deadline)
        return false;
    std::pop_heap(m_items.begin(), m_items.end(), RunsLater{});
    Item next = std::move(m_items.back());
    m_items.pop_back();
    // max keeps the clock from going back when an item was due before now, as one queued at an old
    // place can be.
    m_now = std::max(m_now, next.due);
    // The item is already off the heap, so its work may queue more; anything due by the same
    // deadline runs in the same loop.
    next.work();
    return true;
}

void MainQueue::runDue() {
    while (runNextDueBy(m_now)) {
    }
}

void MainQueue::advance(Nanoseconds duration) {
    Nanoseconds end = later(m_now, duration);
    while (runNextDueBy(end)) {
    }
    // The clock stops at end even when the last item ran earlier or nothing ran.
    m_now = end;
}

bool MainQueue::runUntilIdle(Nanoseconds limit) {
    Nanoseconds end = later(m_now, limit);
    while (runNextDueBy(end)) {
    }
    // Items due after end stay queued, so false means work is still waiting.
    return m_items.empty();
}

void MainQueue::reset() {
    m_items.clear();
    m_now = 0;
    m_sequence = 0;
}

} // namespace foundation
