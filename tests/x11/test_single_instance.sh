#!/usr/bin/env bash
# One running copy per user, with the real program on a real X server. Run it
# under with-xvfb.sh:
#   with-xvfb.sh test_single_instance.sh QUORVEL_BINARY
#
# A first start in a fresh program folder writes the settings and the sample
# files; then:
#  1. A second copy while the first is minimised shows its box, restores the
#     first copy and ends with 0, writing nothing.
#  2. While the first copy shows a modal dialog it is not brought forward.
#  3. A copy killed with SIGKILL leaves its lock behind; the next start runs.
#  4. SIGTERM closes the running copy in order: [Startup] is written, exit 0.
#  5. Ten copies started at once leave exactly one running.
set -euo pipefail

quorvel_bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prog="$work/program"
mkdir -p "$prog" "$work/config" "$work/data" "$work/runtime" "$work/cwd"
chmod 700 "$work/runtime"
cp "$quorvel_bin" "$prog/quorvel"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
cd "$work/cwd"
ini="$XDG_CONFIG_HOME/Quorvel/Quorvel - program.ini"

. "$here/windows.sh"

# As wait_until, for at most thirty seconds: many copies starting at once
# on a busy machine take longer.
wait_long() {
    for _ in $(seq 1 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

window_hidden() {
    ! window_shown "$1"
}
window_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}
running() {
    kill -0 "$1" 2>/dev/null
}
stopped() {
    ! running "$1"
}
# The visible main window of one process, if it shows one.
main_of() {
    xdotool search --all --onlyvisible --pid "$1" --name '^Quorvel' 2>/dev/null | head -n 1
}
# The box of a second copy: its title is one space.
box_count() {
    visible_windows '^ $' | wc -l
}
box_count_is() {
    [ "$(box_count)" -eq "$1" ]
}
fingerprint() {
    sha256sum "$ini" | cut -d' ' -f1
    stat -c %Y.%y "$ini"
}

# Starts a copy in the background; its pid is in $started.
start_copy() {
    "$prog/quorvel" >>"$work/quorvel.out" 2>&1 &
    started=$!
    pids+=("$started")
}

# Starts the copy that is to run and waits for its main window.
start_first() {
    start_copy
    first=$started
    main=$(wait_window '^Quorvel - sample1$') || fail "the main window did not show"
}

# Starts a second copy, answers its box with Return, and checks that it ends
# with 0.
second_copy() {
    start_copy
    local second=$started box
    box=$(wait_window '^ $') || fail "the second copy showed no box"
    [ "$(xdotool getwindowpid "$box")" = "$second" ] || fail "the box is not the second copy's"
    xdotool windowactivate --sync "$box" key --clearmodifiers Return
    wait_until stopped "$second" || fail "the second copy did not end"
    local rc=0
    wait "$second" || rc=$?
    [ "$rc" -eq 0 ] || fail "the second copy ended with $rc"
}

# --- 0. A first start: the welcome tip, then File > Exit by Alt+F4.
start_first
welcome=$(wait_window '^ Quorvel$') || fail "no welcome tip"
xdotool windowactivate --sync "$welcome" key --clearmodifiers Return
wait_until window_hidden "$welcome" || fail "the welcome tip did not close"
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
wait_until stopped "$first" || fail "the first start did not end"
[ -f "$ini" ] || fail "no settings file at $ini"

# --- 1. A second copy restores the minimised first one.
start_first
xdotool windowminimize --sync "$main"
wait_until window_hidden "$main" || fail "the main window did not minimise"
before=$(fingerprint)
second_copy
wait_until window_shown "$main" || fail "the first copy was not restored"
wait_until window_active "$main" || fail "the first copy was not activated"
[ "$(fingerprint)" = "$before" ] || fail "the second copy changed the settings file"
[ ! -e "$prog/Error.log" ] || fail "the second copy wrote Error.log"
running "$first" || fail "the first copy ended"
echo "ok 1 - a second copy restores the first"

# --- 2. A modal dialog keeps the first copy where it is.
xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+g
goto=$(wait_window '^ Go To$') || fail "the Go To dialog did not show"
xdotool windowminimize --sync "$main"
wait_until window_hidden "$main" || fail "the main window did not minimise under its dialog"
second_copy
# Nothing to wait for: the request has been taken or refused by now.
sleep 1
window_hidden "$main" || fail "the first copy came forward over its modal dialog"
echo "ok 2 - a modal dialog declines the request"

# --- 3. SIGKILL leaves a stale lock; the next start recovers it.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
start_first
box_count_is 0 || fail "the start after a crash took itself for a second copy"
echo "ok 3 - a stale lock is recovered"

# --- 4. SIGTERM closes the window in order.
width_before=$(grep '^Width=' "$ini" || true)
xdotool windowsize --sync "$main" 700 480
wait_until eval '[ "$(xdotool getwindowgeometry "$main" | grep -o "[0-9]*x[0-9]*$")" = 700x480 ]' ||
    fail "the window was not resized"
before=$(fingerprint)
kill -TERM "$first"
wait_until stopped "$first" || fail "SIGTERM did not end the program"
rc=0
wait "$first" || rc=$?
[ "$rc" -eq 0 ] || fail "SIGTERM: the program ended with $rc"
[ "$(fingerprint)" != "$before" ] || fail "SIGTERM: the settings file was not written"
width_after=$(grep '^Width=' "$ini" || true)
[ "$width_after" != "$width_before" ] || fail "SIGTERM: [Startup] kept the old width ($width_after)"
echo "ok 4 - SIGTERM saves and ends with 0"

# --- 5. Ten copies at once: one runs, nine show their box.
group=()
for _ in $(seq 1 10); do
    start_copy
    group+=("$started")
done
wait_long box_count_is 9 || fail "expected 9 boxes, saw $(box_count)"
owners=()
for pid in "${group[@]}"; do
    [ -n "$(main_of "$pid")" ] && owners+=("$pid")
done
[ "${#owners[@]}" -eq 1 ] || fail "expected one running copy, ${#owners[@]} show a main window"
for pid in "${group[@]}"; do
    [ "$pid" = "${owners[0]}" ] && continue
    running "$pid" || fail "a second copy ended before its box was answered"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
done
alive=0
for pid in "${group[@]}"; do
    running "$pid" && alive=$((alive + 1))
done
[ "$alive" -eq 1 ] || fail "expected one copy left, $alive run"
kill -TERM "${owners[0]}"
wait_until stopped "${owners[0]}" || fail "the last copy did not end"
echo "ok 5 - ten copies leave one"

echo "PASS: single instance"
