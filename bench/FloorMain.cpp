// The floor program: reads a device script of the benchmark's calls from standard input and
// writes, for each line, the log lines the device writes for it (Floor.h), to standard output.
// bench/run runs it over the same scripts as the device. `vorsel_floor events` reads the lines
// through the library's event interface and writes by hand instead (EventFloor).

#include "Floor.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
template <typename Reader> int run() {
    constexpr std::size_t kBlock = 64 * 1024;
    Reader floor;
    std::string pending, out;
    std::vector<char> block(kBlock);
    for (;;) {
        auto count = ::read(STDIN_FILENO, block.data(), block.size());
        if (count <= 0)
            break;
        pending.append(block.data(), std::size_t(count));
        std::size_t start = 0;
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
            if (end > start)
                floor.run(std::string_view(pending).substr(start, end - start), out);
            start = end + 1;
        }
        pending.erase(0, start);
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
    if (!pending.empty())
        floor.run(pending, out);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    std::string kind = argc > 1 ? argv[1] : "tree";
    if (kind == "events")
        return run<EventFloor>();
    if (kind == "tree")
        return run<Floor>();
    std::fprintf(stderr, "usage: vorsel_floor [tree|events]\n");
    return 2;
}
