#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash tools/installDeps.sh
cmake --preset fuzz
cmake --build --preset fuzz
ran=0
for target in build/fuzz/tests/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    ran=$((ran + 1))
    name=$(basename "$target")
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="tests/fuzz/corpus/$name"
    [ -d "$seeds" ] || seeds=""
    # The code under test may print to stderr for every bad input: keep that in a log.
    log="build/fuzz/$name.log"
    if "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        "$corpus" $seeds >"$log" 2>&1; then
        echo "$name: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
    else
        echo "$name found a fault; the end of its log ($log):"
        grep -v "can't find quad" "$log" | tail -60
        exit 1
    fi
done
# A build that made no target would otherwise pass unnoticed.
if [ "$ran" -eq 0 ]; then
    echo "runFuzz: no fuzz target found in build/fuzz/tests/fuzz" >&2
    exit 1
fi
