// A page call from the script line's text to the log line's text, against its floors (Floor.h) in
// the same run: each iteration times a batch of calls through the device, then the same lines
// through each floor, so all see the same machine. The counters give each one's cost per call and
// the device's ratio to each.

#include "Floor.h"

#include <shell/AppClasses.h>

#include <device/Device.h>
#include <foundation/DeviceLog.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The device log's stream, appending to a text that keeps its room when cleared, as the floor's
// text does: both write each line once into memory.
class TextSink : public std::streambuf {
public:
    std::string text;

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        text.append(bytes, std::size_t(count));
        return count;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
};

void BM_Bridge(benchmark::State& state) {
    static bool registered = [] {
        registerAppClasses();
        return true;
    }();
    (void)registered;
    const auto& kind = benchCalls[state.range(0)];
    state.SetLabel(kind.name);

    TextSink sink;
    std::ostream log(&sink);
    foundation::DeviceLog::shared().setOutput(&log);
    device::Options options;
    options.bundle = VORSEL_SAMPLE_BUNDLE;
    options.data = std::filesystem::temp_directory_path() / "vorsel-bench";
    device::Device device(options);
    device.launch("AppDelegate");

    constexpr int kBatch = 256;
    std::vector<std::string> lines;
    for (int i = 0; i < kBatch; ++i)
        lines.push_back(benchCallLine(kind, i));
    Floor floor;
    EventFloor eventFloor;
    std::string floorLog, eventLog;
    Clock::duration deviceTime{}, floorTime{}, eventTime{};
    bool checked = false;
    // The two take turns going first, so neither gains from running in the other's wake.
    bool deviceFirst = true;
    auto runDevice = [&] {
        auto start = Clock::now();
        for (auto& text : lines)
            device.runText(text);
        return Clock::now() - start;
    };
    auto runFloor = [&] {
        auto start = Clock::now();
        for (auto& text : lines)
            floor.run(text, floorLog);
        return Clock::now() - start;
    };
    auto runEventFloor = [&] {
        auto start = Clock::now();
        for (auto& text : lines)
            eventFloor.run(text, eventLog);
        return Clock::now() - start;
    };
    for (auto _ : state) {
        sink.text.clear();
        floorLog.clear();
        eventLog.clear();
        Clock::duration deviceBatch, floorBatch;
        if (deviceFirst) {
            deviceBatch = runDevice();
            floorBatch = runFloor();
        } else {
            floorBatch = runFloor();
            deviceBatch = runDevice();
        }
        deviceFirst = !deviceFirst;
        deviceTime += deviceBatch;
        floorTime += floorBatch;
        eventTime += runEventFloor();
        state.SetIterationTime(std::chrono::duration<double>(deviceBatch).count());
        if (!checked && (sink.text != floorLog || sink.text != eventLog)) {
            state.SkipWithError("the floor does not write what the device writes");
            break;
        }
        checked = true;
    }
    foundation::DeviceLog::shared().setOutput(nullptr);
    auto calls = double(state.iterations()) * kBatch;
    auto perCall = [&](Clock::duration time) {
        return std::chrono::duration<double, std::nano>(time).count() / calls;
    };
    state.counters["device_ns"] = perCall(deviceTime);
    state.counters["floor_ns"] = perCall(floorTime);
    state.counters["event_ns"] = perCall(eventTime);
    state.counters["ratio"] = perCall(deviceTime) / perCall(floorTime);
    state.counters["event_ratio"] = perCall(deviceTime) / perCall(eventTime);
    state.SetItemsProcessed(std::int64_t(calls));
}
BENCHMARK(BM_Bridge)->DenseRange(0, std::size(benchCalls) - 1)->UseManualTime();

} // namespace
