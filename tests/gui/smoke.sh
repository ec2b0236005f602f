#!/usr/bin/env bash
# Starts the desktop program on a virtual X display, waits for its main window, takes a
# screenshot and checks that it is not blank. Usage: smoke.sh PATH-TO-velmora
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -u
"$1" >"$2/log" 2>&1 &
pid=$!
found=0
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Velmora (Version 8)"'; then found=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5
status=0
if [ "$found" = 1 ]; then
  import -window root "$2/shot.png" || status=3
else
  echo "main window did not appear"; cat "$2/log"; status=2
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
INNER
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$program" "$work"
# A blank screen has a single colour; the main window has many.
colours=$(/usr/bin/convert "$work/shot.png" -format '%k' info:)
echo "screenshot colours: $colours"
[ "$colours" -gt 8 ]
