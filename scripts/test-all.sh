#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (unit, offscreen GUI
# and the X server tests, which start their own Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
