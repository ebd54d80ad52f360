// Writes the device scripts bench/run measures, to standard output:
//
//   make-script calls N              N page calls, the benchmark's kinds (Floor.h) in turn
//   make-script pending N [LATENCY]  N push tags on a push service that answers after LATENCY
//                                    seconds (default 1000), then 1000 s pass and every answer
//                                    comes: with the default, all N wait at once
//   make-script setup [LATENCY]      the lines of `pending` without its calls (what the floor does
//                                    not write)

#include "Floor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string kind = argc > 1 ? argv[1] : "";
    bool setup = kind == "setup";
    if ((kind != "calls" && kind != "pending" && !setup) || argc < (setup ? 2 : 3) ||
        argc > (kind == "calls" ? 3
                : setup         ? 3
                                : 4)) {
        std::fprintf(stderr, "usage: make-script calls N, make-script pending N [LATENCY], "
                             "or make-script setup [LATENCY]\n");
        return 2;
    }
    long long count = setup ? 0 : std::atoll(argv[2]);
    const char* latency = setup ? (argc == 3 ? argv[2] : "1000") : (argc == 4 ? argv[3] : "1000");
    std::string out;
    auto flush = [&] {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    };
    bool pending = kind == "pending" || setup;
    if (pending)
        out += std::string("{\"token\":\"c0ffee00\"}\n{\"push-service\":{\"answer\":\"ok\",\"latency\":") +
               latency + "}}\n";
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
