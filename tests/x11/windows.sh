# Finding the windows on the X server, for the test and benchmark scripts;
# sourced, not run.

. "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

# The ids of the visible windows whose titles match the pattern, or nothing.
# Always succeeds: xdotool fails when nothing matches, which would end a
# caller that runs under "set -e -o pipefail" in the middle of a wait.
visible_windows() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null || true
}

# The id of the last visible window whose title matches the pattern.
visible_window() {
    visible_windows "$1" | tail -n 1
}

window_exists() {
    [ -n "$(visible_window "$1")" ]
}

# How many visible windows have a title matching the pattern.
window_count() {
    visible_windows "$1" | wc -l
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
