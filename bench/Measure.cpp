// Runs a command several times and says what the runs cost, for bench/run:
//
//   measure REPEAT INPUT COMMAND [ARGS...]
//
// Standard input comes from INPUT, standard output goes to /dev/null. Prints one line: the least
// wall-clock seconds, the least CPU seconds (user and system) of the runs, and the largest peak
// resident memory in KiB. Exits 1 when a run fails.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: measure REPEAT INPUT COMMAND [ARGS...]\n");
        return 2;
    }
    int repeat = std::atoi(argv[1]);
    double bestWall = 1e30, bestCpu = 1e30;
    long peak = 0;
    for (int i = 0; i < repeat; ++i) {
        auto start = std::chrono::steady_clock::now();
        pid_t child = ::fork();
        if (child == 0) {
            int in = ::open(argv[2], O_RDONLY);
            int out = ::open("/dev/null", O_WRONLY);
            if (in < 0 || out < 0)
                ::_exit(127);
            ::dup2(in, STDIN_FILENO);
            ::dup2(out, STDOUT_FILENO);
            ::execv(argv[3], argv + 3);
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || ::wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "measure: %s failed\n", argv[3]);
            return 1;
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        bestWall = wall < bestWall ? wall : bestWall;
        bestCpu = cpu < bestCpu ? cpu : bestCpu;
        peak = usage.ru_maxrss > peak ? usage.ru_maxrss : peak;
    }
    std::printf("%.6f %.6f %ld\n", bestWall, bestCpu, peak);
    return 0;
}
