#!/usr/bin/env bash
# A batch of Search Next presses in the real program on a real X server.
# Run it under with-xvfb.sh:
#   with-xvfb.sh test_batch.sh QUORVEL QUORVEL_MERGE
#
#  1. With a copy on sample1, `quorvel --next 3 --pause 0.5` opens records 6,
#     7 and 8, in order, with at least 0.5 s between the browser starts.
#  2. A malformed batch request starts nothing and opens nothing.
set -euo pipefail

quorvel_bin=$(realpath "$1")
merge_bin=$(realpath "$2")

work=$(mktemp -d)
. "$(dirname "$0")/program.sh"
trap cleanup_program_and_focus EXIT
make_recording_browser
# Each start also notes its time, in nanoseconds.
cat >"$work/browser.sh" <<EOF2
#!/bin/sh
date +%s%N >>"$work/started.log"
for arg in "\$@"; do printf '%s\n' "\$arg" >>"$work/opened.log"; done
EOF2
: >"$work/started.log"

first_start
start_program

mapfile -t expected < <("$merge_bin" --search 'employment OR career "<Field2>"' --record 6 \
    --limit 3 "$prog/sample1.csv")
[ "${#expected[@]}" -eq 3 ] || fail "quorvel-merge gave ${#expected[@]} URLs"

# --- 1. The batch.
DISPLAY= "$prog/quorvel" --next 3 --pause 0.5 || fail "--next 3 ended with $?"
wait_until url_count_at_least 3 || fail "the batch opened $(opened_count) URLs"
sleep 1
mapfile -t opened <"$work/opened.log"
[ "${#opened[@]}" -eq 3 ] || fail "expected 3 URLs, the browser got ${#opened[@]}"
for i in 0 1 2; do
    [ "${opened[$i]}" = "${expected[$i]}" ] ||
        fail "batch step $((i + 1)): expected '${expected[$i]}', got '${opened[$i]}'"
done
mapfile -t started <"$work/started.log"
for i in 1 2; do
    gap=$(((started[i] - started[i - 1]) / 1000000))
    [ "$gap" -ge 500 ] || fail "only ${gap} ms between browser starts $i and $((i + 1))"
done
echo "ok 1 - --next 3 --pause 0.5 opens records 6, 7 and 8, 0.5 s apart"

# --- 2. A malformed batch is no remote command; it starts no second window.
rc=0
DISPLAY= timeout 10 "$prog/quorvel" --next 0 >/dev/null 2>&1 || rc=$?
sleep 1
[ "$(opened_count)" -eq 3 ] || fail "--next 0 opened something"
program_running || fail "the running copy ended"
echo "ok 2 - --next 0 opens nothing"

stop_program
echo "PASS: batch"
