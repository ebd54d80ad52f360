#!/usr/bin/env bash
# Builds the fuzz targets and runs them. They live in the sanitizing build that ./test.sh makes and
# runs the tests in (build-asan/: clang, AddressSanitizer, UndefinedBehaviorSanitizer, everything
# instrumented for libFuzzer), so the fuzzer and the tests share one build.
#
#   scripts/fuzz.sh TARGET SECONDS [JOBS]
#
# TARGET is script_line, page, config_xml, info_plist, user_defaults or image, or `all` for each in
# turn, SECONDS each. A target starts from its committed seeds (fuzz/corpus/TARGET) and whatever
# earlier runs found (build-asan/corpus/TARGET), with its dictionary (fuzz/TARGET.dict). JOBS
# above 1 runs that many processes on the target at once (libFuzzer's fork mode).
#
# A crash, a leak, a sanitizer report, an input slower than 25 s or memory past 2 GB ends the run
# with exit 1, the input saved in build-asan/artifacts/TARGET/; replay it with
# `build-asan/fuzz/fuzz_TARGET FILE` (a page input is also a device script: `build-asan/vorsel FILE`).
# With FUZZ_KEEP=0 (as CI runs it) what a run finds is thrown away instead of kept for the next.
# FUZZ_OPTIONS adds libFuzzer options to every run (`FUZZ_OPTIONS=-seed=1` repeats one).
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(script_line page config_xml info_plist user_defaults image)
if (($# < 2 || $# > 3)); then
    echo "usage: scripts/fuzz.sh TARGET|all SECONDS [JOBS]   (targets: ${targets[*]})" >&2
    exit 2
fi
target=$1 seconds=$2 jobs=${3:-1}
if [ "$target" != all ] && [[ " ${targets[*]} " != *" $target "* ]]; then
    echo "fuzz.sh: unknown target $target (targets: ${targets[*]})" >&2
    exit 2
fi
[ "$target" = all ] || targets=("$target")

build=build-asan
scripts/setup.sh "$build" -DVORSEL_SANITIZE=ON -DVORSEL_FUZZ=ON

# The targets make and empty their data folders once per input, under a folder of this run (in
# memory where there is one), removed at the end with whatever a stopped target left there.
parent=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    parent=/dev/shm
fi
TMPDIR=$(mktemp -d -p "$parent" vorsel-fuzz-run-XXXXXX)
export TMPDIR

# AddressSanitizer as the fuzzer runs it: every check on, cheaper bookkeeping. A freed block waits
# in a 16 MB quarantine before it is handed out again instead of 256 MB: one page input frees about
# half a megabyte, so a use after free within an input, or dozens of inputs later, is still caught,
# and a run no longer spends a fifth of its time faulting in 256 MB of fresh pages. Blocks keep no
# stacks of where they were allocated and freed (unwinding and storing them took a seventh of every
# input): they only fill the report of a fault found, whose own stack stays whole, and the replay of
# the saved input that a failure names, outside this script, prints them. Whatever ASAN_OPTIONS the
# caller sets comes after, and wins.
export ASAN_OPTIONS="quarantine_size_mb=16:malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
scratch=""
trap 'rm -rf "$TMPDIR"; [ -z "$scratch" ] || rm -rf "$scratch"' EXIT
for t in "${targets[@]}"; do
    if [ "${FUZZ_KEEP:-1}" = 0 ]; then
        scratch=$(mktemp -d)
        found=$scratch
    else
        found=$build/corpus/$t
        mkdir -p "$found"
    fi
    artifacts=$build/artifacts/$t
    mkdir -p "$artifacts"
    options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
             -dict="fuzz/$t.dict" -artifact_prefix="$artifacts/")
    # The page target reaches about 16,000 features: libFuzzer's entropic schedule, which weighs
    # each input by how rare its features are, spent half the run updating those weights and found
    # fewer new inputs in the same seconds than the plain schedule (450 to 490 against 620 to 650 in
    # 10 s).
    [ "$t" != page ] || options+=(-entropic=0)
    # shellcheck disable=SC2206 # FUZZ_OPTIONS is a list of options, split on spaces
    options+=(${FUZZ_OPTIONS:-})
    ((jobs <= 1)) || options+=(-fork="$jobs")
    echo "fuzz.sh: $t for ${seconds}s" >&2
    if ! "$build"/fuzz/fuzz_"$t" "${options[@]}" "$found" "fuzz/corpus/$t" 2>"$build"/fuzz-"$t".log; then
        tail -n 60 "$build"/fuzz-"$t".log >&2
        echo "fuzz.sh: $t failed; the input is in $artifacts/, the whole log in" \
             "$build/fuzz-$t.log; $build/fuzz/fuzz_$t FILE replays it with whole stacks" >&2
        exit 1
    fi
    # The inputs run: a single process prints its final stats, fork mode only its progress lines.
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build"/fuzz-"$t".log | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\)[:[:space:]].*/\1/p' "$build"/fuzz-"$t".log | tail -n 1)
    echo "fuzz.sh: $t ran ${runs:-0} inputs in ${seconds}s, no fault" >&2
    if [ -n "$scratch" ]; then
        rm -rf "$scratch"
        scratch=""
    fi
done
