#!/usr/bin/env bash
# Measures the delay from a key press to the browser's start with the real
# program under a private Xvfb: the global hot key (Ctrl+F5, pressed while
# another client has the focus), Enter in the main window, and
# "quorvel --next" run from outside, each QV_BENCH_PRESSES times (100).
#
# Usage: bench/bench_hot_key.sh [BUILD_DIR]   (default: build)
# Needs Xvfb, openbox and xdotool; builds nothing (targets quorvel and
# hotkey_probe). Prints the median and the spread of each series.
# "quorvel --next" is timed from the command's start to the browser's.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(realpath "${1:-build}")"
presses="${QV_BENCH_PRESSES:-100}"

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

# series NAME ACTION: PRESSES presses from sample1's record 6, in as many
# program runs as the file's records need; before each press ACTION is
# called with "prepare", then the clock starts and it is called with
# "press". Prints the delays in microseconds to $work/NAME.us.
series() {
    local name=$1 action=$2 done=0 i start end
    : >"$work/$name.us"
    while ((done < presses)); do
        set_current_record 6
        start_program
        : >"$work/stamps"
        for ((i = 1; i <= records && done < presses; ++i, ++done)); do
            "$action" prepare
            start=$(date +%s%N)
            "$action" press
            wait_until stamps_at_least "$i" || fail "$name: press $((done + 1)) opened nothing"
            end=$(sed -n "${i}p" "$work/stamps")
            echo $(((end - start) / 1000)) >>"$work/$name.us"
        done
        stop_program
    done
}

# The global hot key, pressed while another client has the focus.
hot_key() {
    case $1 in
    prepare) xdotool windowactivate --sync "$focus" ;;
    press) xdotool key ctrl+F5 ;;
    esac
}

# Enter in the main window.
enter_key() {
    case $1 in
    prepare) xdotool windowactivate --sync "$main" ;;
    press) xdotool key Return ;;
    esac
}

# "quorvel --next" from a terminal, as a desktop's own key binding runs it.
remote_next() {
    case $1 in
    prepare) xdotool windowactivate --sync "$focus" ;;
    press) DISPLAY= "$prog/quorvel" --next ;;
    esac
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

series hotkey hot_key
series enter enter_key
series remote remote_next

report hotkey
report enter
report remote
hot=$(cat "$work/hotkey.median")
enter=$(cat "$work/enter.median")
remote=$(cat "$work/remote.median")
awk -v h="$hot" -v e="$enter" -v r="$remote" 'BEGIN {
    printf "Hot key median < 50 ms: %s; hot key <= Enter + 10 ms: %s\n",
        (h < 50 ? "PASS" : "MISS"), (h <= e + 10 ? "PASS" : "MISS")
    printf "quorvel --next median < 60 ms: %s; --next <= hot key + 20 ms: %s\n",
        (r < 60 ? "PASS" : "MISS"), (r <= h + 20 ? "PASS" : "MISS")
}'
