#!/usr/bin/env bash
# Measures the delay from a key press to the browser's start with the real
# program under a private Xvfb: the global hot key (Ctrl+F5, pressed while
# another client has the focus) against Enter in the main window.
#
# Usage: bench/bench_hot_key.sh [BUILD_DIR]   (default: build)
# Needs Xvfb, openbox and xdotool; builds nothing (targets quorvel and
# hotkey_probe). Prints the median and the spread of each series.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(realpath "${1:-build}")"
presses="${QV_BENCH_PRESSES:-25}"

if [ -z "${DISPLAY:-}" ] || [ "${QV_BENCH_IN_XVFB:-}" != 1 ]; then
    QV_BENCH_IN_XVFB=1 exec "$here/../tests/x11/with-xvfb.sh" "$0" "$build"
fi

quorvel_bin="$build/bin/quorvel"
probe_bin="$build/bin/hotkey_probe"
for tool in "$quorvel_bin" "$probe_bin"; do
    [ -x "$tool" ] || { echo "bench_hot_key.sh: $tool is missing; build it first" >&2; exit 1; }
done

work=$(mktemp -d)
focus_pid=
cleanup() {
    stop_program_now
    [ -n "$focus_pid" ] && kill "$focus_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

. "$here/../tests/x11/program.sh"

# The browser notes when it started, in nanoseconds.
: >"$work/stamps"
cat >"$work/browser.sh" <<EOF
#!/bin/sh
date +%s%N >>"$work/stamps"
EOF
chmod +x "$work/browser.sh"

"$probe_bin" --window 'bench focus' >/dev/null 2>&1 &
focus_pid=$!
focus=$(wait_window '^bench focus$') || fail "the focus window did not show"

stamps_at_least() {
    [ "$(wc -l <"$work/stamps")" -ge "$1" ]
}

# series NAME WINDOW KEY: one program run from sample1's record 6, PRESSES
# presses of KEY with WINDOW active; prints the delays in milliseconds.
series() {
    local window=$2 key=$3 count start end
    set_current_record 6
    start_program
    [ "$window" = main ] && window=$main
    : >"$work/stamps"
    for ((i = 1; i <= presses; ++i)); do
        xdotool windowactivate --sync "$window"
        start=$(date +%s%N)
        xdotool key "$key"
        wait_until stamps_at_least "$i" || fail "$1: press $i opened nothing"
        end=$(sed -n "${i}p" "$work/stamps")
        echo $(((end - start) / 1000)) >>"$work/$1.us"
    done
    stop_program
}

report() {
    sort -n "$work/$1.us" | awk -v name="$1" '
        { v[NR] = $1 / 1000 }
        END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-8s median %6.1f ms   min %6.1f ms   max %6.1f ms   (%d presses)\n",
                name, m, v[1], v[NR], NR
            print m > "/dev/stderr"
        }' 2>"$work/$1.median"
}

first_start
set_setting HotKeySearch True
set_setting HotKeyModSearch 2
set_setting HotKeyKeySearch 116
records=$(($(grep -c . "$prog/sample1.csv") - 6))
[ "$presses" -le "$records" ] || presses=$records

series hotkey "$focus" ctrl+F5
series enter main Return

report hotkey
report enter
hot=$(cat "$work/hotkey.median")
enter=$(cat "$work/enter.median")
awk -v h="$hot" -v e="$enter" 'BEGIN {
    printf "Hot key median < 50 ms: %s; hot key <= Enter + 10 ms: %s\n",
        (h < 50 ? "PASS" : "MISS"), (h <= e + 10 ? "PASS" : "MISS")
}'
