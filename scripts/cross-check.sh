#!/usr/bin/env bash
# The same pictures from every build: builds velmora-batch with GCC and with clang on this
# machine, runs the tests of the rounded functions and of the software Extended built
# with each, and checks that both give the golden table of picture hashes
# (tests/golden-pictures.sh, tests/data/golden-pictures.txt). Then the same batch
# program for arm64, where Extended is the software format (platform/Numeric.h), with
# Debian's cross compiler and arm64 libraries (cmake/aarch64-linux-gnu.cmake), the tests
# of the rounded functions and the golden table from it under qemu-aarch64. (The whole
# test program does not build for arm64 yet: many tests call the C library's long double
# functions on Extended values.)
#
#   ARM64=0 scripts/cross-check.sh    without the arm64 build
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
ARM64=${ARM64:-1}
# Runs a check and shows its last line after NAME; on a failure its whole output, and
# the script fails.
check() {
  local name=$1 out
  shift
  out=$("$@" 2>&1) || { echo "$out" >&2; echo "$name: FAILED: $*" >&2; return 1; }
  echo "$name: ${out##*$'\n'}"
}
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
  check "$compiler" "$dir/maths_tests"
  check "$compiler" tests/golden-pictures.sh "$dir/velmora-batch"
done

[ "$ARM64" = 1 ] || exit 0
# The cross compiler, qemu and the arm64 libraries the core links (Debian's multiarch;
# packages of the machine's own architecture are never removed for them).
arm64_packages=(g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64 libpng-dev:arm64
  libjpeg62-turbo-dev:arm64 zlib1g-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64 libfftw3-dev:arm64
  libgtest-dev:arm64)
missing=()
for p in "${arm64_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx arm64 || "${sudo_cmd[@]}" dpkg --add-architecture arm64
  "${sudo_cmd[@]}" apt-get update -qq
  # A simulated run first: an install that would remove a package stops here.
  if DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -s -y "${missing[@]}" | grep -q '^Remv'; then
    echo "cross-check.sh: the arm64 packages would remove packages of this machine" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
dir=build-cross-arm64
cmake --no-warn-unused-cli -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DVELMORA_BUILD_QT=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF -DVELMORA_BUILD_METAFILE=OFF >/dev/null
cmake --build "$dir" -j"$J" --target velmora-batch >/dev/null
# arm64 has no long double hardware: the core calls none of the binary128 routines, so
# every long double literal meets the rest as Extended and nothing is computed in
# another precision.
if aarch64-linux-gnu-nm -A "$dir/libvelmora_core.a" 2>/dev/null | grep -E ' U __[a-z]+tf[0-9]?$|tf[a-z]*2$' | grep -E ' U '; then
  echo "arm64: the core computes in binary128 above (an L literal meets a real or an integer: write Extended{...})" >&2
  exit 1
fi
echo "arm64: the core computes in no binary128"
# The tests of the rounded functions, on the software Extended, against MPFR.
aarch64-linux-gnu-g++ -O2 -std=c++20 -ffp-contract=off -Isrc -Itests -o "$dir/maths_tests" \
  tests/platform/RoundedMathsTest.cpp src/platform/RoundedMaths.cpp src/platform/SoftExtended.cpp \
  -lgtest -lgtest_main -lmpfr -lgmp -lpthread
check arm64 qemu-aarch64 -L / "$dir/maths_tests"
# The batch program through qemu, for the table's script.
runner=$PWD/$dir/velmora-batch-qemu
printf '#!/bin/sh\nexec qemu-aarch64 -L / "%s" "$@"\n' "$PWD/$dir/velmora-batch" >"$runner"
chmod +x "$runner"
check arm64 tests/golden-pictures.sh "$runner"
