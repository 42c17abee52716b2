#!/usr/bin/env bash
# The sample2 loop: File > Load with the path typed into the dialog, then
# sample2's "<Field1:URL>" opens each web address in turn, "http://" put in
# front of the ones without a scheme, until "End of file.".
set -euo pipefail
. "$(dirname "$0")/e2e.sh"

first_start
start_program

press_in_main ctrl+l
dialog=$(wait_window 'Data File Browse$') || fail "the Load dialog did not show"
xdotool windowactivate --sync "$dialog"
xdotool type --delay 20 "$prog/sample2.txt"
xdotool key Return
wait_gone "$dialog" || fail "the Load dialog did not close"
wait_until eval '[ "$(caption "$main")" = "Quorvel - sample2" ]' ||
    fail "sample2 was not loaded: the caption reads '$(caption "$main")'"
[ "$(setting LastDataFilePath)" = "$prog/sample2.txt" ] || fail "LastDataFilePath is '$(setting LastDataFilePath)'"

# The merge gives each address as it is (quorvel-merge says so); the browser
# gets the ones without a scheme with "http://" in front.
mapfile -t lines < <(tr -d '\r' <"$prog/sample2.txt" | sed '/^$/d')
expected_urls --search '<Field1:URL>' "$prog/sample2.txt"
[ "${expected[*]}" = "${lines[*]}" ] || fail "quorvel-merge does not give sample2's lines as they are"
bare=0
for i in "${!lines[@]}"; do
    case ${lines[$i]} in
    *://*) ;;
    *)
        expected[$i]="http://${lines[$i]}"
        bare=$((bare + 1))
        ;;
    esac
done
[ "$bare" -eq 2 ] || fail "sample2 has $bare addresses without a scheme, not 2"

for i in "${!expected[@]}"; do
    press_in_main Return
    expect_opened $((i + 1)) "${expected[$i]}"
done
printf 'opened: %s\n' "${expected[@]}"
press_in_main Return
close_box '^ Quorvel - Search$'
expect_opened_total "${#expected[@]}"
stop_program
pass "sample2 loop"
