#!/usr/bin/env bash
# Options: a new default URL (General tab) and lower case (Data tab), set in
# the dialog; the next URL reflects both, and both are kept.
set -euo pipefail
. "$(dirname "$0")/e2e.sh"

new_url='https://search.example.net/find?hl=en&q='
first_start
[ "$(setting DataLowerCase)" != True ] || fail "lower case is on from the start"
start_program

press_in_main ctrl+o
dialog=$(wait_window 'Quorvel - Options$') || fail "the Options dialog did not show"
xdotool windowactivate --sync "$dialog"
# Alt+U reaches the default URL's box through its label.
xdotool key --delay 50 alt+u ctrl+a
xdotool type --delay 10 "$new_url"
sleep 0.3
# Ctrl+Tab shows the Data tab and focuses its first box, lower case.
xdotool key ctrl+Tab
sleep 0.5
xdotool key alt+c
sleep 0.3
xdotool key Return
wait_gone "$dialog" || fail "the Options dialog did not close on Enter"

# QSettings quotes a value with "=" or "&" in the file.
stored_url=$(setting DefaultURL)
stored_url=${stored_url#\"}
stored_url=${stored_url%\"}
[ "$stored_url" = "$new_url" ] || fail "DefaultURL is '$(setting DefaultURL)'"
[ "$(setting DataLowerCase)" = True ] || fail "DataLowerCase is '$(setting DataLowerCase)'"

expected_urls --search "$sample1_search" --record 6 --default-url "$new_url" --lower-case \
    "$prog/sample1.csv"
[[ "${expected[0]}" == "$new_url"* ]] || fail "quorvel-merge did not use the new URL"
plain=$("$merge_bin" --search "$sample1_search" --record 6 --default-url "$new_url" \
    "$prog/sample1.csv" | head -n 1)
[ "$plain" != "${expected[0]}" ] || fail "sample1's record 6 has no capitals to lower: $plain"
press_in_main Return
expect_opened 1 "${expected[0]}"
press_in_main Return
expect_opened 2 "${expected[1]}"
stop_program

# Kept across a restart; the dialog opens on the tab used last.
start_program
press_in_main Return
expect_opened 3 "${expected[1]}"
if [ -n "${QUORVEL_SCREENSHOTS:-}" ]; then
    press_in_main ctrl+o
    dialog=$(wait_window 'Quorvel - Options$') || fail "the Options dialog did not show again"
    screenshot options-data "$dialog"
    xdotool windowactivate --sync "$dialog" key ctrl+Tab
    sleep 0.5
    screenshot options-general "$dialog"
    xdotool windowactivate --sync "$dialog" key Escape
    wait_gone "$dialog" || fail "the Options dialog did not close on Esc"
fi
stop_program
pass "options"
