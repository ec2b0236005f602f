#!/usr/bin/env bash
# Compares the pictures of two builds of velmora-batch: every type at its default
# settings, ten seeded runs of each type that computes with sine, cosine, arc tangent,
# exponential or logarithm, and 200 random formula pictures with functions. Prints the
# commands of each picture that differs and a summary; exit status 1 if any differs.
#
#   scripts/same-pictures.sh BEFORE_BATCH [AFTER_BATCH]    (AFTER: build/velmora-batch)
set -euo pipefail
before=$1
after=${2:-build/velmora-batch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

create=("Julia-Menge" "Berge und Täler" "Birnen-Menge" "Weltraum" "Fraktal Typ 3" "Fraktal Typ 4"
  "Wolken" "Tropfenwellen" "Fraktal Typ 5" "Kaleidoskop" "Fraktal Typ 6" "Regelmäßige Hügel" "Maschen")
modify=("Vergolden" "Vierfach-Bindung" "Randverwischen" "Gitter" "Tropfen" "Verwischen" "Unmögliche Körper"
  "Wirbel" "Ringsysteme" "Kongruente Umformung" "Flecken" "Kugeln" "Wellen" "Zufällige Figuren" "Schlange"
  "Farbfilter" "Lichtkugeln" "Rhomben" "Farbrelief" "Trübung" "Dunkler Hintergrund" "Heller Hintergrund")
seededCreate=("Berge und Täler" "Weltraum" "Wolken" "Tropfenwellen" "Kaleidoskop" "Regelmäßige Hügel" "Maschen")
seededModify=("Wirbel" "Wellen" "Ringsysteme" "Schlange" "Unmögliche Körper")

# A picture to modify: clouds of 320 x 240.
base=("category \"Erstellen eines Bildes\"" "type Wolken" "set EditG1M1 320" "set EditG2M1 240" "click ButtonOK1")
runs=()
add() { local IFS=$'\x1f'; runs+=("$*"); }
for t in "${create[@]}"; do add "type \"$t\"" "click ButtonOK1" "print status" "print picture"; done
for t in "${modify[@]}"; do
  add "${base[@]}" "category \"Bearbeiten des Bildes\"" "type \"$t\"" "click ButtonOK2" "print status" "print picture"
done
add "category \"Einfarbiges Bild erstellen\"" "click ButtonOK3" "print status" "print picture"
add "category \"Benutzerdef. Erstellen\"" "click ButtonOK4" "print status" "print picture"
add "${base[@]}" "category \"Benutzerdef. Verändern\"" "click ButtonOK5" "print status" "print picture"

RANDOM=31
seedTexts() { echo "seed $((RANDOM % 90 + 1)),$RANDOM 0,$RANDOM$RANDOM 0,$RANDOM$RANDOM 0,$RANDOM$RANDOM"; }
for t in "${seededCreate[@]}"; do
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    add "$(seedTexts)" "type \"$t\"" "set EditG1M1 320" "set EditG2M1 240" "click ButtonOK1" "print status" "print picture"
  done
done
for t in "${seededModify[@]}"; do
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    add "$(seedTexts)" "${base[@]}" "category \"Bearbeiten des Bildes\"" "type \"$t\"" "click ButtonOK2" "print status" "print picture"
  done
done

# Random formulas (the same 200 every time): numbers, X, Y and S, the five operators,
# the 18 functions; one line of four formulas (S, red, green, blue) each.
awk 'BEGIN {
  srand(31)
  split("abs int frac exp ln sin cos tan arcsin arccos arctan sinh cosh tanh arsinh arcosh artanh sgn", f, " ")
  split("+ - * / ^ *", op, " ")
  for (n = 0; n < 200; n++) printf "%s\t%s\t%s\n", e(0), e(0), e(0)
}
function r(k) { return int(rand() * k) }
function t(d,   c) {
  c = d > 2 ? r(3) : r(6)
  if (c == 0) return "X"
  if (c == 1) return "Y"
  if (c == 2) return (r(90) + 1) "," r(100)
  if (c == 3) return f[r(18) + 1] " (" e(d + 1) ")"
  if (c == 4) return f[r(18) + 1] " (" e(d + 1) "/" (r(60) + 2) ")"
  return "(" e(d + 1) ")"
}
function e(d) { if (r(3) == 0) return t(d); return t(d) op[r(6) + 1] t(d) }' >"$work/formulas"
while IFS=$'\t' read -r s red green; do
  add "category \"Benutzerdef. Erstellen\"" "set EditG1M4 160" "set EditG2M4 120" "check CheckBox1M4" \
    "set EditF4 \"$s\"" "set EditF1 \"abs ($red)*255\"" "set EditF2 \"$green*100\"" \
    "set EditF3 \"abs S*255\"" "click ButtonOK4" "print status" "print picture"
done <"$work/formulas"

differ=0
i=0
for run in "${runs[@]}"; do
  IFS=$'\x1f' read -r -a commands <<<"$run"
  i=$((i + 1))
  printf '%s\n' "${commands[@]}" >"$work/script"
  "$before" -f "$work/script" >"$work/before" 2>&1 || true
  "$after" -f "$work/script" >"$work/after" 2>&1 || true
  if ! cmp -s "$work/before" "$work/after"; then
    differ=$((differ + 1))
    echo "differs: ${commands[*]}"
    diff "$work/before" "$work/after" || true
  fi
done
echo "${#runs[@]} pictures, $differ differ"
[ "$differ" -eq 0 ]
