#!/usr/bin/env bash
# Writes a screenshot of the desktop program to docs/velmora.png (or the given file):
# the program starts on a virtual display, makes a 300 x 200 picture with the default settings
# and is photographed. With "tiled" as the second argument the picture is 160 x 120 and
# its window fills the document area in the tiled view at 67 % (docs/tiled.png). With
# "question" Ctrl+W then asks whether the new picture is saved (docs/question.png, the
# whole screen). With "seamless-before" or "seamless-after" a photo-like picture (a
# plasma of ImageMagick's, 200 x 150) is opened and shown in the tiled view, the second
# time after "Nahtlos machen..." with "Periodischer Anteil" (docs/seamless-before.png,
# docs/seamless-after.png).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh screenshot
mode=${2:-}
out=${1:-docs/velmora.png}
program=build/src/qt/velmora
[ -x "$program" ] || ./scripts/build.sh
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -u
"$1" ${4:+"$4"} >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 100); do
  id=$(xdotool search --name '^Velmora \(Version 8\)$' 2>/dev/null | head -1) && [ -n "$id" ] && break
  sleep 0.1
done
sleep 0.5
# The create panel lies below the menu bar and the top strip.
eval "$(xdotool getwindowgeometry --shell "$id")"
panel=$((Y + 22 + 65))
type_into() {  # x y text: replaces the text of the edit at x,y of the panel
  xdotool mousemove $((X + $1)) $((panel + $2)) click --repeat 3 1 key ctrl+a type "$3"
}
case "$3" in
  seamless-*) xdotool mousemove $((X + 500)) $((Y + 400)) click 1 ;;  # the opened picture; the window takes the keys
  tiled)
    type_into 200 56 160
    type_into 200 80 120
    ;;
  *)
    type_into 200 56 300   # X= of "Größe"
    type_into 200 80 200   # Y=
    ;;
esac
[[ "$3" == seamless-* ]] || xdotool mousemove $((X + 190)) $((panel + 278)) click 1   # OK
sleep 1
if [ "$3" = seamless-after ]; then
  # "Bearbeiten": "Nahtlos machen...", its dialog answered with its first choice.
  xdotool key alt+b n
  sleep 0.5
  xdotool key Return
  sleep 1
  xdotool mousemove $((X + 500)) $((Y + 400)) click 1
fi
if [ "$3" = tiled ] || [[ "$3" == seamless-* ]]; then
  # "Fenster": "Nebeneinander", then "Kachelansicht", then one step smaller.
  xdotool key alt+f n
  sleep 0.5
  xdotool key alt+f k
  sleep 0.5
  xdotool key ctrl+minus
  xdotool mousemove $((X + 700)) $((Y + 700))
  sleep 1
fi
if [ "$3" = question ]; then
  # Closing the unsaved picture asks first; the question is photographed over the window.
  xdotool key ctrl+w
  sleep 1
  id=root
fi
import -window "$id" "$2"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INNER
chmod +x "$work/inside.sh"
picture=
if [[ "$mode" == seamless-* ]]; then
  picture=$work/photo.bmp
  /usr/bin/convert -size 200x150 -seed 11 plasma:fractal -type TrueColor BMP3:"$picture"
fi
xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$program" "$work/shot.png" "$mode" "$picture"
cp "$work/shot.png" "$out"
echo "wrote $out"
