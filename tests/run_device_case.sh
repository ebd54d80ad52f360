#!/usr/bin/env bash
# Runs the device where its input or its output fails it, one case by name, and checks that it stops
# with exit 1 and the message naming what failed:
#   run_device_case.sh VORSEL CASE
# Script lines that never end (a regular file, a named pipe, standard input, /dev/zero) and a log
# that cannot be written (standard output /dev/full, closed, or a file that cannot grow, at launch
# and mid-script).
set -uo pipefail
vorsel=$1
name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
limit=33554432 # the read limit of foundation/Limits.h

# Lines enough for the log to leave in several blocks, then one the device would refuse if it got
# that far.
long_script() {
    for ((i = 0; i < 3000; i++)); do printf '{"call":["c%d","kf","nothing",[]]}\n' "$i"; done
    printf '{"no-such-line":1}\n'
}
endless() { yes aaaaaaaaaaaaaaa | tr -d '\n'; }

case $name in
endless-line-stdin)
    want="vorsel: stdin:2: a line longer than $limit bytes"
    { printf '{"advance":1}\n'; endless; } | timeout 60 "$vorsel" --data "$data" - >/dev/null 2>"$work/err"
    status=$?
    ;;
endless-line-named-pipe)
    mkfifo "$work/script"
    endless >"$work/script" &
    want="vorsel: $work/script:1: a line longer than $limit bytes"
    timeout 60 "$vorsel" --data "$data" "$work/script" >/dev/null 2>"$work/err"
    status=$?
    ;;
long-line-file)
    { printf '# a comment\n'; head -c $((limit + 1)) /dev/zero | tr '\0' 'a'; } >"$work/script"
    want="vorsel: $work/script:2: a line longer than $limit bytes"
    timeout 60 "$vorsel" --data "$data" "$work/script" >/dev/null 2>"$work/err"
    status=$?
    ;;
nul-byte-dev-zero)
    want="vorsel: /dev/zero:1: a NUL byte at column 1"
    timeout 60 "$vorsel" --data "$data" /dev/zero >/dev/null 2>"$work/err"
    status=$?
    ;;
nul-byte-stdin)
    want="vorsel: stdin:2: a NUL byte at column 4"
    { printf '{"advance":1}\n{"a\0'; cat /dev/zero; } | timeout 60 "$vorsel" --data "$data" - >/dev/null 2>"$work/err"
    status=$?
    ;;
log-full-at-launch)
    want="vorsel: standard output: the log cannot be written: No space left on device"
    "$vorsel" --data "$data" >/dev/full 2>"$work/err"
    status=$?
    ;;
log-full-with-script)
    long_script >"$work/script"
    want="vorsel: standard output: the log cannot be written: No space left on device"
    "$vorsel" --data "$data" "$work/script" >/dev/full 2>"$work/err"
    status=$?
    ;;
log-file-cannot-grow-mid-script)
    long_script >"$work/script"
    want="vorsel: standard output: the log cannot be written: File too large"
    # A file past its size limit fails its writes as one on a full disk does.
    sh -c 'trap "" XFSZ; ulimit -f 256; exec "$@"' sh "$vorsel" --data "$data" "$work/script" \
        >"$work/log" 2>"$work/err"
    status=$?
    ;;
log-closed)
    want="vorsel: standard output cannot be written: Bad file descriptor"
    "$vorsel" --data "$data" >&- 2>"$work/err"
    status=$?
    ;;
version-full)
    want="vorsel: standard output cannot be written: No space left on device"
    "$vorsel" --version >/dev/full 2>"$work/err"
    status=$?
    ;;
*)
    echo "no case $name" >&2
    exit 2
    ;;
esac
fail=0
if [ "$status" != 1 ]; then
    echo "exit status $status, expected 1"
    fail=1
fi
if [ "$(cat "$work/err")" != "$want" ]; then
    echo "stderr:"; head -c 2000 "$work/err"; echo; echo "expected:"; echo "$want"
    fail=1
fi
exit $fail
