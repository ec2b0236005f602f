#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then builds the sources once more
# with clang++ and warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
./scripts/clang-build.sh
