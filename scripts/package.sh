#!/usr/bin/env bash
# Builds the Debian package velmora_VERSION_amd64.deb into build/package/ (from the build
# in build/, made first when it is missing) and checks it: its files, its dependencies,
# and the packaged programs run from a folder it is unpacked into. Install it with
#   sudo apt install ./build/package/velmora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build ${JOBS:+-j"$JOBS"}
rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package >/dev/null
rm -rf build/package/_CPack_Packages
deb=$(ls build/package/velmora_*_amd64.deb)
tests/package/check-package.sh "$deb" build/velmora-batch
echo "$deb"
