#!/usr/bin/env bash
# Builds Tamsel DUZU and runs every test headless. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/ensure-deps.sh
build=${TAMSEL_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j2
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
