#!/usr/bin/env bash
# The golden table of pictures: every type at its start-up settings and with other
# settings and seeds, small, each picture's pixel bytes hashed with SHA-256 (the rows of
# the saved bitmap without its header). Every build on every machine must give the table
# in tests/data/golden-pictures.txt.
#
#   tests/golden-pictures.sh BATCH            compare (exit status 1 on any difference)
#   tests/golden-pictures.sh BATCH --write    write the table anew
set -euo pipefail
batch=$1
table=$(dirname "$0")/data/golden-pictures.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

size=("set EditG1M1 96" "set EditG2M1 64")
seed="seed 31,4159 0,2718281828 0,5772156649 0,6180339887"
base=("$seed" "category \"Erstellen eines Bildes\"" "type Wolken" "${size[@]}" "click ButtonOK1")
cases=()
# NAME then the commands, one an element, ending with an empty element.
add() { cases+=("$@" ""); }
for t in "Julia-Menge" "Berge und Täler" "Birnen-Menge" "Weltraum" "Fraktal Typ 3" "Fraktal Typ 4" "Wolken" \
  "Tropfenwellen" "Fraktal Typ 5" "Kaleidoskop" "Fraktal Typ 6" "Regelmäßige Hügel" "Maschen"; do
  add "$t" "$seed" "type \"$t\"" "${size[@]}" "click ButtonOK1"
  add "$t, other seed and first scroll bar" "seed 7,25 0,125 0,375 0,8125" "type \"$t\"" "set ScrollBar1M1 60" "${size[@]}" "click ButtonOK1"
done
add "Berge und Täler, radius 40" "$seed" "type \"Berge und Täler\"" "set EditW1M1 40" "${size[@]}" "click ButtonOK1"
add "Wolken, F 40 B 20" "$seed" "type Wolken" "set ScrollBar1M1 40" "set ScrollBar2M1 20" "${size[@]}" "click ButtonOK1"
for t in "Vergolden" "Vierfach-Bindung" "Randverwischen" "Gitter" "Tropfen" "Verwischen" "Unmögliche Körper" \
  "Wirbel" "Ringsysteme" "Kongruente Umformung" "Flecken" "Kugeln" "Wellen" "Zufällige Figuren" "Schlange" \
  "Farbfilter" "Lichtkugeln" "Rhomben" "Farbrelief" "Trübung" "Dunkler Hintergrund" "Heller Hintergrund"; do
  add "$t" "${base[@]}" "category \"Bearbeiten des Bildes\"" "type \"$t\"" "click ButtonOK2"
  # The filters without a random draw or a first scroll bar have no second setting here.
  case $t in Vergolden | Vierfach-Bindung | Verwischen | Rhomben | Farbrelief | Trübung | "Dunkler Hintergrund" | "Heller Hintergrund") continue ;; esac
  add "$t, other seed and first scroll bar" "${base[@]}" "seed 7,25 0,125 0,375 0,8125" "category \"Bearbeiten des Bildes\"" "type \"$t\"" \
    "set ScrollBar1M2 80" "click ButtonOK2"
done
add "Einfarbiges Bild erstellen" "category \"Einfarbiges Bild erstellen\"" "set EditG1M3 96" "set EditG2M3 64" "click ButtonOK3"
add "Benutzerdef. Verändern" "${base[@]}" "category \"Benutzerdef. Verändern\"" "click ButtonOK5"
formula=("category \"Benutzerdef. Erstellen\"" "set EditG1M4 96" "set EditG2M4 64")
add "Benutzerdef. Erstellen" "${formula[@]}" "click ButtonOK4"
add "formula with functions and S" "${formula[@]}" "check CheckBox1M4" "set EditF4 \"sin (X/50)*cos (Y/40)\"" \
  "set EditF1 \"abs (sin (X/20)*cos (Y/20))*255\"" "set EditF2 \"abs S*255\"" "set EditF3 \"abs (sin ((X+Y)/40)*S)*255\"" \
  "click ButtonOK4"
add "formula with exp, ln, tan, arc functions, powers" "${formula[@]}" "set EditF1 \"exp (X/30)*ln (Y+1)*9\"" \
  "set EditF2 \"arctan (tan (X/13))*80+arcsin (Y/64)*50\"" "set EditF3 \"arccos (X/96)*60+tanh (Y/9-3)*40+(X+1)^1,7/8\"" \
  "click ButtonOK4"
add "formula with hyperbolic functions" "${formula[@]}" "set EditF1 \"sinh (X/40)*cosh (Y/50)*60\"" \
  "set EditF2 \"arsinh (X*Y)*20+arcosh (X+1)*9\"" "set EditF3 \"artanh (X/97)*90+frac (Y*PI)*99\"" "click ButtonOK4"

out=$work/table
: >"$out"
name=
commands=()
for item in "${cases[@]}"; do
  if [ -z "$name" ]; then
    name=$item
    commands=()
  elif [ -n "$item" ]; then
    commands+=("$item")
  else
    printf '%s\n' "${commands[@]}" "expect status Fertig" "save $work/picture.bmp" >"$work/script"
    "$batch" -f "$work/script" >"$work/output" 2>&1 || { echo "$name: velmora-batch failed"; cat "$work/output"; exit 1; }
    offset=$(od -An -tu4 -j10 -N4 "$work/picture.bmp" | tr -d ' ')
    hash=$(tail -c +"$((offset + 1))" "$work/picture.bmp" | sha256sum | cut -d' ' -f1)
    echo "$hash  $name" >>"$out"
    rm -f "$work/picture.bmp"
    name=
  fi
done

if [ "${2:-}" = --write ]; then
  cp "$out" "$table"
  echo "wrote $(wc -l <"$table") pictures to $table"
  exit 0
fi
if ! diff "$table" "$out"; then
  echo "golden-pictures.sh: pictures differ from $table (< the table, > this build)"
  exit 1
fi
echo "$(wc -l <"$out") pictures as in the table"
