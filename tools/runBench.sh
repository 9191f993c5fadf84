#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them (pass Google Benchmark flags through).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/installDeps.sh
cmake --preset release
cmake --build --preset release
./build/release/bench/sylvoBench "$@"
