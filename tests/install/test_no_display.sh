#!/usr/bin/env bash
# Without a display the program says so in one sentence and ends with 1
# instead of aborting in Qt's platform plugin; the commands for a running
# copy and --help still work; scripts/start.sh adds how to run it under
# xvfb-run. Usage: test_no_display.sh QUORVEL QUORVEL_MERGE START_SH
set -euo pipefail

quorvel_bin=$(realpath "$1")
merge_bin=$(realpath "$2")
start_sh=$(realpath "$3")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/bin" "$work/config" "$work/data" "$work/runtime" "$work/cwd"
chmod 700 "$work/runtime"
# A fresh program folder, so the samples of other runs are not there.
cp "$quorvel_bin" "$merge_bin" "$work/build/bin/"
prog="$work/build/bin/quorvel"
cd "$work/cwd"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"

# run VAR=VALUE... -- COMMAND...: with no display variable set except those
# given; fills $rc, $out (standard output) and $err (standard error).
run() {
    local assignments=()
    while [ "$1" != -- ]; do
        assignments+=("$1")
        shift
    done
    shift
    rc=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${assignments[@]}" \
        timeout 20 "$@" >"$work/out" 2>"$work/err" || rc=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

expect_no_display() {
    local what=$1
    [ "$rc" -eq 1 ] || fail "$what: ended with $rc (stderr: $err)"
    [ -z "$out" ] || fail "$what: printed '$out' on standard output"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$what: more than one line: $err"
    grep -q 'display' <<<"$err" || fail "$what: said '$err'"
    grep -q 'xvfb-run' <<<"$err" || fail "$what: no word of xvfb-run: '$err'"
}

# --- No display variable at all, and variants Qt would choke on.
run -- "$prog"
expect_no_display "no display"
sentence=$err
echo "said: $sentence"
run DISPLAY= WAYLAND_DISPLAY= -- "$prog"
expect_no_display "empty variables"
run QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-9 -- "$prog"
expect_no_display "xcb asked on Wayland"
run -- "$prog" "$work/cwd/list.csv"
expect_no_display "a file to load"
[ -z "$(ls -A "$work/build/bin" | grep -v '^quorvel')" ] || fail "the program wrote into its folder"
[ -z "$(ls -A "$work/config")" ] || fail "the program wrote settings"

# --- Commands that need no window.
run -- "$prog" --help
[ "$rc" -eq 0 ] || fail "--help ended with $rc"
grep -q -- '--next' <<<"$out" || fail "--help did not list --next"
run -- "$prog" --next
[ "$rc" -eq 1 ] && [ "$err" = "Quorvel is not running." ] || fail "--next: $rc '$err'"
run -- "$prog" --show
[ "$rc" -eq 1 ] && [ "$err" = "Quorvel is not running." ] || fail "--show: $rc '$err'"

# --- A platform that needs no display still starts (and ends on a signal).
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$prog" >/dev/null 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the offscreen platform did not start"
kill "$pid"
wait "$pid" 2>/dev/null || true
rm -f "$work/build/bin/"*.csv "$work/build/bin/"*.txt "$work/build/bin/"*.qv

# --- The start script: the same sentence, then how to use xvfb-run.
run -- "$start_sh" "$work/build"
[ "$rc" -eq 1 ] || fail "start.sh ended with $rc"
[ "$(head -n 1 <<<"$err")" = "$sentence" ] || fail "start.sh said '$(head -n 1 <<<"$err")'"
grep -q "xvfb-run -a $work/build/bin/quorvel" <<<"$err" || fail "start.sh gave no xvfb-run line: $err"
grep -q "quorvel-merge --search" <<<"$err" || fail "start.sh did not show quorvel-merge: $err"

# With the sample files there, it runs quorvel-merge on them.
printf 'Name,Company\r\na,Example Corp\r\n' >"$work/build/bin/sample1.csv"
for i in 2 3 4 5 6; do printf 'n%d,Firm %d\r\n' "$i" "$i" >>"$work/build/bin/sample1.csv"; done
run -- "$start_sh" "$work/build"
[ "$rc" -eq 1 ] || fail "start.sh with samples ended with $rc"
grep -q '^http://www.google.com/search?q=employment+OR+career+%22Firm+6%22$' <<<"$err" ||
    fail "start.sh did not run quorvel-merge on the samples: $err"
echo "PASS: no display"
