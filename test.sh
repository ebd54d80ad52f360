#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test twice: a normal build (GCC), then the sanitizing
# build (clang: AddressSanitizer and UndefinedBehaviorSanitizer, with leak checking), which also
# holds the fuzz targets. Then each fuzz target runs a few seconds from its committed seeds in that
# same build, so a crash on them or close to them fails the run.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/setup.sh build
(cd build && ctest --output-on-failure -j "$jobs")

scripts/setup.sh build-asan -DVORSEL_SANITIZE=ON -DVORSEL_FUZZ=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs")

FUZZ_KEEP=0 scripts/fuzz.sh all 10
