#!/usr/bin/env bash
# The hot key: with the browser (here another client) in front, Ctrl+F5
# walks sample1 from record 6 on and leaves the focus where it is.
set -euo pipefail
. "$(dirname "$0")/e2e.sh"

first_start
set_setting HotKeySearch True
set_setting HotKeyModSearch 2
set_setting HotKeyKeySearch 116
start_program
start_focus_window 'e2e browser'

expected_urls --search "$sample1_search" --record 6 "$prog/sample1.csv"
for i in 1 2 3; do
    xdotool key ctrl+F5
    expect_opened "$i" "${expected[$((i - 1))]}"
    [ "$(active_window)" = "$focus" ] || fail "press $i took the focus from the other window"
done
expect_opened_total 3
stop_program
pass "hot key"
