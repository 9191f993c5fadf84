#!/usr/bin/env bash
# Checks an OBJ the main job wrote against an independent reader: assimp, importing it raw
# (no post-processing), must count as many Faces as the file has "f" lines and as many
# Vertices as their corners add up to. A polyline ("l" line) of n points it reads as n - 1
# faces of 2 vertices each, so those count too.
#   bash tools/checkMain.sh [--test] [FILE.obj]
# (default build/release/output/plant.obj; with --test build/test/output/plant.obj, where
# tools/runMain.sh --test writes it)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
run="tools/runMain.sh"
file=""
for arg in "$@"; do
    if [ "$arg" = "--test" ]; then
        preset=test
        run="tools/runMain.sh --test"
    elif [ -z "$file" ]; then
        file="$arg"
    else
        echo "checkMain: one OBJ at most (got '$file' and '$arg')" >&2
        exit 2
    fi
done
[ -n "$file" ] || file="build/$preset/output/plant.obj"
if [ ! -s "$file" ]; then
    echo "checkMain: no OBJ at $file (run $run first)" >&2
    exit 1
fi
command -v assimp >/dev/null || { echo "checkMain: assimp is missing (tools/installDeps.sh installs it)" >&2; exit 1; }
# This assimp takes its options after the file.
if ! info=$(assimp info "$file" -r 2>&1); then
    echo "$info" >&2
    echo "checkMain: assimp could not read $file" >&2
    exit 1
fi
faces=$(awk '$1 == "f" { n++ } $1 == "l" { n += NF - 2 } END { print n + 0 }' "$file")
corners=$(awk '$1 == "f" { n += NF - 1 } $1 == "l" { n += 2 * (NF - 2) } END { print n + 0 }' "$file")
lines=$(awk '$1 == "l" { n++ } END { print n + 0 }' "$file")
assimpFaces=$(awk '$1 == "Faces:" { print $2 }' <<<"$info")
assimpVertices=$(awk '$1 == "Vertices:" { print $2 }' <<<"$info")
if [ "$assimpFaces" != "$faces" ] || [ "$assimpVertices" != "$corners" ]; then
    echo "checkMain: $file has $faces faces with $corners corners; assimp reads ${assimpFaces:-none} faces and ${assimpVertices:-no} vertices" >&2
    exit 1
fi
echo "checkMain: $file: $faces faces, $corners corners (polylines: $lines), as assimp reads them"
