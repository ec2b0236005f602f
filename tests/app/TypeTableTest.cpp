#include "app/TypeTable.h"

#include <gtest/gtest.h>

#include <string>

#include "app/MainForm.h"
#include "support/TestProgram.h"

TEST(TypeTable, RowsInIndexOrderWithTheirCategoryModeAndArgument) {
  using C = TypeCategory;
  using A = ArgumentRule;
  struct Row {
    const char* name;
    C category;
    unsigned mode;
    A argument;
  } rows[kTypeCount] = {
      {"Julia-Menge", C::Create, 3, A::None},          {"Berge und Täler", C::Create, 4, A::None},
      {"Birnen-Menge", C::Create, 3, A::None},         {"Weltraum", C::Create, 4, A::None},
      {"Fraktal Typ 3", C::Create, 3, A::None},        {"Fraktal Typ 4", C::Create, 3, A::None},
      {"Wolken", C::Create, 4, A::None},               {"Tropfenwellen", C::Create, 0, A::None},
      {"Fraktal Typ 5", C::Create, 3, A::None},        {"Kaleidoskop", C::Create, 4, A::None},
      {"Fraktal Typ 6", C::Create, 3, A::None},        {"Regelmäßige Hügel", C::Create, 3, A::None},
      {"Maschen", C::Create, 4, A::None},              {"Vergolden", C::Modify, 1, A::None},
      {"Vierfach-Bindung", C::Modify, 1, A::None},     {"Randverwischen", C::Modify, 1, A::None},
      {"Gitter", C::Modify, 2, A::None},               {"Tropfen", C::Modify, 2, A::None},
      {"Verwischen", C::Modify, 1, A::None},           {"Unmögliche Körper", C::Modify, 2, A::None},
      {"Wirbel", C::Modify, 1, A::SwirlStrength},      {"Ringsysteme", C::Modify, 2, A::None},
      {"Kongruente Umformung", C::Modify, 1, A::None}, {"Flecken", C::Modify, 2, A::None},
      {"Kugeln", C::Modify, 2, A::None},               {"Wellen", C::Modify, 1, A::None},
      {"Zufällige Figuren", C::Modify, 1, A::None},    {"Schlange", C::Modify, 1, A::None},
      {"Farbfilter", C::Modify, 5, A::None},           {"Lichtkugeln", C::Modify, 2, A::None},
      {"Rhomben", C::Modify, 1, A::None},              {"Farbrelief", C::Modify, 1, A::None},
      {"Trübung", C::Modify, 1, A::Haze},              {"Dunkler Hintergrund", C::Modify, 1, A::OneMinusPercent},
      {"Heller Hintergrund", C::Modify, 1, A::OneMinusPercent},
      {"Einfarbiges Bild erstellen", C::SolidColour, 6, A::None},
      {"Benutzerdef. Erstellen", C::FormulaPicture, 0, A::None},
      {"Benutzerdef. Verändern", C::ColourMatrix, 1, A::None},
  };
  for (int i = 0; i < kTypeCount; ++i) {
    const BackgroundType& type = TypeTable()[i];
    EXPECT_EQ(type.index, i);
    EXPECT_STREQ(type.name, rows[i].name) << i;
    EXPECT_EQ(type.category, rows[i].category) << rows[i].name;
    EXPECT_EQ(type.previewMode, rows[i].mode) << rows[i].name;
    EXPECT_EQ(type.argument, rows[i].argument) << rows[i].name;
    EXPECT_FALSE(type.render && type.renderWith) << rows[i].name << ": one full-size routine";
    if (type.renderWith) EXPECT_NE(type.argument, A::None) << rows[i].name;
    if (type.render) EXPECT_EQ(type.argument, A::None) << rows[i].name;
  }
  EXPECT_EQ(TypeTable()[7].preview, nullptr);   // "Tropfenwellen" has no preview
  EXPECT_EQ(TypeTable()[36].preview, nullptr);  // nor has "Benutzerdef. Erstellen"
}

TEST(TypeTable, ArgumentsFromTheModifyScrollBars) {
  TestProgram t;
  TMainForm& f = t.form;
  const BackgroundType &swirl = TypeTable()[20], &haze = TypeTable()[32], &dark = TypeTable()[33];
  struct Row {
    int p1, p2;
    double swirl, haze, oneMinus;
  } rows[] = {{0, 0, -2, 0, 1}, {50, 100, 0, 1, 0}, {51, 25, 0.04, 0.25, 0.75}, {100, 1, 2, 0.01, 0.99}};
  for (const Row& r : rows) {
    f.ScrollBar1M2.SetPosition(r.p1);
    f.ScrollBar2M2.SetPosition(r.p2);
    EXPECT_EQ(TypeArgument(swirl, f), r.swirl) << r.p1;
    EXPECT_EQ(TypeArgument(haze, f), r.haze) << r.p2;
    EXPECT_EQ(TypeArgument(dark, f), r.oneMinus) << r.p2;
    EXPECT_EQ(TypeArgument(TypeTable()[34], f), r.oneMinus) << r.p2;
    EXPECT_EQ(TypeArgument(TypeTable()[0], f), 0);
  }
}

// What a type's settings routine writes into the value labels of the sliders it shows is
// what their change handlers write, and the preview strip ends in the mode of its row.
TEST(TypeTable, SettingsShowTheValueLabelsAndPreviewModeOfTheRow) {
  const char* const kModeCaptions[] = {"Keine Vorschau", "Vorher - Nachher", "Vorher - Nachher (Beispiel)",
                                       "Vorschau",       "Beispiel",         "Vorschau",
                                       "Gewählte Farbe"};
  for (const BackgroundType& type : TypeTable()) {
    if (!type.setup) continue;
    TestProgram t;
    TMainForm& f = t.form;
    const bool create = type.category == TypeCategory::Create;
    f.ComboBoxKat.UserSetText(create ? "Erstellen eines Bildes" : "Bearbeiten des Bildes");
    (create ? f.ComboBoxM1 : f.ComboBoxM2).UserSetText(type.name);
    ASSERT_EQ(f.CurrentType, type.index);
    EXPECT_EQ(f.GroupBoxVorschau.Caption(), kModeCaptions[type.previewMode]) << type.name;
    struct Slider {
      ScrollBar& bar;
      Label& value;
      ValueLabel rule;
    } sliders[] = {{f.ScrollBar1M1, f.LabelScroll1bM1, type.labels.create1},
                   {f.ScrollBar2M1, f.LabelScroll2bM1, type.labels.create2},
                   {f.ScrollBar1M2, f.LabelScroll1bM2, type.labels.modify1},
                   {f.ScrollBar2M2, f.LabelScroll2bM2, type.labels.modify2},
                   {f.ScrollBar3, f.LabelScroll3b, type.labels.modify3}};
    for (const Slider& s : sliders) {
      // Shown: the slider, its group and its panel.
      if (!s.bar.Visible() || !s.bar.Parent()->Visible() || !s.bar.Parent()->Parent()->Visible()) continue;
      ASSERT_NE(s.rule, nullptr) << type.name << ", " << s.bar.Name();
      EXPECT_EQ(s.value.Caption(), s.rule(s.bar.Position())) << type.name << ", " << s.bar.Name();
      s.bar.SetPosition(s.bar.Position() == 63 ? 64 : 63);
      EXPECT_EQ(s.value.Caption(), s.rule(s.bar.Position())) << type.name << ", " << s.bar.Name();
    }
  }
}
