#!/usr/bin/env bash
# From anywhere: "quorvel --next" from a terminal walks the running copy on
# while another window keeps the focus, and needs no display of its own;
# "quorvel --show" brings the copy forward. Then a batch of three.
set -euo pipefail
. "$(dirname "$0")/e2e.sh"

first_start
start_program
start_focus_window 'e2e terminal'
expected_urls --search "$sample1_search" --record 6 "$prog/sample1.csv"

for i in 1 2; do
    DISPLAY= "$prog/quorvel" --next || fail "--next number $i ended with $?"
    expect_opened "$i" "${expected[$((i - 1))]}"
    [ "$(active_window)" = "$focus" ] || fail "--next took the focus"
done
expect_opened_total 2

DISPLAY= "$prog/quorvel" --show || fail "--show ended with $?"
wait_until eval '[ "$(active_window)" = "$main" ]' || fail "--show did not bring the window forward"

# A batch of three from record 8 on (records 6 and 7 were opened above):
# the next three URLs of the walk, the pause between them, the focus left
# where it was. quorvel-merge --limit gives the same walk for scripts.
batch_of_three() {
    local limited
    mapfile -t limited < <("$merge_bin" --search "$sample1_search" --record 6 --limit 5 \
        "$prog/sample1.csv")
    [ "${#limited[@]}" -eq 5 ] || fail "quorvel-merge --limit 5 gave ${#limited[@]} URLs"
    [ "${limited[4]}" = "${expected[4]}" ] || fail "--limit changed the walk"

    xdotool windowactivate --sync "$focus"
    local start end
    start=$(date +%s%N)
    DISPLAY= "$prog/quorvel" --next 3 --pause 0.5 || fail "--next 3 --pause 0.5 ended with $?"
    for i in 3 4 5; do
        expect_opened "$i" "${expected[$((i - 1))]}"
    done
    end=$(date +%s%N)
    [ $(((end - start) / 1000000)) -ge 1000 ] || fail "the batch did not pause between its opens"
    expect_opened_total 5
    [ "$(active_window)" = "$focus" ] || fail "the batch took the focus"
}
batch_of_three

stop_program
pass "from anywhere"
