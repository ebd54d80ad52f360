#include "MainQueue.h"

#include <algorithm>
#include <cmath>

namespace foundation {

MainQueue& MainQueue::shared() {
    static MainQueue queue;
    return queue;
}

void MainQueue::async(std::function<void()> work) {
    after(0, std::move(work));
}

void MainQueue::after(Nanoseconds delay, std::function<void()> work) {
    m_items.push_back({m_now + std::max<Nanoseconds>(delay, 0), m_sequence++, std::move(work)});
}

void MainQueue::afterSeconds(double seconds, std::function<void()> work) {
    Nanoseconds delay =
        std::isfinite(seconds) && seconds > 0 ? Nanoseconds(std::llround(seconds * kSecond)) : 0;
    after(delay, std::move(work));
}

bool MainQueue::runNextDueBy(Nanoseconds deadline) {
    auto next = std::min_element(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    if (next == m_items.end() || next->due > deadline)
        return false;
    auto work = std::move(next->work);
    m_now = std::max(m_now, next->due);
    m_items.erase(next);
    work();
    return true;
}

void MainQueue::runDue() {
    while (runNextDueBy(m_now)) {
    }
}

void MainQueue::advance(Nanoseconds duration) {
    Nanoseconds end = m_now + std::max<Nanoseconds>(duration, 0);
    while (runNextDueBy(end)) {
    }
    m_now = end;
}

bool MainQueue::runUntilIdle(Nanoseconds limit) {
    Nanoseconds end = m_now + limit;
    while (runNextDueBy(end)) {
    }
    return m_items.empty();
}

void MainQueue::reset() {
    m_items.clear();
    m_now = 0;
    m_sequence = 0;
}

} // namespace foundation
