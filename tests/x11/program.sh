# Runs the real program on an X server, for the test and benchmark scripts;
# sourced, not run. Before sourcing, set quorvel_bin (the binary) and work
# (an empty temporary folder the caller removes). It gives the program a
# fresh program folder, config home and runtime folder, and points BROWSER
# at $work/browser.sh, which the caller writes.

. "$(dirname "${BASH_SOURCE[0]}")/windows.sh"

prog="$work/program"
mkdir -p "$prog" "$work/config" "$work/data" "$work/runtime" "$work/cwd"
chmod 700 "$work/runtime"
cp "$quorvel_bin" "$prog/quorvel"

export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
export BROWSER="$work/browser.sh"
unset DEFAULT_BROWSER
cd "$work/cwd"

app_pid=
main=

stop_program_now() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    app_pid=
}

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$work/opened.log" ]; then
        echo "--- URLs handed to the browser:" >&2
        cat "$work/opened.log" >&2
    fi
    exit 1
}

program_running() {
    kill -0 "$app_pid" 2>/dev/null
}

settings_file() {
    find "$XDG_CONFIG_HOME" -name '*.ini' | head -n 1
}

# set_setting KEY VALUE: changes a key of the settings file while the
# program is not running.
set_setting() {
    local ini
    ini=$(settings_file)
    [ -n "$ini" ] || fail "no settings file"
    grep -q "^$1=" "$ini" || fail "the settings file has no key $1"
    sed -i "s#^$1=.*#$1=$2#" "$ini"
}

setting() {
    sed -n "s#^$1=##p" "$(settings_file)" | tr -d '\r'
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

# The first start writes the sample files and greets with a tip; this run
# closes the tip and ends, leaving a settings file that later runs change.
# Tip boxes are switched off for the runs that follow.
first_start() {
    start_program
    [ -f "$prog/sample1.csv" ] || fail "sample1.csv was not written into the program folder"
    local welcome
    welcome=$(wait_window '^ Quorvel$') || fail "no welcome tip"
    xdotool windowactivate --sync "$welcome" key --clearmodifiers Return
    wait_gone "$welcome" || fail "the welcome tip did not close"
    stop_program
    set_setting DisplayTips False
}

# The current record stored for sample1 (its preferences file).
set_current_record() {
    local qv="$prog/sample1.qv"
    [ -f "$qv" ] || fail "no preferences file for sample1"
    sed -i '/^\[Current Record\]/{n;s/^[0-9]*/'"$1"'/}' "$qv"
}

# The window of another client that holds the focus, when a test starts one.
focus_pid=

# Stops the program and the focus client, and removes the work folder.
cleanup_program_and_focus() {
    stop_program_now
    if [ -n "$focus_pid" ]; then
        kill "$focus_pid" 2>/dev/null || true
        wait "$focus_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# $work/browser.sh: a browser that notes every URL it is handed in
# $work/opened.log, one a line.
make_recording_browser() {
    : >"$work/opened.log"
    cat >"$work/browser.sh" <<EOF
#!/bin/sh
for arg in "\$@"; do printf '%s\n' "\$arg" >>"$work/opened.log"; done
EOF
    chmod +x "$work/browser.sh"
}

opened_count() {
    wc -l <"$work/opened.log"
}

url_count_at_least() {
    [ "$(opened_count)" -ge "$1" ]
}
