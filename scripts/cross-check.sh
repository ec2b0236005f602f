#!/usr/bin/env bash
# The same pictures from every build: builds velmora-batch with GCC and with clang on this
# machine, runs the tests of the rounded functions and of the software Extended built
# with each, and checks that both give the golden table of picture hashes
# (tests/golden-pictures.sh, tests/data/golden-pictures.txt).
#
# An arm64 build cannot be made yet: Extended is still the x87 format of the hardware
# (platform/Numeric.h). platform/SoftExtended, the same format in software, is checked
# bit for bit against the hardware but not yet the program's Extended; once it is, this
# script adds the arm64 cross build and runs the tests and the table under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
J=${J:-6}
for compiler in g++ clang++; do
  dir=build-cross-$compiler
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" \
    -DVELMORA_BUILD_QT=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
  cmake --build "$dir" -j"$J" --target velmora-batch >/dev/null
  # The tests of the two units on their own (the whole test program needs GCC).
  "$compiler" -O3 -std=c++20 -ffp-contract=off -Isrc -Itests -o "$dir/maths_tests" \
    tests/platform/RoundedMathsTest.cpp tests/platform/SoftExtendedTest.cpp \
    src/platform/RoundedMaths.cpp src/platform/SoftExtended.cpp -lgtest -lgtest_main -lmpfr -lgmp -lpthread
  echo "$compiler: $("$dir/maths_tests" | tail -1)"
  echo "$compiler: $(tests/golden-pictures.sh "$dir/velmora-batch" | tail -1)"
done
