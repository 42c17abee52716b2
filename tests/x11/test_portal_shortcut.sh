#!/usr/bin/env bash
# The hot key through the desktop portal, with the real program in a session
# that says it is Wayland, a private session bus and a fake portal on it.
# Run it under with-xvfb.sh:
#   with-xvfb.sh test_portal_shortcut.sh QUORVEL QUORVEL_MERGE FAKE_PORTAL
#
#  1. Without a portal the program starts and runs as usual: no box, no
#     complaint, and --next still walks.
#  2. With the portal, the program binds "search-next" with the trigger of
#     its options; each Activated signal opens the next record's URL; the
#     session is closed when the program ends.
set -euo pipefail

quorvel_bin=$(realpath "$1")
merge_bin=$(realpath "$2")
portal_bin=$(realpath "$3")

work=$(mktemp -d)
. "$(dirname "$0")/program.sh"

bus_pid=
portal_pid=
cleanup() {
    stop_program_now
    [ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null || true
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
make_recording_browser

# A private session bus; the program takes the Wayland path while Qt still
# draws on the X server.
exec 4< <(exec dbus-daemon --session --nofork --print-address=1 --address="unix:tmpdir=$work")
bus_pid=$!
read -r -t 10 address <&4 || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS="$address"
export WAYLAND_DISPLAY=quorvel-test-no-compositor

portal_log="$work/portal.log"
press_shortcut() {
    dbus-send --session --type=method_call --print-reply \
        --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
        org.quorvel.FakePortal.Activate string:"$1" >/dev/null
}
log_has() {
    grep -q "$1" "$portal_log" 2>/dev/null
}

first_start
set_setting HotKeySearch True
set_setting HotKeyModSearch 2
set_setting HotKeyKeySearch 116
mapfile -t expected < <("$merge_bin" --search 'employment OR career "<Field2>"' --record 6 \
    "$prog/sample1.csv" | head -n 3)
[ "${#expected[@]}" -eq 3 ] || fail "quorvel-merge gave ${#expected[@]} URLs"

# --- 1. No portal on the bus.
start_program
sleep 1
[ "$(window_count '^Quorvel')" -eq 1 ] || fail "without a portal the program showed a box"
DISPLAY= "$prog/quorvel" --next || fail "--next ended with $?"
wait_until url_count_at_least 1 || fail "--next opened nothing without a portal"
[ "$(head -n 1 "$work/opened.log")" = "${expected[0]}" ] || fail "--next opened the wrong URL"
stop_program
echo "ok 1 - silent without a portal"

# --- 2. The portal binds the key and delivers presses.
set_current_record 6
: >"$work/opened.log"
"$portal_bin" "$portal_log" &
portal_pid=$!
wait_until eval 'dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null | grep -q true' ||
    fail "the fake portal did not start"
start_program
wait_until log_has '^BindShortcuts ' || fail "the program bound no shortcut"
grep -q '^BindShortcuts [^ ]* search-next CTRL+F5 Search / Search Next$' "$portal_log" ||
    fail "unexpected binding: $(grep '^BindShortcuts' "$portal_log")"
for i in 1 2 3; do
    press_shortcut search-next
    wait_until url_count_at_least "$i" || fail "press $i opened nothing"
done
mapfile -t opened <"$work/opened.log"
for i in 0 1 2; do
    [ "${opened[$i]}" = "${expected[$i]}" ] ||
        fail "press $((i + 1)): expected '${expected[$i]}', got '${opened[$i]}'"
done
stop_program
tail -n 1 "$portal_log" | grep -q '^Close ' || fail "the session was not closed at the end"
echo "ok 2 - the portal's shortcut walks the list"

echo "PASS: portal shortcut"
