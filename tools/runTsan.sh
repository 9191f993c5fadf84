#!/usr/bin/env bash
# Builds the tests of state shared between threads under ThreadSanitizer and runs them: the
# expression language's rnd generator and the plug-in's shared update feedback.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/installDeps.sh
cmake --preset tsan
cmake --build --preset tsan --target foundationTests cinemaPluginTests
# halt_on_error: a race fails the run instead of only being printed.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build/tsan/tests/foundationTests --gtest_filter='ExpressionThreads.*'
build/tsan/tests/cinemaPluginTests --gtest_filter='Feedback.*Threads*'
