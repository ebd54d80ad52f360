// How long the headless device takes to boot the sample app (the page calls: BridgeBench.cpp).

#include <shell/AppClasses.h>

#include <device/Device.h>
#include <foundation/DeviceLog.h>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

device::Options sampleOptions() {
    device::Options options;
    options.bundle = VORSEL_SAMPLE_BUNDLE;
    options.data = std::filesystem::temp_directory_path() / "vorsel-bench";
    return options;
}

void registerOnce() {
    static bool done = [] {
        registerAppClasses();
        return true;
    }();
    (void)done;
}

void BM_Launch(benchmark::State& state) {
    registerOnce();
    for (auto _ : state) {
        device::Device device(sampleOptions());
        device.launch("AppDelegate");
        foundation::DeviceLog::shared().clear();
    }
}
BENCHMARK(BM_Launch);

} // namespace
