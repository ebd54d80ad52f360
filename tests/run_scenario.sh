#!/usr/bin/env bash
# Runs one device script through vorsel and compares its log with the expected one beside it.
#   run_scenario.sh VORSEL SCRIPT.jsonl
# A line "# vorsel: ARGS" in the script adds command-line arguments; "{bundle}" in them stands for
# a copy of the sample bundle that "# bundle-edit: FILE SED-EXPRESSION" lines may change.
# "{testdata}" in the script's lines stands for the absolute path of tests/data.
# A script whose expected exit status is not 0 says so in "# exit: N"; its stderr must then match
# SCRIPT.err when that file exists. UPDATE_EXPECTED=1 rewrites the expected files instead.
set -uo pipefail
vorsel=$1
script=$2
expected=${script%.jsonl}.log
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bundle="$(dirname "$vorsel")/bundle"
if grep -q '^# bundle-edit:' "$script"; then
    cp -r "$bundle" "$work/bundle"
    bundle="$work/bundle"
    while IFS= read -r edit; do
        file=${edit%% *}
        expr=${edit#* }
        if [ "$expr" = "DELETE" ]; then rm -f "$bundle/$file"; else sed -i "$expr" "$bundle/$file"; fi
    done < <(sed -n 's/^# bundle-edit: //p' "$script")
fi
run_script=$script
if grep -q '{testdata}' "$script"; then
    testdata=$(cd "$(dirname "$script")/../data" && pwd)
    run_script="$work/$(basename "$script")"
    sed "s|{testdata}|$(printf '%s' "$testdata" | sed 's/[&|\\]/\\&/g')|g" "$script" >"$run_script"
fi
args=$(sed -n 's/^# vorsel: //p' "$script" | head -n 1)
args=${args//\{bundle\}/$bundle}
want_status=$(sed -n 's/^# exit: //p' "$script" | head -n 1)
want_status=${want_status:-0}

# shellcheck disable=SC2086
"$vorsel" --bundle "$bundle" --data "$work/data" $args "$run_script" >"$work/out.log" 2>"$work/err.txt"
status=$?
sed -i -e "s|$work|WORK|g" -e "s|$(dirname "$script")/|SCRIPTS/|g" "$work/err.txt"

if [ "${UPDATE_EXPECTED:-}" = 1 ]; then
    cp "$work/out.log" "$expected"
    [ "$want_status" = 0 ] || cp "$work/err.txt" "${script%.jsonl}.err"
    exit 0
fi
fail=0
if [ "$status" != "$want_status" ]; then
    echo "exit status $status, expected $want_status"; cat "$work/err.txt"; fail=1
fi
if ! diff -u "$expected" "$work/out.log"; then fail=1; fi
if [ -f "${script%.jsonl}.err" ] && ! diff -u "${script%.jsonl}.err" "$work/err.txt"; then fail=1; fi
exit $fail
