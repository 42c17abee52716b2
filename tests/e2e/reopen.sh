#!/usr/bin/env bash
# Close and reopen: the window comes back in the same place, with the same
# size and state, on the same file, at the same record.
set -euo pipefail
. "$(dirname "$0")/e2e.sh"

first_start

# --- Normal state: moved, resized, sample2 loaded from a terminal
# ("quorvel FILE" hands it to the running copy), record 4 current.
start_program
xdotool windowsize --sync "$main" 820 560
xdotool windowmove --sync "$main" 140 90
"$prog/quorvel" "$prog/sample2.txt" || fail "quorvel FILE ended with $?"
wait_until eval '[ "$(caption "$main")" = "Quorvel - sample2" ]' || fail "sample2 was not loaded"
press_in_main Down Down Down
sleep 1.5 # the one-second timer records the position
before=$(geometry "$main")
stop_program

start_program
expect_caption "Quorvel - sample2"
after=$(geometry "$main")
[ "$after" = "$before" ] || fail "the window was at '$before', came back at '$after'"
maximised "$main" && fail "the window came back maximised"
expected_urls --search '<Field1:URL>' --record 4 "$prog/sample2.txt"
press_in_main Return
expect_opened 1 "${expected[0]}"
echo "normal: $after, record 4 opened ${expected[0]}"

# --- Maximised: it comes back maximised, and restores to the size it had.
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
wait_until maximised "$main" || fail "the window could not be maximised"
sleep 1.5
stop_program
start_program
wait_until maximised "$main" || fail "the window came back in the normal state"
expect_caption "Quorvel - sample2"
# The walk stands on record 4, and a new session starts with Search.
press_in_main Return
expect_opened 2 "${expected[0]}"
expect_opened_total 2
stop_program
pass "close and reopen"
