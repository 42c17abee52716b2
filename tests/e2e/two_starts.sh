#!/usr/bin/env bash
# Two starts: a second copy shows its box, brings the first one forward and
# ends with 0; the first copy runs on alone and still searches.
set -euo pipefail
. "$(dirname "$0")/e2e.sh"

first_start
start_program
first_pid=$app_pid
start_focus_window 'e2e other'

"$prog/quorvel" >"$work/second.out" 2>&1 &
second_pid=$!
box=$(wait_window '^ $') || fail "the second copy showed no box"
[ "$(xdotool getwindowpid "$box")" = "$second_pid" ] || fail "the box is not the second copy's"
screenshot second-copy "$box"
xdotool windowactivate --sync "$box" key --clearmodifiers Return
wait_until eval '! kill -0 '"$second_pid"' 2>/dev/null' || fail "the second copy did not end"
rc=0
wait "$second_pid" || rc=$?
[ "$rc" -eq 0 ] || fail "the second copy ended with $rc"
wait_until eval '[ "$(active_window)" = "$main" ]' || fail "the first copy was not brought forward"
[ "$(window_count '^Quorvel - sample1$')" -eq 1 ] || fail "more than one main window"
kill -0 "$first_pid" || fail "the first copy ended"

expected_urls --search "$sample1_search" --record 6 "$prog/sample1.csv"
press_in_main Return
expect_opened 1 "${expected[0]}"
stop_program
pass "two starts"
