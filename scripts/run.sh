#!/usr/bin/env bash
# Installs what is missing, builds and starts Quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
exec ./scripts/start.sh build
