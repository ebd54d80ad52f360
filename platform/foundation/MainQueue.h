#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace foundation {

// The main queue on a virtual clock.
//
// Work runs only when the owner of the clock lets time pass (`advance`, `runUntilIdle`) or asks for
// what is due now (`runDue`). Items run in order of their due time, and items due at the same
// moment in the order they were queued. An item may queue further items; one queued for a moment
// already reached runs in the same pass. The queue holds each item's callable (and whatever it
// captures) until the item has run. Nothing reads the wall clock.
//
// Waiting items are kept in a heap, so queuing or running one costs log n however many wait. The
// clock's arithmetic saturates: a delay past the clock's end (292 years) waits until that end,
// where time stops, and never wraps round.
class MainQueue {
public:
    using Nanoseconds = std::int64_t;
    static constexpr Nanoseconds kSecond = 1'000'000'000;

    static MainQueue& shared();

    void async(std::function<void()> work);
    void after(Nanoseconds delay, std::function<void()> work);
    void afterSeconds(double seconds, std::function<void()> work);

    // A place in the queue's order, taken now for work handed over later: work queued `at` it runs
    // exactly where it would have run had it been queued when the place was taken. A service that
    // answers many requests in turn keeps one item waiting instead of one per request.
    struct Place {
        Nanoseconds due;
        std::uint64_t sequence;
    };
    Place placeAfterSeconds(double seconds);
    // The delay `afterSeconds` waits: rounded to the nanosecond, none for a negative or NaN one.
    static Nanoseconds delayOfSeconds(double seconds);
    void at(Place place, std::function<void()> work);

    Nanoseconds now() const { return m_now; }
    double nowSeconds() const { return double(m_now) / kSecond; }
    bool idle() const { return m_items.empty(); }

    void runDue();                        // runs everything due up to now
    void advance(Nanoseconds duration);   // lets time pass, running what falls due, in time order
    bool runUntilIdle(Nanoseconds limit); // false when work was still pending at the limit
    void reset();

private:
    struct Item {
        Nanoseconds due;
        std::uint64_t sequence;
        std::function<void()> work;
    };
    struct RunsLater {
        bool operator()(const Item& a, const Item& b) const;
    };
    bool runNextDueBy(Nanoseconds deadline);

    Nanoseconds m_now{0};
    std::uint64_t m_sequence{0};
    std::vector<Item> m_items; // a heap by RunsLater
};

} // namespace foundation
