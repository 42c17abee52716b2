#!/usr/bin/env bash
# The hand-off to the browser with the real program on a real X server.
# Run it under with-xvfb.sh:
#   with-xvfb.sh test_browser_handoff.sh QUORVEL_BINARY QUORVEL_MERGE_BINARY
#
# The program starts in a fresh program folder (a copy of the binary in a
# writable folder) with a fresh config home, so it is a first start: it
# writes and loads the sample files and shows its welcome tip. BROWSER names
# a script that records the URLs it is given.
#  1. Enter opens exactly the merged URL of sample1's record 6; four more
#     Enters open records 7 to 10.
#  2. With sample2 loaded, Ctrl+U on a cell without a scheme opens it with
#     "http://" in front.
set -euo pipefail

quorvel_bin=$(realpath "$1")
merge_bin=$(realpath "$2")

work=$(mktemp -d)
. "$(dirname "$0")/program.sh"
trap cleanup_program_and_focus EXIT
make_recording_browser

# Waits until the browser was handed N URLs in all.
wait_opened() {
    wait_until url_count_at_least "$1"
}

# Closes the tip box shown after a key, if it comes.
close_tip() {
    local tip
    if tip=$(wait_window '^ Quorvel - TIP$'); then
        xdotool windowactivate --sync "$tip" key --clearmodifiers Return
        wait_gone "$tip" || fail "the tip box did not close"
    fi
}

# --- 1. First start: the welcome tip, then Enter five times.
start_program
[ -f "$prog/sample1.csv" ] || fail "sample1.csv was not written into the program folder"
welcome=$(wait_window '^ Quorvel$') || fail "no welcome tip"
xdotool windowactivate --sync "$welcome" key --clearmodifiers Return
wait_gone "$welcome" || fail "the welcome tip did not close"

mapfile -t expected < <("$merge_bin" --search 'employment OR career "<Field2>"' --record 6 \
    "$prog/sample1.csv" | head -n 5)
[ "${#expected[@]}" -eq 5 ] || fail "quorvel-merge gave ${#expected[@]} URLs"

for i in 1 2 3 4 5; do
    press_in_main Return
    close_tip
    wait_opened "$i" || fail "Enter number $i opened nothing"
done
sleep 0.5
mapfile -t opened <"$work/opened.log"
[ "${#opened[@]}" -eq 5 ] || fail "expected 5 URLs, the browser got ${#opened[@]}"
for i in 0 1 2 3 4; do
    [ "${opened[$i]}" = "${expected[$i]}" ] ||
        fail "Enter $((i + 1)): expected '${expected[$i]}', got '${opened[$i]}'"
done
printf 'opened: %s\n' "${opened[@]}"
stop_program

# --- 2. sample2: Ctrl+U on a cell without a scheme.
ini=$(find "$XDG_CONFIG_HOME" -name '*.ini' | head -n 1)
[ -n "$ini" ] || fail "no settings file"
sed -i 's#^LastDataFilePath=.*#LastDataFilePath='"$prog"'/sample2.txt#' "$ini"
bare_line=$(grep -vn '^http' "$prog/sample2.txt" | head -n 1)
[ -n "$bare_line" ] || fail "sample2.txt has no line without a scheme"
record=${bare_line%%:*}
value=$(printf '%s' "${bare_line#*:}" | tr -d '\r')

: >"$work/opened.log"
start_program
# Record 1 is current: move down to the record without a scheme.
for ((r = 1; r < record; ++r)); do
    press_in_main Down
done
press_in_main ctrl+u
wait_opened 1 || fail "Ctrl+U opened nothing"
sleep 0.3
mapfile -t opened <"$work/opened.log"
[ "${#opened[@]}" -eq 1 ] || fail "Ctrl+U: expected 1 URL, the browser got ${#opened[@]}"
[ "${opened[0]}" = "http://$value" ] || fail "Ctrl+U: expected 'http://$value', got '${opened[0]}'"
printf 'opened: %s\n' "${opened[@]}"
stop_program

echo "PASS: browser hand-off"
