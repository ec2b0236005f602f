// What each type's settings panel shows once the type is chosen: the captions of its groups,
// the labels of its rows, the texts of its buttons and boxes, and the caption of the
// preview. The value labels beside the sliders are checked with the types' own tests and
// by TypeTable.SettingsShowTheValueLabelsOfTheRow.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/MainForm.h"
#include "app/TypeTable.h"
#include "support/TestProgram.h"

namespace {

// Checks that choosing a background type puts the right texts on its settings panel. Rows of
// expected captions are paired with a type name, the name is looked up in TypeTable(), and the
// found type is chosen in a single TestProgram. The form is then asked for the listed controls by
// name, and their captions are compared with the row. Because the same form serves the whole
// table, a text that a type fails to set would show up as the text of an earlier row. The lookup
// has to succeed and the choice has to take effect before the captions mean anything, so those two
// checks stop the test.
struct Shown {
  // Must match BackgroundType::name exactly, umlauts and hyphens included, since TypeNamed
  // compares the whole string.
  const char* type;
  // A list of pairs, not a map: the controls are checked in the order written, and a control named
  // twice would be checked twice. The first part is the name FindControl looks up, the second the
  // exact text, with its colon or full stop.
  std::vector<std::pair<const char*, const char*>> captions;  // control name, text
};

// The rows need not name every control of a panel. What a row leaves out is not checked:
// Farbrelief, for example, lists CheckBox1M2 and CheckBox3M2 but not CheckBox2M2. Names ending in
// M1 and M2 are different controls, so a type has to be listed with those of the panel it uses. A
// new type may be added at any place, but its place decides which type's texts are on the form
// just before it is chosen.
const Shown kShown[] = {
    {"Randverwischen",
     {{"GroupBox1M2", "Verwischen"},
      {"LabelScroll1aM2", "Max. Anteil:"},
      {"LabelScroll3a", "Rand:"},
      {"GroupBoxVorschau", "Vorher - Nachher"}}},
    {"Verwischen",
     {{"GroupBox1M2", "Umgebung"},
      {"LabelScroll2aM2", "Anteil:"},
      {"GroupBox2M2", "Helligkeitsmodus"},
      {"RadioButton1M2", "Min"},
      {"RadioButton2M2", "Max"},
      {"RadioButton3M2", "Mittel"}}},
    {"Farbfilter",
     {{"GroupBox1M2", "Farbanpassung"},
      {"LabelScroll1aM2", "Rotwert:"},
      {"LabelScroll2aM2", "Grünwert:"},
      {"LabelScroll3a", "Blauwert:"},
      {"GroupBox3M2", "Inversion"},
      {"CheckBox2M2", "Grün"},
      {"GroupBoxVorschau", "Vorschau"}}},
    {"Farbrelief",
     {{"GroupBox3M2", "Farbe"},
      {"CheckBox1M2", "Rot"},
      {"CheckBox3M2", "Blau"},
      {"GroupBoxVorschau", "Vorher - Nachher"}}},
    {"Vergolden",
     {{"GroupBox2M2", "Keine Einstellungen"},
      {"RadioButton1M2", "Na gut."},
      {"RadioButton2M2", "Macht nichts."},
      {"RadioButton3M2", "Egal."},
      {"GroupBoxVorschau", "Vorher - Nachher"}}},
    {"Lichtkugeln",
     {{"GroupBox1M2", "Lichtkugeln"},
      {"LabelScroll1aM2", "Anzahl:"},
      {"LabelScroll3a", "Max. Radius:"},
      {"GroupBox2M2", "Lichtkugeln"},
      {"RadioButton2M2", "bunt"},
      {"RadioButton3M2", "versenkt"},
      {"GroupBoxVorschau", "Vorher - Nachher (Beispiel)"}}},
    {"Kongruente Umformung",
     {{"GroupBox1M2", "Verschiebung"},
      {"LabelScroll1aM2", "Nach rechts:"},
      {"LabelScroll3a", "Nach unten:"},
      {"GroupBox3M2", "Spiegelung"},
      {"CheckBox1M2", "horizontal"},
      {"CheckBox3M2", "vertikal"},
      {"GroupBoxVorschau", "Vorher - Nachher"}}},
    {"Vierfach-Bindung",
     {{"GroupBox2M2", "Keine Einstellungen"},
      {"RadioButton1M2", "Na gut."},
      {"RadioButton2M2", "Macht nichts."},
      {"RadioButton3M2", "Egal."}}},
    {"Rhomben",
     {{"GroupBox2M2", "Ecken invertieren"},
      {"RadioButton1M2", "Ja"},
      {"RadioButton3M2", "Nein"}}},
    {"Wellen",
     {{"GroupBox1M2", "Welleneigenschaften"},
      {"LabelScroll1aM2", "Amplitude:"},
      {"LabelScroll3a", "Perioden:"},
      {"GroupBox2M2", "Richtung"},
      {"RadioButton1M2", "horizontal"},
      {"RadioButton3M2", "vertikal"},
      {"GroupBoxVorschau", "Vorher - Nachher"}}},
    {"Wirbel",
     {{"GroupBox1M2", "Verwirbelung"},
      {"LabelScroll1aM2", "Drehungen:"},
      {"LabelScroll3a", "Größe:"}}},
    {"Wolken",
     {{"GroupBox3M1", "Himmel"},
      {"LabelScroll1aM1", "Wetter:"},
      {"LabelScroll2aM1", "Bewölkung:"},
      {"GroupBoxVorschau", "Beispiel"}}},
    {"Tropfenwellen",
     {{"GroupBox1M1", "Tropfenwellen"},
      {"LabelW1M1", "Radius:"},
      {"LabelW2M1", "Perioden:"},
      {"GroupBox3M1", "Tropfen:"},
      {"LabelScroll1aM1", "Anzahl:"},
      {"GroupBoxVorschau", "Keine Vorschau"}}},
    {"Kaleidoskop",
     {{"GroupBox3M1", "Eigenschaften des Kaleidoskops"},
      {"LabelScroll1aM1", "Fülle:"},
      {"GroupBoxVorschau", "Beispiel"}}},
    {"Maschen",
     {{"GroupBox3M1", "Maschen"},
      {"LabelScroll1aM1", "Anzahl:"},
      {"LabelScroll2aM1", "Helligkeit:"},
      {"GroupBoxVorschau", "Beispiel"}}},
    {"Berge und Täler",
     {{"GroupBox1M1", "Eigenschaften"},
      {"LabelW1M1", "Radius:"},
      {"LabelW2M1", "Steigung:"},
      {"GroupBox3M1", "Anzahl"},
      {"LabelScroll1aM1", "Berge:"},
      {"LabelScroll2aM1", "Täler:"},
      {"GroupBoxVorschau", "Beispiel"}}},
    {"Regelmäßige Hügel",
     {{"GroupBox1M1", "Falten"},
      {"LabelW1M1", "X-Falter:"},
      {"LabelW2M1", "Y-Falter:"},
      {"GroupBox3M1", ""},
      {"LabelScroll1aM1", "H-Faktor:"},
      {"GroupBoxVorschau", "Vorschau"}}},
    {"Weltraum",
     {{"GroupBox3M1", "Sterne:"},
      {"LabelScroll1aM1", "Anzahl:"},
      {"LabelScroll2aM1", "Leuchtkraft:"},
      {"GroupBoxVorschau", "Beispiel"}}},
    {"Tropfen",
     {{"GroupBox1M2", "Tropfen"},
      {"LabelScroll1aM2", "Anzahl:"},
      {"LabelScroll2aM2", "Radius:"},
      {"LabelScroll3a", "Helligkeit:"},
      {"GroupBoxVorschau", "Vorher - Nachher (Beispiel)"}}},
    {"Gitter",
     {{"GroupBox1M2", "Maschen"},
      {"LabelScroll2aM2", "Breite:"},
      {"LabelScroll3a", "Helligkeit:"}}},
    {"Unmögliche Körper",
     {{"GroupBox1M2", "Körper"},
      {"LabelScroll1aM2", "3-Ecken:"},
      {"LabelScroll2aM2", "4-Ecken:"},
      {"LabelScroll3a", "5-Ecken:"},
      {"GroupBoxVorschau", "Vorher - Nachher (Beispiel)"}}},
    {"Zufällige Figuren",
     {{"GroupBox1M2", "Figuren"},
      {"LabelScroll1aM2", "Dreiecke:"},
      {"LabelScroll2aM2", "Quadrate:"},
      {"LabelScroll3a", "Kreise:"},
      {"GroupBoxVorschau", "Vorher - Nachher"}}},
    {"Ringsysteme",
     {{"GroupBox4M2", "Ringe pro Ringsystem"},
      {"LabelW1M2", "Ringfaktor:"},
      {"GroupBox1M2", "Ringzentren"},
      {"LabelScroll2aM2", "Max. Radius:"},
      {"LabelScroll3a", "Innenradius:"}}},
    {"Schlange",
     {{"GroupBox4M2", "Angaben zur Schlange"},
      {"LabelW1M2", "Länge:"},
      {"LabelW2M2", "Streckung:"},
      {"GroupBox1M2", "Rechtswindungszahl"},
      {"LabelScroll2aM2", "W:"},
      {"GroupBoxVorschau", "Vorher - Nachher"}}},
    {"Kugeln",
     {{"GroupBox1M2", "Kugeln"},
      {"LabelScroll1aM2", "Anzahl:"},
      {"LabelScroll2aM2", "Max. Radius:"},
      {"LabelScroll3a", "Helligkeit:"},
      {"GroupBoxVorschau", "Vorher - Nachher (Beispiel)"}}},
    {"Flecken",
     {{"GroupBox1M2", "Flecken/Flocken"},
      {"LabelScroll1aM2", "Anzahl:"},
      {"LabelScroll3a", "Max. Radius:"},
      {"GroupBox2M2", "Flocken/Flecken"},
      {"RadioButton1M2", "weiß"},
      {"RadioButton3M2", "farbig"},
      {"GroupBoxVorschau", "Vorher - Nachher (Beispiel)"}}},
};

// Goes through the table from the front and gives the first row with this name. The result points
// into the table itself, not to a copy, so the loop variable has to stay a reference; with a copy
// the pointer would dangle as soon as the function returns.
const BackgroundType* TypeNamed(const std::string& name) {
  for (const BackgroundType& type : TypeTable())
    if (type.name == name) return &type;
  // A name that is not in the table gives null, which the caller has to test before it uses the
  // pointer.
  return nullptr;
}

}  // namespace

// One program for all rows, so each type's captions replace those of the type before it.
TEST(SettingsPanels, EachTypeShowsItsCaptions) {
  // Made outside the loop on purpose: a fresh program for each row could not show a caption left
  // over from the type before.
  TestProgram f;
  for (const Shown& row : kShown) {
    const BackgroundType* type = TypeNamed(row.type);
    // A misspelt type name ends the test here with that name in the message, before the null
    // pointer is dereferenced in the next step.
    ASSERT_NE(type, nullptr) << row.type;
    f.Choose(*type);
    // If the choice had not taken effect, the form would still show the previous type and the
    // caption checks below would all report the wrong cause.
    ASSERT_EQ(f.form.CurrentType, type->index) << row.type;
    for (const auto& [name, text] : row.captions) {
      const Control* control = f.form.FindControl(name);
      // Guards the dereference below. A control name the form does not know is a mistake in the
      // table and ends the whole test, not just this row.
      ASSERT_NE(control, nullptr) << name;
      // Does not stop at a mismatch, so one run reports the wrong captions of the remaining
      // controls and types as well.
      EXPECT_EQ(control->Caption(), text) << row.type << ", " << name;
    }
  }
}
