#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
if [ -x build/src/qt/velmora ]; then
  exec build/src/qt/velmora "$@"
fi
# Without the desktop program: make one picture with the batch program.
build/velmora-batch "set EditG1M1 320" "set EditG2M1 240" "click ButtonOK1" "print status" \
  "save build/velmora-demo.bmp" "expect status \"\""
echo "wrote build/velmora-demo.bmp"
