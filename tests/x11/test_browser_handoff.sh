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
app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$work/opened.log" ]; then
        echo "--- URLs handed to the browser:" >&2
        cat "$work/opened.log" >&2
    fi
    exit 1
}

prog="$work/program"
mkdir -p "$prog" "$work/config" "$work/data" "$work/runtime" "$work/cwd"
chmod 700 "$work/runtime"
cp "$quorvel_bin" "$prog/quorvel"
: >"$work/opened.log"
cat >"$work/browser.sh" <<EOF
#!/bin/sh
for arg in "\$@"; do printf '%s\n' "\$arg" >>"$work/opened.log"; done
EOF
chmod +x "$work/browser.sh"

export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
export BROWSER="$work/browser.sh"
unset DEFAULT_BROWSER
cd "$work/cwd"

. "$(dirname "$0")/wait.sh"

# The id of the last visible window whose title matches the pattern.
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1
}

window_exists() {
    [ -n "$(visible_window "$1")" ]
}

# Waits until such a window exists and prints its id.
wait_window() {
    wait_until window_exists "$1" || return 1
    visible_window "$1"
}

window_shown() {
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"
}

wait_gone() {
    wait_until eval '! window_shown '"$1"
}

url_count_at_least() {
    [ "$(wc -l <"$work/opened.log")" -ge "$1" ]
}

# Waits until the browser was handed N URLs in all.
wait_opened() {
    wait_until url_count_at_least "$1"
}

program_running() {
    kill -0 "$app_pid" 2>/dev/null
}

# Closes the tip box shown after a key, if it comes.
close_tip() {
    local tip
    if tip=$(wait_window '^ Quorvel - TIP$'); then
        xdotool windowactivate --sync "$tip" key --clearmodifiers Return
        wait_gone "$tip" || fail "the tip box did not close"
    fi
}

start_program() {
    "$prog/quorvel" >"$work/quorvel.out" 2>&1 &
    app_pid=$!
    main=$(wait_window '^Quorvel - sample') || fail "the main window with a sample file did not show"
}

stop_program() {
    xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
    wait_until eval '! program_running' || fail "the program did not end"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

press_in_main() {
    xdotool windowactivate --sync "$main" key --clearmodifiers "$@"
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
