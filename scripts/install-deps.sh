#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and testing (./run.sh,
# ./test.sh), and, when named, those of the extra tasks:
#   scripts/install-deps.sh bench        also the peer tools of bench/compare.sh
#   scripts/install-deps.sh screenshot   also what scripts/screenshot.sh drives the program with
set -euo pipefail
# The build (g++, and clang++ for the second build of the sources), the tests, and the
# smoke test on a virtual display (xvfb-run, xwininfo, ImageMagick's import and convert);
# a JSON reader for the tests of `print --json`; the Debian package (dpkg-shlibdeps) and
# the check of its metainfo file (appstreamcli).
packages=(cmake ninja-build g++ clang libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libwmf-dev libemf2svg-dev libpng-dev
  libjpeg62-turbo-dev zlib1g-dev libmpfr-dev libfftw3-dev
  xvfb xauth x11-utils fonts-urw-base35 imagemagick
  nlohmann-json3-dev dpkg-dev appstream)
for extra in "$@"; do
  case "$extra" in
    bench) packages+=(gmic) ;;
    screenshot) packages+=(xdotool) ;;
    *) echo "install-deps.sh: unknown group $extra" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
