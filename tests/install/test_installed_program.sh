#!/usr/bin/env bash
# Installs into a temporary prefix, makes it read-only and runs the
# installed program as a user who cannot write there: the preferences and
# the sample files go to $XDG_DATA_HOME/quorvel/. Run it under with-xvfb.sh:
#   with-xvfb.sh test_installed_program.sh BUILD_DIR
set -euo pipefail

build_dir=$(realpath "$1")
x11_dir="$(dirname "$(realpath "$0")")/../x11"

prefix=$(mktemp -d)
work=$(mktemp -d)
quorvel_bin="$prefix/bin/quorvel"
run_as=()
restore_prefix() {
    chmod -R u+w "$prefix" 2>/dev/null || true
    rm -rf "$prefix"
}

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; restore_prefix; exit 1; }

. "$x11_dir/program.sh"
trap 'cleanup_program_and_focus; restore_prefix' EXIT
make_recording_browser
export HOME="$work/home"
mkdir -p "$HOME"

# --- What lands where.
for file in bin/quorvel bin/quorvel-merge share/applications/quorvel.desktop \
    share/icons/hicolor/scalable/apps/quorvel.svg share/man/man1/quorvel-merge.1; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/quorvel" ] && [ -x "$prefix/bin/quorvel-merge" ] || fail "binaries not executable"
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/quorvel.png"
    [ -f "$png" ] || fail "no ${size}px icon"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "the ${size}px icon has another size"
done
desktop-file-validate "$prefix/share/applications/quorvel.desktop" || fail "installed entry invalid"

# --- Read-only, and run by a user who cannot write there (root writes
# anywhere, so root runs it as nobody).
chmod 755 "$prefix" "$work"
chmod -R a-w "$prefix"
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$work"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

"${run_as[@]}" "$prefix/bin/quorvel" >"$work/quorvel.out" 2>&1 &
app_pid=$!
main=$(wait_window '^Quorvel - sample1$') || fail "the installed program showed no main window: $(cat "$work/quorvel.out")"
welcome=$(wait_window '^ Quorvel$') || fail "no welcome tip"
xdotool windowactivate --sync "$welcome" key --clearmodifiers Return
wait_gone "$welcome" || fail "the welcome tip did not close"
stop_program

data="$XDG_DATA_HOME/quorvel"
for file in sample1.csv sample1.qv sample2.txt sample2.qv; do
    [ -s "$data/$file" ] || fail "$file is not in \$XDG_DATA_HOME/quorvel/"
done
grep -q "$data/sample1.csv" "$data/sample1.qv" || fail "sample1.qv does not name the file beside it"
[ -z "$(find "$prefix" -newer "$work/install.log" ! -type d)" ] || fail "something was written into the prefix"
[ ! -e "$data/Error.log" ] || fail "Error.log: $(cat "$data/Error.log")"
ini="$XDG_CONFIG_HOME/Quorvel/Quorvel - bin.ini"
[ -f "$ini" ] || fail "no settings file '$ini': $(find "$XDG_CONFIG_HOME")"
grep -q "^LastDataFilePath=$data/sample1.csv" "$ini" || fail "the settings name another last file"

# The installed quorvel-merge reads the same samples.
count=$("$prefix/bin/quorvel-merge" --count "$data/sample1.csv") || fail "quorvel-merge failed"
[[ "$count" =~ ^[0-9]+\ records,\ [0-9]+\ fields$ ]] || fail "quorvel-merge said '$count'"
echo "PASS: installed program ($count)"
