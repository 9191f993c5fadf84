#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build's needs a fresh machine lacks.
set -euo pipefail
# libclang-rt-14-dev holds libFuzzer's runtime, which clang only recommends.
packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev assimp-utils libpng-dev)
missing=()
for package in "${packages[@]}"; do
    # Installed, not merely known (dpkg -s also answers for removed packages whose files remain).
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
# A locale with a decimal comma, for the test that scene-file numbers read the same in any locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "installDeps: no de_DE.UTF-8 locale; its test is skipped"
fi
