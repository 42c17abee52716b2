#!/usr/bin/env bash
# The manual page of quorvel-merge formats without warnings and documents
# every option its --help lists. Usage: test_man_page.sh MAN_PAGE QUORVEL_MERGE
set -euo pipefail

page=$1
merge_bin=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
    fail "man could not format the page"
[ -z "$warnings" ] || fail "formatting warnings: $warnings"

text=$(MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"; do
    grep -qx "$section" <<<"$text" || fail "no $section section"
done

mapfile -t options < <("$merge_bin" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ "${#options[@]}" -gt 0 ] || fail "quorvel-merge --help listed no option"
for option in "${options[@]}"; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$text" || fail "the page lacks $option"
done
echo "PASS: manual page (${options[*]})"
