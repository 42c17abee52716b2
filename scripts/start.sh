#!/usr/bin/env bash
# Starts the built program from ./build (or the build folder given as $1).
# Without a display it says how to run Quorvel on a virtual X server and
# shows quorvel-merge, which needs none, on the sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bin=$(realpath -m "$build/bin")

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/quorvel"
fi

rc=0
"$bin/quorvel" || rc=$?
# QT_QPA_PLATFORM may name a platform that needs no display.
[ "$rc" -eq 1 ] || exit "$rc"

samples="$bin/sample1.csv"
cat >&2 <<EOF2

To run it without a desktop, on a virtual X server (the first start writes
the sample files into $bin/):
    xvfb-run -a $bin/quorvel
quorvel-merge needs no display:
    $bin/quorvel-merge --search 'employment OR career "<Field2>"' --record 6 $samples
EOF2
if [ -f "$samples" ]; then
    "$bin/quorvel-merge" --search 'employment OR career "<Field2>"' --record 6 "$samples" |
        head -n 3 >&2 || true
fi
exit 1
