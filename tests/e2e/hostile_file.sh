#!/usr/bin/env bash
# A hostile data file: the format message, and the program stays usable.
# The files come the way a file manager hands them over, "quorvel FILE"
# with the program running.
#  1. Text before an opening quote in record 3 (an even number of quotes):
#     the message; records 1 and 2 stay loaded.
#  2. One stray quote: the message; the file is refused whole.
#  3. Binary junk with NUL bytes: the message; the program lives.
# After each, sample1 loads again and Enter opens its current record.
set -euo pipefail
. "$(dirname "$0")/e2e.sh"

files="$work/files"
mkdir -p "$files"
printf 'alpha,one\r\nbeta,two\r\ngam"ma",three\r\ndelta,"four"\r\n' >"$files/broken.csv"
printf 'alpha\r\nbe"ta\r\ngamma\r\n' >"$files/stray.csv"
{
    printf 'head,\0\0,\xff\xfe\r\n'
    head -c 65536 "$quorvel_bin"
} >"$files/junk.csv"
for file in broken stray junk; do
    rc=0
    "$merge_bin" --count "$files/$file.csv" >/dev/null 2>&1 || rc=$?
    [ "$rc" -eq 2 ] || fail "$file.csv is no format error to quorvel-merge ($rc)"
done

first_start
start_program
expected_urls --search "$sample1_search" --record 6 "$prog/sample1.csv"
opened=0

# hand FILE: "quorvel FILE" loads it in the running copy.
hand() {
    "$prog/quorvel" "$1" || fail "quorvel $1 ended with $?"
}

# Loads sample1 again and searches on its current record, which the
# preferences file kept at record 6.
still_usable() {
    program_running || fail "the program ended after $1"
    hand "$prog/sample1.csv"
    wait_until eval '[ "$(caption "$main")" = "Quorvel - sample1" ]' ||
        fail "sample1 did not load after $1 (caption '$(caption "$main")')"
    press_in_main Return
    opened=$((opened + 1))
    expect_opened "$opened" "${expected[0]}"
    echo "ok - usable after $1"
}

format_message() {
    close_box '^ Quorvel$'
}

# --- 1. An error in record 3: the records before it stay.
hand "$files/broken.csv"
format_message
expect_caption "Quorvel - broken"
[ -f "$prog/broken.qv" ] || fail "no preferences file for the records that loaded"
still_usable "a format error in record 3"

# --- 2. A stray quote: nothing loads.
hand "$files/stray.csv"
format_message
expect_caption "Quorvel"
still_usable "a stray quote"

# --- 3. Binary junk: refused with the format message, never an end.
hand "$files/junk.csv"
format_message
expect_caption "Quorvel"
still_usable "binary junk"

stop_program
[ ! -e "$prog/Error.log" ] || fail "Error.log: $(cat "$prog/Error.log")"
pass "hostile data file"
