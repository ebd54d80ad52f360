#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test twice: a normal build, then the sanitizing build
# (AddressSanitizer and UndefinedBehaviorSanitizer, with leak checking), which also holds the fuzz
# targets; both with clang (scripts/setup.sh). Then each fuzz target runs a few seconds from its
# committed seeds in that same build, so a crash on them or close to them fails the run. At the end
# it prints what each stage cost, in CPU seconds (what compiling costs, whatever else runs on the
# machine) and seconds.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

costs=()
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
# Sets cpu to the CPU seconds (user and system) of every child waited for so far. `times` runs in
# this shell, not a pipe's subshell, whose children have not run.
children_cpu() {
    times >"$times_file"
    cpu=$(tail -n 1 "$times_file" | awk '{ for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } }
                                          END { printf "%.0f", s }')
}
# stage NAME COMMAND...: runs the command and notes its cost.
stage() {
    local name=$1 start=$SECONDS before
    shift
    children_cpu
    before=$cpu
    "$@"
    children_cpu
    costs+=("$(printf '%-11s %6d s CPU %6d s' "$name" $((cpu - before)) $((SECONDS - start)))")
}

stage build scripts/setup.sh build
stage tests bash -c 'cd build && ctest --output-on-failure -j "$1"' - "$jobs"

stage asan-build scripts/setup.sh build-asan -DVORSEL_SANITIZE=ON -DVORSEL_FUZZ=ON
stage asan-tests bash -c 'cd build-asan && ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$1"' - "$jobs"

stage fuzz env FUZZ_KEEP=0 scripts/fuzz.sh all 10

echo "test.sh: what each stage cost ($jobs jobs)" >&2
printf '  %s\n' "${costs[@]}" >&2
