# Shared by the end-to-end scenarios; sourced, not run. A scenario is called
#   with-xvfb.sh SCENARIO.sh QUORVEL QUORVEL_MERGE HOTKEY_PROBE
# and gets a fresh program folder (a copy of the binary), a fresh config
# home, data home and runtime folder, and a browser that records the URLs it
# is handed in $work/opened.log. With QUORVEL_SCREENSHOTS set to a folder,
# screenshot() saves PNG files there.

quorvel_bin=$(realpath "$1")
merge_bin=$(realpath "$2")
probe_bin=$(realpath "$3")

work=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../x11/program.sh"
trap cleanup_program_and_focus EXIT
make_recording_browser

sample1_search='employment OR career "<Field2>"'

# The URLs quorvel-merge says a search walk opens: expected_urls ARGS...
# fills the array $expected.
expected_urls() {
    mapfile -t expected < <("$merge_bin" "$@")
    [ "${#expected[@]}" -gt 0 ] || fail "quorvel-merge $* gave no URL"
}

# The browser was handed URL number N (from 1), and it was this one.
expect_opened() {
    local n=$1 url=$2
    wait_until url_count_at_least "$n" || fail "URL number $n was never opened (expected '$url')"
    local got
    got=$(sed -n "${n}p" "$work/opened.log")
    [ "$got" = "$url" ] || fail "URL number $n: expected '$url', got '$got'"
}

# No more URLs than N were opened, after a moment for stragglers.
expect_opened_total() {
    sleep 0.3
    [ "$(opened_count)" -eq "$1" ] || fail "expected $1 URLs in all, the browser got $(opened_count)"
}

caption() {
    xdotool getwindowname "$1"
}

expect_caption() {
    local got
    got=$(caption "$main")
    [ "$got" = "$1" ] || fail "the caption reads '$got', not '$1'"
}

# Closes the box or tip titled by the pattern when it shows; fails when it
# does not.
close_box() {
    local box
    box=$(wait_window "$1") || fail "no window titled '$1'"
    xdotool windowactivate --sync "$box" key --clearmodifiers Return
    wait_gone "$box" || fail "'$1' did not close"
}

# Closes a tip shown after a key, if one comes within a second.
close_tip_if_any() {
    local tip
    for _ in $(seq 1 10); do
        tip=$(visible_window '^ Quorvel - TIP$')
        if [ -n "$tip" ]; then
            xdotool windowactivate --sync "$tip" key --clearmodifiers Return
            wait_gone "$tip" || fail "the tip did not close"
            return 0
        fi
        sleep 0.1
    done
}

# The window manager's frame around a window: its child of the root window.
frame_of() {
    local id=$1 parent root
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    while parent=$(xwininfo -tree -id "$id" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
        [ -n "$parent" ] && [ "$parent" != "$root" ]; do
        id=$parent
    done
    echo "$id"
}

# screenshot NAME WINDOW: the window with its frame, as NAME.png. The frame
# comes from the screen, the window's own content from the window: Xvfb
# leaves a new dialog black on the screen until it is moved, while the
# window's image holds what the program painted.
screenshot() {
    [ -n "${QUORVEL_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$QUORVEL_SCREENSHOTS"
    # The pointer over the window, as a user's would be, then a moment to
    # finish painting.
    xdotool mousemove --window "$2" 8 8
    sleep 0.4
    local fx fy fw fh cx cy cw ch shot="$QUORVEL_SCREENSHOTS/$1.png"
    read -r fx fy fw fh < <(geometry "$(frame_of "$2")")
    read -r cx cy cw ch < <(geometry "$2")
    xwd -silent -root | convert xwd:- -crop "${fw}x${fh}+${fx}+${fy}" +repage "png:$shot" &&
        xwd -silent -id "$2" | convert "$shot" xwd:- -geometry "+$((cx - fx))+$((cy - fy))" \
            -composite "png:$shot" || fail "could not take the screenshot $1"
}

# Another client's window that holds the focus; its id is in $focus.
start_focus_window() {
    "$probe_bin" --window "$1" >/dev/null 2>&1 &
    focus_pid=$!
    focus=$(wait_window "^$1\$") || fail "the focus window did not show"
    xdotool windowactivate --sync "$focus"
}

active_window() {
    xdotool getactivewindow 2>/dev/null
}

# The outer geometry of a window: "X Y WIDTH HEIGHT".
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

maximised() {
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT
}

pass() {
    echo "PASS: $*"
}
