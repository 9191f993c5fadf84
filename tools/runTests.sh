#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/installDeps.sh
cmake --preset test
cmake --build --preset test
ctest --preset test
