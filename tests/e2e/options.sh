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
screenshot options-general "$dialog"
xdotool windowactivate --sync "$dialog"
# Alt+U reaches the default URL's box through its label.
xdotool key --delay 50 alt+u ctrl+a
xdotool type --delay 10 "$new_url"
xdotool key --delay 50 ctrl+Tab
screenshot options-data "$dialog"
xdotool windowactivate --sync "$dialog"
xdotool key --delay 50 alt+c Return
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

# Kept across a restart.
start_program
press_in_main Return
expect_opened 3 "${expected[1]}"
stop_program
pass "options"
