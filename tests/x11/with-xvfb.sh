#!/usr/bin/env bash
# Runs a command under a private Xvfb server (and openbox, for window
# activation), then stops both. Usage: with-xvfb.sh COMMAND [ARGS...]
set -euo pipefail

for tool in Xvfb xdotool openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "with-xvfb: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done

# A display number nobody else uses; -displayfd lets Xvfb pick one itself.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r display <"$fifo"
rm -f "$fifo"
export DISPLAY=":$display"

openbox_pid=
cleanup() {
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

if [ "${QUORVEL_NO_WM:-}" != 1 ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    openbox_pid=$!
    sleep 0.5
fi

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
"$@"
