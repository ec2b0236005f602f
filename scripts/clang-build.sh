#!/usr/bin/env bash
# Builds the program's sources (library, batch program, desktop program) a second time,
# with clang++ and every warning an error, into build-clang/: a warning the main build's
# compiler does not give fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Werror \
  -DVELMORA_BUILD_QT=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
targets=(velmora_core velmora-batch)
# The desktop program, where Qt 6 is found.
cmake --build build-clang --target help | grep -q '^velmora:' && targets+=(velmora)
cmake --build build-clang --target "${targets[@]}"
