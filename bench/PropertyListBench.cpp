// How reading a property list grows with its width: a binary array of n references to one string
// (n bytes on disk) should cost the same per item at every n, read alone or as values (the defaults
// dump, the bundle's information). Compare the items_per_second of the sizes within one run.

#include <foundation/PropertyList.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

void bigEndian(std::string& out, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out += char(value >> (8 * i) & 0xFF);
}

// {"wide": ["x", "x", ...]}: the dictionary, its key, the array and the one string it repeats.
std::string wideBinaryArray(std::int64_t items) {
    constexpr int kRefSize = 1, kOffsetSize = 4;
    std::string out = "bplist00";
    std::uint64_t offsets[4];
    offsets[0] = out.size();
    out += char(0xD1); // one entry: key 1, value 2
    bigEndian(out, 1, kRefSize);
    bigEndian(out, 2, kRefSize);
    offsets[1] = out.size();
    out += "\x54wide";
    offsets[2] = out.size();
    out += char(0xAF); // an array whose count follows as an integer
    out += char(0x13);
    bigEndian(out, std::uint64_t(items), 8);
    out += std::string(std::size_t(items), char(3)); // every item is object 3
    offsets[3] = out.size();
    out += "\x51x";
    auto table = out.size();
    for (auto offset : offsets)
        bigEndian(out, offset, kOffsetSize);
    out += std::string(6, '\0');
    out += char(kOffsetSize);
    out += char(kRefSize);
    bigEndian(out, 4, 8);
    bigEndian(out, 0, 8);
    bigEndian(out, table, 8);
    return out;
}

void BM_ReadWideBinaryArray(benchmark::State& state) {
    auto bytes = wideBinaryArray(state.range(0));
    for (auto _ : state) {
        auto read = foundation::readPropertyList(bytes);
        if (!read.list)
            state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadWideBinaryArray)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_WideBinaryArrayAsValues(benchmark::State& state) {
    auto bytes = wideBinaryArray(state.range(0));
    for (auto _ : state) {
        auto parsed = foundation::parsePropertyList(bytes);
        if (!parsed.value)
            state.SkipWithError(parsed.error.c_str());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WideBinaryArrayAsValues)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
