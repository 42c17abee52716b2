#!/usr/bin/env bash
# The X11 hot-key grabber on a real X server. Run it under with-xvfb.sh:
#   with-xvfb.sh test_hot_key_grab.sh HOTKEY_PROBE_BINARY
#
# A probe client grabs keys; another client's window holds the focus while
# xdotool presses them.
#  1. Ctrl+F5 reaches the probe, also with NumLock or CapsLock on; F5 alone
#     and Ctrl+Shift+F5 do not.
#  2. A second client cannot have the combination while the first holds it,
#     and can once the first has released it.
#  3. Letters and keypad keys work; a changed combination works at once and
#     the old one stops.
set -euo pipefail

probe_bin=$(realpath "$1")
work=$(mktemp -d)
pids=()
cleanup() {
    exec 5>&- 6>&- 2>/dev/null || true
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/*.out; do
        echo "--- $(basename "$f"):" >&2
        cat "$f" >&2
    done
    exit 1
}

. "$(dirname "$0")/wait.sh"

# start_probe NAME FD: a probe reading commands from a fifo held open on FD.
start_probe() {
    mkfifo "$work/$1.in"
    "$probe_bin" <"$work/$1.in" >"$work/$1.out" 2>"$work/$1.err" &
    pids+=($!)
    eval "exec $2>\"$work/$1.in\""
    wait_until grep -q '^ready' "$work/$1.out" || fail "$1 did not start"
    grep -qx 'ready x11' "$work/$1.out" || fail "$1 has no X11 connection"
}

lines() {
    grep -cx "$2" "$work/$1.out" || true
}

has_lines() {
    [ "$(lines "$1" "$2")" -ge "$3" ]
}

# tell NAME FD COMMAND EXPECTED_REPLY
tell() {
    local before
    before=$(lines "$1" "$4")
    echo "$3" >&"$2"
    wait_until has_lines "$1" "$4" $((before + 1)) || fail "$1: '$3' did not answer '$4'"
}

focus_window() {
    xdotool search --onlyvisible --name '^hotkey focus$' 2>/dev/null | head -n 1
}

focus_window_shown() {
    [ -n "$(focus_window)" ]
}

press() {
    xdotool windowactivate --sync "$focus" key "$@"
}

# expect_press NAME ID KEYS...: the keys reach NAME as one more press of ID.
expect_press() {
    local name=$1 id=$2 before
    shift 2
    before=$(lines "$name" "pressed $id")
    press "$@"
    wait_until has_lines "$name" "pressed $id" $((before + 1)) || fail "$* did not reach $name as id $id"
}

# expect_nothing KEYS...: the keys reach no probe.
expect_nothing() {
    local before after
    before=$(cat "$work"/*.out | grep -c '^pressed' || true)
    press "$@"
    sleep 0.5
    after=$(cat "$work"/*.out | grep -c '^pressed' || true)
    [ "$before" -eq "$after" ] || fail "$* was taken as a hot key"
}

# The lock keys' state as the server keeps it.
lock_on() {
    xset q | grep -q "$1:[[:space:]]*on"
}

"$probe_bin" --window 'hotkey focus' >/dev/null 2>&1 &
pids+=($!)
wait_until focus_window_shown || fail "the focus window did not show"
focus=$(focus_window)

# --- 1. Ctrl+F5, with and without the lock keys.
start_probe a 5
tell a 5 'register 1 2 116' 'register 1 ok'
expect_press a 1 ctrl+F5
expect_nothing F5
expect_nothing ctrl+shift+F5
press Num_Lock
lock_on 'Num Lock' || fail "NumLock did not turn on"
expect_press a 1 ctrl+F5
press Num_Lock
press Caps_Lock
lock_on 'Caps Lock' || fail "CapsLock did not turn on"
expect_press a 1 ctrl+F5
press Num_Lock
expect_press a 1 ctrl+F5
press Num_Lock Caps_Lock
lock_on 'Caps Lock' && fail "CapsLock stayed on"

# --- 2. A combination held by another client.
start_probe b 6
tell b 6 'register 1 2 116' 'register 1 refused'
tell b 6 'register 1 2 117' 'register 1 ok'
expect_press b 1 ctrl+F6
tell a 5 'unregister 1' 'unregister 1 done'
expect_nothing ctrl+F5
tell b 6 'register 2 2 116' 'register 2 ok'
expect_press b 2 ctrl+F5

# --- 3. Other keys; a changed combination.
tell a 5 'register 3 1 65' 'register 3 ok'
expect_press a 3 alt+a
tell a 5 'register 4 0 101' 'register 4 ok'
press Num_Lock
expect_press a 4 KP_5
press Num_Lock
tell a 5 'register 3 8 83' 'register 3 ok'
expect_press a 3 super+s
expect_nothing alt+a
tell a 5 'register 5 99 116' 'register 5 refused'
tell a 5 'register 5 0 999' 'register 5 refused'

echo quit >&5
echo quit >&6
echo "PASS: hot-key grabs"
