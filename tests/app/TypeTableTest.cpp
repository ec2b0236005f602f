#include "app/TypeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/MainForm.h"
#include "support/TestProgram.h"

namespace {
bool Listed(const ComboBox& list, const std::string& name) {
  const std::vector<std::string>& items = list.Items();
  return std::find(items.begin(), items.end(), name) != items.end();
}
}  // namespace

// Every row: its place, a name of its own, a preview mode the strip knows, the routines
// its argument rule calls for, and the list of its category.
TEST(TypeTable, EveryRowIsWholeAndListedUnderItsCategory) {
  TestProgram t;
  std::set<std::string> names;
  int listed[2] = {0, 0};
  for (int i = 0; i < static_cast<int>(TypeTable().size()); ++i) {
    const BackgroundType& type = TypeTable()[i];
    EXPECT_EQ(type.index, i);
    EXPECT_TRUE(names.insert(type.name).second) << "two rows named " << type.name;
    EXPECT_LE(static_cast<unsigned>(type.previewMode), 6u) << type.name;
    EXPECT_FALSE(type.render && type.renderWith) << type.name << ": one full-size routine";
    EXPECT_TRUE(type.render || type.renderWith) << type.name;
    EXPECT_EQ(type.renderWith != nullptr, type.argument != PanelControl::None) << type.name;
    if (type.preview) {
      EXPECT_TRUE(!type.controls.empty() || type.connect) << type.name << ": a preview needs its panel";
    }
    switch (type.category) {
      case TypeCategory::Create:
        EXPECT_TRUE(Listed(t.form.ComboBoxM1, type.name)) << type.name;
        ++listed[0];
        break;
      case TypeCategory::Modify:
        EXPECT_TRUE(Listed(t.form.ComboBoxM2, type.name)) << type.name;
        ++listed[1];
        break;
      default:  // a panel of its own, chosen by its category
        EXPECT_NE(type.connect, nullptr) << type.name;
        EXPECT_EQ(type.name, std::string(CategoryName(type.category)));
    }
  }
  EXPECT_EQ(t.form.ComboBoxM1.Items().size(), static_cast<std::size_t>(listed[0]));
  EXPECT_EQ(t.form.ComboBoxM2.Items().size(), static_cast<std::size_t>(listed[1]));
}

// The argument of every type from the modify panel's scroll bars, by its rule.
TEST(TypeTable, ArgumentsFromTheModifyScrollBars) {
  TestProgram t;
  TMainForm& f = t.form;
  struct Row {
    int p1, p2;
    double swirl, haze, oneMinus;
  } rows[] = {{0, 0, -2, 0, 1}, {50, 100, 0, 1, 0}, {51, 25, 0.04, 0.25, 0.75}, {100, 1, 2, 0.01, 0.99}};
  for (const Row& r : rows) {
    f.ScrollBar1M2.SetPosition(r.p1);
    f.ScrollBar2M2.SetPosition(r.p2);
    for (const BackgroundType& type : TypeTable()) {
      const std::string name = type.name;
      const double expected = name == "Wirbel"                                              ? r.swirl
                              : name == "Trübung"                                           ? r.haze
                              : name == "Dunkler Hintergrund" || name == "Heller Hintergrund" ? r.oneMinus
                                                                                             : 0;
      EXPECT_EQ(TypeArgument(type, f), expected) << type.name << " at " << r.p1 << ", " << r.p2;
    }
  }
}

// What a type's settings routine writes into the value labels of the sliders it shows is
// what their change handlers write. (The preview mode of every row:
// MainForm.EveryTypeSetsThePreviewModeOfItsRow.)
TEST(TypeTable, SettingsShowTheValueLabelsOfTheRow) {
  for (const BackgroundType& type : TypeTable()) {
    if (!HasTypeList(type.category)) continue;
    TestProgram t;
    TMainForm& f = t.form;
    ChooseType(f, type);
    ASSERT_EQ(f.CurrentType, type.index);
    struct Slider {
      ScrollBar& bar;
      Label& value;
      PanelControl control;
    } sliders[] = {{f.ScrollBar1M1, f.LabelScroll1bM1, PanelControl::ScrollBar1M1},
                   {f.ScrollBar2M1, f.LabelScroll2bM1, PanelControl::ScrollBar2M1},
                   {f.ScrollBar1M2, f.LabelScroll1bM2, PanelControl::ScrollBar1M2},
                   {f.ScrollBar2M2, f.LabelScroll2bM2, PanelControl::ScrollBar2M2},
                   {f.ScrollBar3, f.LabelScroll3b, PanelControl::ScrollBar3}};
    for (const Slider& s : sliders) {
      // Shown: the slider, its group and its panel.
      if (!s.bar.Visible() || !s.bar.Parent()->Visible() || !s.bar.Parent()->Parent()->Visible()) continue;
      const DeclaredControl* row = FindDeclared(type.controls, s.control);
      ASSERT_TRUE(row && row->label != LabelRule::Unchanged) << type.name << ", " << s.bar.Name();
      EXPECT_EQ(s.value.Caption(), ValueLabelText(*row, s.bar.Position())) << type.name << ", " << s.bar.Name();
      s.bar.SetPosition(s.bar.Position() == 63 ? 64 : 63);
      EXPECT_EQ(s.value.Caption(), ValueLabelText(*row, s.bar.Position())) << type.name << ", " << s.bar.Name();
    }
  }
}

// The controls a type's run reads are on its panel for the user to see, and the batch
// commands of their values give a fresh program the same values.
TEST(TypeTable, TheValuesOfTheControlsReadCarryOverAsCommands) {
  for (const BackgroundType& type : TypeTable()) {
    TestProgram a, b;
    a.Choose(type);
    b.Choose(type);
    const std::vector<PanelControl> read = ControlsRead(type);
    EXPECT_FALSE(read.empty() && type.category != TypeCategory::Modify) << type.name;
    for (PanelControl c : read) {
      Control& control = PanelControlOf(a.form, c);
      EXPECT_EQ(control.Name(), PanelControlName(c));
      for (const Control* shown = &control; shown; shown = shown->Parent()) {
        EXPECT_TRUE(shown->Visible()) << type.name << ": " << shown->Name() << " of " << control.Name();
      }
      // A value other than the one it starts with.
      a.form.UserEvent([&] {
        if (auto* edit = dynamic_cast<Edit*>(&control)) edit->SetText(edit->Text() + "1");
        if (auto* bar = dynamic_cast<ScrollBar*>(&control)) bar->SetPosition((bar->Position() + 37) % 101);
        if (auto* radio = dynamic_cast<RadioButton*>(&control)) radio->Click();
        if (auto* box = dynamic_cast<CheckBox*>(&control)) box->Click();
      });
      if (c == PanelControl::Button1M3) {
        a.dialogs.answers.push_back("12,34,56");
        a.form.UserEvent([&] { a.form.Button1M3.Click(); });
      }
    }
    for (PanelControl c : read)
      for (const std::vector<std::string>& command : ValueCommands(a.form, c)) b.Command(command);
    for (PanelControl c : read) {
      EXPECT_EQ(ValueCommands(b.form, c), ValueCommands(a.form, c)) << type.name << ": " << PanelControlName(c);
    }
    EXPECT_EQ(b.form.CurrentType, type.index);
  }
}
