#!/usr/bin/env bash
# Runs the end-to-end suite of ./build (or the build folder given as $1) and
# copies the screenshots it takes into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
rm -rf "$build/screenshots"
ctest --test-dir "$build" -L e2e --output-on-failure
mkdir -p docs
for shot in main-window options-general options-data tip about-box; do
    cp "$build/screenshots/$shot.png" docs/
done
echo "docs/: $(cd docs && ls ./*.png | tr '\n' ' ')"
