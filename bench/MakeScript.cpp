// Writes the device scripts bench/run measures, to standard output:
//
//   make-script calls N     N page calls, the benchmark's kinds (Floor.h) in turn
//   make-script pending N   N push tags waiting on a push service that answers after 1000 s, then
//                           the 1000 s pass and every answer comes
//   make-script setup       the lines of `pending` without its calls (what the floor does not write)

#include "Floor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "setup") != 0 && argc != 3)) {
        std::fprintf(stderr, "usage: make-script calls|pending N, or make-script setup\n");
        return 2;
    }
    std::string kind = argv[1];
    long long count = argc == 3 ? std::atoll(argv[2]) : 0;
    std::string out;
    auto flush = [&] {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    };
    bool pending = kind == "pending" || kind == "setup";
    if (pending)
        out += "{\"token\":\"c0ffee00\"}\n{\"push-service\":{\"answer\":\"ok\",\"latency\":1000}}\n";
    const BenchCall tag{"tag", "PushPlugin", "addTag", "[{\"tag\":\"vip\"}]"};
    for (long long n = 0; n < count; ++n) {
        out += benchCallLine(pending ? tag : benchCalls[n % std::size(benchCalls)], n);
        out += '\n';
        if (out.size() > 64 * 1024)
            flush();
    }
    if (pending)
        out += "{\"advance\":1000}\n";
    flush();
    return 0;
}
