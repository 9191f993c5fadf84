#!/usr/bin/env bash
# Builds the stand-in host application with the plug-in and runs the main job: the plug-in
# is loaded and started, the plant document built, evaluated and written as OBJ.
#   bash tools/runMain.sh [--test] [--output FILE.obj] [--plugin LIBRARY] [--import FILE.syl [--mode 2|3]]
# --import imports the scene file in place of the built plant.
# --test (anywhere among the arguments) uses the test build (sanitizers) instead of the
# optimised one. Without --output the
# OBJ goes to build/<release|test>/output/plant.obj, its MTL beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
args=()
for arg in "$@"; do
    if [ "$arg" = "--test" ]; then preset=test; else args+=("$arg"); fi
done
bash tools/installDeps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target sylvoApp
"./build/$preset/host/app/sylvoApp" ${args[@]+"${args[@]}"}
