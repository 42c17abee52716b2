#!/usr/bin/env bash
# Builds the fuzz targets with clang under ASan and UBSan and runs each for
# SECONDS (default 60) on its corpus in fuzz/corpus/<target>/.
#
#   fuzz/run_fuzzers.sh [SECONDS] [TARGET...]
#
# New inputs that add coverage go to build-fuzz/corpus/<target>/ (not into the
# repository); a crash leaves build-fuzz/artifacts/<target>/crash-* and fails
# the run. A longer run, e.g. one night per target on one core:
#
#   nice -n 19 fuzz/run_fuzzers.sh 28800
#
# Environment: BUILD_DIR (default build-fuzz), CXX (default clang++-14).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=${BUILD_DIR:-build-fuzz}
cxx=${CXX:-clang++-14}
all=(fuzz_data_file fuzz_remove_words fuzz_merge fuzz_url_codes fuzz_preferences fuzz_instance_message)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

# The longest input each target gets. fuzz_merge reads at most about 1.5 KB
# of options and search string and a table of a few records; longer inputs
# only grow the table past the records it can pick, and slow it several
# times over.
max_len_of() {
    case "$1" in
    fuzz_merge) echo 4096 ;;
    *) echo 65536 ;;
    esac
}

# libFuzzer purges the sanitizer's caches every second once the resident size
# passes half this limit. With 2 GB, long runs of fuzz_merge and
# fuzz_data_file passed 1 GB within the hour and then ran at a fifth of their
# rate.
rss_limit_mb=4096

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
    echo "== $t: ${seconds} s"
    if ! "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb="$rss_limit_mb" \
        -max_len="$(max_len_of "$t")" -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
        "$build/corpus/$t" "fuzz/corpus/$t" 2>"$build/$t.log"; then
        status=1
        echo "!! $t failed; see $build/$t.log and $build/artifacts/$t/"
    fi
    grep -E '^stat::number_of_executed_units|^(==[0-9]+==)?ERROR|^SUMMARY' "$build/$t.log" || true
done
exit $status
