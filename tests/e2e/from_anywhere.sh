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

# ---------------------------------------------------------------------------
# HOOK: a batch of three. Fill in once "quorvel --next N --pause S" and
# "quorvel-merge --limit N" exist: from record 8 on (records 6 and 7 are
# opened above), a batch of three opens the next three URLs of the walk
# (${expected[2]} to ${expected[4]}) with the pause between the browser's
# starts, and the focus stays where it was. Return non-zero on a fault.
batch_of_three() {
    echo "batch of three: not yet checked here (no batch commands in this build)"
}
# ---------------------------------------------------------------------------
batch_of_three

stop_program
pass "from anywhere"
