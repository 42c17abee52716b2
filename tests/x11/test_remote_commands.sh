#!/usr/bin/env bash
# Remote commands with the real program on a real X server. Run it under
# with-xvfb.sh:
#   with-xvfb.sh test_remote_commands.sh QUORVEL QUORVEL_MERGE HOTKEY_PROBE
#
#  1. With no copy running, --next prints "Quorvel is not running.", ends
#     with 1 and starts nothing.
#  2. With a copy on sample1 and another client on top holding the focus,
#     --next three times opens records 6, 7 and 8; the stacking order and the
#     active window stay as they were.
#  3. FILE with a copy running loads it there; only one process remains.
set -euo pipefail

quorvel_bin=$(realpath "$1")
merge_bin=$(realpath "$2")
probe_bin=$(realpath "$3")

work=$(mktemp -d)
. "$(dirname "$0")/program.sh"
trap cleanup_program_and_focus EXIT
make_recording_browser

quorvel_processes() {
    pgrep -f -x "$prog/quorvel.*" | wc -l
}
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING
}

first_start

# --- 1. No copy running.
rc=0
out=$(DISPLAY= timeout 10 "$prog/quorvel" --next 2>&1) || rc=$?
[ "$rc" -eq 1 ] || fail "--next without a copy ended with $rc"
[ "$out" = "Quorvel is not running." ] || fail "--next without a copy said '$out'"
sleep 0.5
[ "$(window_count '^Quorvel')" -eq 0 ] || fail "--next started a window"
[ "$(quorvel_processes)" -eq 0 ] || fail "--next left a process behind"
echo "ok 1 - --next without a copy"

# --- 2. --next three times, another client on top.
start_program
"$probe_bin" --window 'remote focus' >/dev/null 2>&1 &
focus_pid=$!
focus=$(wait_window '^remote focus$') || fail "the focus window did not show"
xdotool windowactivate --sync "$focus"
mapfile -t expected < <("$merge_bin" --search 'employment OR career "<Field2>"' --record 6 \
    "$prog/sample1.csv" | head -n 3)
[ "${#expected[@]}" -eq 3 ] || fail "quorvel-merge gave ${#expected[@]} URLs"
stack_before=$(stacking)
for i in 1 2 3; do
    # No display: the command must not need one.
    DISPLAY= "$prog/quorvel" --next || fail "--next number $i ended with $?"
    wait_until url_count_at_least "$i" || fail "--next number $i opened nothing"
done
sleep 0.5
mapfile -t opened <"$work/opened.log"
[ "${#opened[@]}" -eq 3 ] || fail "expected 3 URLs, the browser got ${#opened[@]}"
for i in 0 1 2; do
    [ "${opened[$i]}" = "${expected[$i]}" ] ||
        fail "--next $((i + 1)): expected '${expected[$i]}', got '${opened[$i]}'"
done
[ "$(xdotool getactivewindow)" = "$focus" ] || fail "--next changed the active window"
[ "$(stacking)" = "$stack_before" ] || fail "--next changed the stacking order"
echo "ok 2 - --next opens records 6, 7 and 8 and leaves the windows alone"

# --- 3. FILE loads in the running copy.
printf 'Name\r\nalpha\r\nbeta\r\n' >"$work/cwd/remote list.csv"
DISPLAY= "$prog/quorvel" "remote list.csv" || fail "quorvel FILE ended with $?"
wait_until eval '[ -n "$(visible_window "^Quorvel - remote list$")" ]' ||
    fail "the running copy did not load the file"
[ "$(quorvel_processes)" -eq 1 ] || fail "expected one process, $(quorvel_processes) run"
program_running || fail "the running copy ended"
echo "ok 3 - FILE loads in the running copy"

stop_program
echo "PASS: remote commands"
