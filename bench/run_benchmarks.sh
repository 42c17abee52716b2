#!/usr/bin/env bash
# Measures loading and searching a 1,000,000-record data file against the
# targets, side by side with wc -l and Python's csv module on the same file.
#
# Usage: bench/run_benchmarks.sh [BUILD_DIR]   (default: build)
# Builds nothing: configure and build first (RelWithDebInfo or Release).
# Takes about a minute; run it on an otherwise idle machine.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-build}"
bin="$build/bin"
records="${QV_BENCH_RECORDS:-1000000}"
load_runs=7
wc_runs=9
python_runs=3
search_runs=3

for tool in "$bin/bench_load" "$bin/quorvel-merge"; do
    if [[ ! -x "$tool" ]]; then
        echo "run_benchmarks.sh: $tool is missing; build $build first" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/bench-data.csv"

echo "Generating $records records ..."
python3 "$here/generate_data.py" "$records" "$data"
file_bytes=$(stat -c %s "$data")
cat "$data" > /dev/null # every contender reads the file from the page cache

# Wall time of one command in seconds, its output discarded.
time_once() {
    local start end
    start=$EPOCHREALTIME
    "$@" > /dev/null
    end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}

# The smallest of several timings.
best_of() {
    local runs=$1 best="" t
    shift
    for ((i = 0; i < runs; ++i)); do
        t=$(time_once "$@")
        if [[ -z "$best" ]] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$t
        fi
    done
    echo "$best"
}

echo "Timing wc -l ..."
wc_seconds=$(best_of "$wc_runs" wc -l "$data")

echo "Timing the load (best of $load_runs) ..."
load_report="$("$bin/bench_load" "$data" "$load_runs")"
field() { awk -v k="$1" '$1 == k { print $2 }' <<< "$load_report"; }
load_seconds=$(field best_seconds)
loaded_records=$(field records)
rss_before_kb=$(field peak_rss_before_kb)
rss_after_kb=$(field peak_rss_after_first_kb)
store_bytes=$(field store_memory_bytes)

echo "Timing Python's csv module (best of $python_runs) ..."
python_seconds=$(python3 - "$data" "$python_runs" <<'EOF'
import csv, sys, time
path, runs = sys.argv[1], int(sys.argv[2])
best = None
for _ in range(runs):
    start = time.perf_counter()
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
    del rows
print("%.6f" % best)
EOF
)

search='<Field2> careers'
echo "Timing quorvel-merge --search '$search' (best of $search_runs) ..."
search_lines=$("$bin/quorvel-merge" --search "$search" "$data" | wc -l)
search_seconds=$(best_of "$search_runs" "$bin/quorvel-merge" --search "$search" "$data")

verdict() { awk -v ok="$1" 'BEGIN { print (ok ? "PASS" : "MISS") }'; }

load_vs_wc=$(awk -v a="$load_seconds" -v b="$wc_seconds" 'BEGIN { printf "%.1f", a / b }')
python_vs_load=$(awk -v a="$python_seconds" -v b="$load_seconds" 'BEGIN { printf "%.1f", a / b }')
memory_kb=$((rss_after_kb - rss_before_kb))
memory_ratio=$(awk -v m="$memory_kb" -v f="$file_bytes" 'BEGIN { printf "%.2f", m * 1024 / f }')

echo
printf 'File: %s records (%s loaded), %.1f MB\n' "$records" "$loaded_records" \
    "$(awk -v b="$file_bytes" 'BEGIN { print b / 1e6 }')"
printf 'Load %.3f s, wc -l %.3f s, Python csv %.2f s, search walk %.3f s (%s URLs)\n' \
    "$load_seconds" "$wc_seconds" "$python_seconds" "$search_seconds" "$search_lines"
printf 'Peak RSS %d KB before loading, %d KB after; the store reports %.1f MB\n' \
    "$rss_before_kb" "$rss_after_kb" "$(awk -v b="$store_bytes" 'BEGIN { print b / 1e6 }')"
echo
printf '%-40s %-14s %-10s %s\n' "Target" "Measured" "Limit" "Result"
printf '%-40s %-14s %-10s %s\n' "Load time / wc -l time" "${load_vs_wc}x" "<= 10x" \
    "$(verdict "$(awk -v r="$load_vs_wc" 'BEGIN { print (r <= 10) }')")"
printf '%-40s %-14s %-10s %s\n' "Python csv time / load time" "${python_vs_load}x" ">= 20x" \
    "$(verdict "$(awk -v r="$python_vs_load" 'BEGIN { print (r >= 20) }')")"
printf '%-40s %-14s %-10s %s\n' "Peak memory above empty / file size" "${memory_ratio}x" "<= 2.5x" \
    "$(verdict "$(awk -v r="$memory_ratio" 'BEGIN { print (r <= 2.5) }')")"
printf '%-40s %-14s %-10s %s\n' "Search walk over all records" "$(printf "%.3f s" "$search_seconds")" "< 1 s" \
    "$(verdict "$(awk -v s="$search_seconds" -v n="$search_lines" -v r="$records" \
        'BEGIN { print (s < 1 && n == r) }')")"
