// How the main queue copes with much waiting work: queuing and running each item should cost
// log n, whether the items wait for different moments or for the same one.

#include <foundation/MainQueue.h>

#include <benchmark/benchmark.h>

namespace {

using foundation::MainQueue;

// `count` items due over ten seconds, many sharing a moment (as calls waiting on a service
// answer do), all run by letting the time pass.
void BM_ManyWaitingItems(benchmark::State& state) {
    auto& queue = MainQueue::shared();
    const auto count = state.range(0);
    for (auto _ : state) {
        queue.reset();
        long ran = 0;
        for (long i = 0; i < count; ++i)
            queue.after((i * 7919 % 1000) * (MainQueue::kSecond / 100), [&ran] { ++ran; });
        queue.advance(10 * MainQueue::kSecond);
        benchmark::DoNotOptimize(ran);
    }
    queue.reset();
}
BENCHMARK(BM_ManyWaitingItems)->RangeMultiplier(4)->Range(1 << 10, 1 << 17);

} // namespace
