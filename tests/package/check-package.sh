#!/usr/bin/env bash
# Checks a Debian package of Velmora: the files it installs, the dependencies it declares,
# and its velmora-batch run from a temporary folder the package is unpacked into (making
# the same picture as the velmora-batch REFERENCE, when one is named).
# check-package.sh DEB [REFERENCE]
set -euo pipefail
deb=$1
reference=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package.sh: $*" >&2; exit 1; }

dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/files"
for f in ./usr/bin/velmora ./usr/bin/velmora-batch ./usr/bin/velmora-metafile \
  ./usr/share/man/man1/velmora.1 ./usr/share/man/man1/velmora-batch.1 \
  ./usr/share/applications/velmora.desktop ./usr/share/icons/hicolor/scalable/apps/velmora.svg \
  ./usr/share/metainfo/org.velmora.Velmora.metainfo.xml; do
  grep -qx "$f" "$work/files" || fail "$deb lacks $f"
done
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libpng16-16 libjpeg62-turbo libc6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

version=$(dpkg-deb --field "$deb" Version)
[ "$(basename "$deb")" = "velmora_${version}_amd64.deb" ] || fail "named $(basename "$deb") for version $version"
dpkg-deb --extract "$deb" "$work/root"
batch=$work/root/usr/bin/velmora-batch
[ "$("$batch" --version)" = "velmora-batch $version" ] || fail "--version says $("$batch" --version)"
script=("set EditG1M1 40" "set EditG2M1 30" "click ButtonOK1" "expect status Fertig" "print picture"
  "save $work/julia.png")
made=$("$batch" "${script[@]}") || fail "the packaged velmora-batch failed on a short script"
[ "$(head -c 4 "$work/julia.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "no PNG written"
if [ -n "$reference" ]; then
  expected=$("$reference" "${script[@]/%julia.png/reference.png}")
  [ "$made" = "$expected" ] || fail "the packaged program made $made, the build $expected"
fi
