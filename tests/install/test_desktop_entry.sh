#!/usr/bin/env bash
# The menu entry passes desktop-file-validate and opens CSV and text files
# through "quorvel FILE". Usage: test_desktop_entry.sh DESKTOP_FILE
set -euo pipefail

entry=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/install-deps.sh)"

out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
# Hints are fine, warnings and errors are not.
if grep -E ': (warning|error):' <<<"$out"; then
    fail "desktop-file-validate complained"
fi

key() {
    sed -n "s/^$1=//p" "$entry"
}
[ "$(key Type)" = Application ] || fail "Type is '$(key Type)'"
[ "$(key Exec)" = "quorvel %f" ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = quorvel ] || fail "Icon is '$(key Icon)'"
[ "$(key Terminal)" = false ] || fail "Terminal is '$(key Terminal)'"
IFS=';' read -r -a mime <<<"$(key MimeType)"
for type in text/csv text/plain; do
    printf '%s\n' "${mime[@]}" | grep -qx "$type" || fail "MimeType lacks $type"
done
[ -n "$(key Categories)" ] || fail "no Categories"
echo "PASS: desktop entry"
