#!/usr/bin/env bash
# Builds Tamsel DUZU and starts it. Extra arguments go to the program. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/ensure-deps.sh
build=${TAMSEL_BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=OFF >/dev/null
cmake --build "$build" -j2
exec "$build/src/app/TamselDUZU" "$@"
