#!/usr/bin/env bash
# First start in an empty program folder: the four sample files are written,
# the welcome tip greets, the caption names sample1, Enter opens record 6's
# merged URL and Search Next walks on from there. Also the About box.
set -euo pipefail
. "$(dirname "$0")/e2e.sh"

start_program
for file in sample1.csv sample1.qv sample2.txt sample2.qv; do
    [ -s "$prog/$file" ] || fail "$file was not written into the program folder"
done
welcome=$(wait_window '^ Quorvel$') || fail "no welcome tip"
screenshot tip "$welcome"
xdotool windowactivate --sync "$welcome" key --clearmodifiers Return
wait_gone "$welcome" || fail "the welcome tip did not close"
expect_caption "Quorvel - sample1"
screenshot main-window "$main"

expected_urls --search "$sample1_search" --record 6 "$prog/sample1.csv"
[ "${#expected[@]}" -ge 4 ] || fail "sample1 has too few records after 6"
for i in 1 2 3 4; do
    press_in_main Return
    close_tip_if_any
    expect_opened "$i" "${expected[$((i - 1))]}"
done
expect_opened_total 4
printf 'opened: %s\n' "${expected[@]:0:4}"

# Help > About: the box shows and closes.
press_in_main alt+h a
about=$(wait_window '^ About Quorvel$') || fail "no About box"
screenshot about-box "$about"
xdotool windowactivate --sync "$about" key --clearmodifiers Return
wait_gone "$about" || fail "the About box did not close"
[ -z "$(visible_window '^ Quorvel - TIP$')" ] || fail "a tip stayed open"

stop_program
[ ! -e "$prog/Error.log" ] || fail "Error.log: $(cat "$prog/Error.log")"
# Record 9 was the last one opened: the walk stands on it next time.
[ "$(sed -n '/^\[Current Record\]/{n;p}' "$prog/sample1.qv" | tr -d '\r')" = 9 ] ||
    fail "sample1.qv does not keep record 9: $(tr -d '\r' <"$prog/sample1.qv")"
pass "first start"
