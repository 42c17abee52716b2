#!/usr/bin/env bash
# The global hot key and the Options dialog with the real program on a real
# X server. Run it under with-xvfb.sh:
#   with-xvfb.sh test_hot_key_program.sh QUORVEL QUORVEL_MERGE HOTKEY_PROBE
#
# Another client's window holds the focus while xdotool presses the keys.
#  1. Ctrl+F5 set in the settings file opens sample1's next records, and the
#     focus stays where it was.
#  2. F9 alone chosen in the Options dialog works at once; Ctrl+F5 no more.
#  3. Switched off in the dialog, neither combination does anything.
#  4. Pressed while "End of file." is open, the key shows one notice that it
#     is suspended; a second press shows no second notice.
set -euo pipefail

quorvel_bin=$(realpath "$1")
merge_bin=$(realpath "$2")
probe_bin=$(realpath "$3")

work=$(mktemp -d)
. "$(dirname "$0")/program.sh"
trap cleanup_program_and_focus EXIT
make_recording_browser


"$probe_bin" --window 'hotkey focus' >/dev/null 2>&1 &
focus_pid=$!
focus=$(wait_window '^hotkey focus$') || fail "the focus window did not show"

give_focus_away() {
    xdotool windowactivate --sync "$focus"
    [ "$(xdotool getactivewindow)" = "$focus" ] || fail "the focus window is not active"
}

# hot_key_opens KEYS URL: the keys, pressed with the focus elsewhere, hand
# exactly this URL to the browser, and the focus stays where it was.
hot_key_opens() {
    local before
    before=$(opened_count)
    give_focus_away
    xdotool key "$1"
    wait_until url_count_at_least $((before + 1)) || fail "$1 opened nothing"
    sleep 0.3
    [ "$(opened_count)" -eq $((before + 1)) ] || fail "$1 opened more than one URL"
    [ "$(tail -n 1 "$work/opened.log")" = "$2" ] ||
        fail "$1: expected '$2', got '$(tail -n 1 "$work/opened.log")'"
    [ "$(xdotool getactivewindow)" = "$focus" ] || fail "$1 took the focus from the other client"
}

# hot_key_idle KEYS: the keys open nothing. A working key pressed after them
# proves that the program has seen them, since X delivers keys in order.
hot_key_idle() {
    local keys=$1 check=$2 url=$3 before
    before=$(opened_count)
    give_focus_away
    xdotool key "$keys"
    hot_key_opens "$check" "$url"
    [ "$(opened_count)" -eq $((before + 1)) ] || fail "$keys opened a URL"
}

# Opens the Options dialog and, on its General tab, sets the hot-key check
# box and combinations with KEYS, then presses OK.
change_options() {
    local dialog
    press_in_main ctrl+o
    dialog=$(wait_window 'Quorvel - Options$') || fail "the Options dialog did not show"
    xdotool windowactivate --sync "$dialog"
    xdotool key --delay 50 "$@"
    xdotool key Return
    wait_gone "$dialog" || fail "the Options dialog did not close on Enter"
}

first_start
mapfile -t expected < <("$merge_bin" --search 'employment OR career "<Field2>"' --record 6 \
    "$prog/sample1.csv")
[ "${#expected[@]}" -ge 4 ] || fail "quorvel-merge gave ${#expected[@]} URLs"
last_record=$((6 + ${#expected[@]} - 1))

# --- 1. Ctrl+F5 from the settings file.
set_setting HotKeySearch True
set_setting HotKeyModSearch 2
set_setting HotKeyKeySearch 116
start_program
hot_key_opens ctrl+F5 "${expected[0]}"
hot_key_opens ctrl+F5 "${expected[1]}"

# --- 2. F9 alone, chosen in the dialog: the check box stays on, Space picks
# the blank modifier, F9 is pressed in the key box.
change_options Tab Tab space Tab F9
[ "$(setting HotKeySearch)" = True ] || fail "the dialog switched the hot key off"
[ "$(setting HotKeyModSearch)" = 0 ] || fail "stored modifier $(setting HotKeyModSearch), not 0"
[ "$(setting HotKeyKeySearch)" = 120 ] || fail "stored key $(setting HotKeyKeySearch), not 120"
hot_key_idle ctrl+F5 F9 "${expected[2]}"
hot_key_opens F9 "${expected[3]}"

# --- 3. Off, switched in the dialog: the check box is the second control in
# the tab order. Enter in the main window, pressed after the keys, opens
# the next record, and nothing else opens.
change_options Tab space
[ "$(setting HotKeySearch)" = False ] || fail "the dialog did not switch the hot key off"
before=$(opened_count)
give_focus_away
xdotool key F9 ctrl+F5
press_in_main Return
wait_until url_count_at_least $((before + 1)) || fail "Enter in the main window opened nothing"
sleep 0.3
[ "$(opened_count)" -eq $((before + 1)) ] || fail "a hot key worked while switched off"
[ "$(tail -n 1 "$work/opened.log")" = "${expected[4]}" ] || fail "Enter opened the wrong URL"
stop_program

# --- 4. The notice while "End of file." is open.
set_setting HotKeySearch True
set_current_record "$last_record"
start_program
hot_key_opens F9 "${expected[-1]}"
before=$(opened_count)
give_focus_away
xdotool key F9
eof=$(wait_window '^ Quorvel - Search$') || fail "no \"End of file.\" box"
notice_title='^ Quorvel     $'
xdotool key F9
notice=$(wait_window "$notice_title") || fail "no notice while \"End of file.\" is open"
xdotool key F9
sleep 0.5
[ "$(window_count "$notice_title")" -eq 1 ] || fail "a second press showed another notice"
[ "$(opened_count)" -eq "$before" ] || fail "a press while a box was open opened a URL"
xdotool windowactivate --sync "$notice" key --clearmodifiers Return
wait_gone "$notice" || fail "the notice did not close"
xdotool windowactivate --sync "$eof" key --clearmodifiers Return
wait_gone "$eof" || fail "the \"End of file.\" box did not close"
stop_program

echo "PASS: hot key in the program"
