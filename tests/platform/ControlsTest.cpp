#include "platform/Controls.h"

#include <gtest/gtest.h>

TEST(Controls, EditFiresOnlyOnRealChange) {
  Edit edit("Edit", nullptr);
  int fired = 0;
  edit.OnChange = [&] { ++fired; };
  edit.SetText("a");
  edit.SetText("a");
  edit.SetText("b");
  EXPECT_EQ(fired, 2);
}

TEST(Controls, ScrollBarClampsAndFiresOnChange) {
  ScrollBar bar("Bar", nullptr);
  int fired = 0;
  bar.OnChange = [&] { ++fired; };
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetPosition(100);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(fired, 2);
}

TEST(Controls, RadioButtonsUncheckSiblingsAndOnlyTheNewOneFires) {
  Control group("Group", nullptr);
  RadioButton a("A", &group), b("B", &group);
  int firedA = 0, firedB = 0;
  a.OnClick = [&] { ++firedA; };
  b.OnClick = [&] { ++firedB; };
  a.Click();
  b.Click();
  b.Click();  // already checked: nothing
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  EXPECT_EQ(firedA, 1);
  EXPECT_EQ(firedB, 1);
}

TEST(Controls, CheckBoxFiresOnCheckAndUncheck) {
  CheckBox box("Box", nullptr);
  int fired = 0;
  box.OnClick = [&] { ++fired; };
  box.Click();
  box.Click();
  box.SetChecked(false);
  EXPECT_EQ(fired, 2);
}

TEST(Controls, ComboBoxFiresOnlyForTheUser) {
  ComboBox box("Box", nullptr);
  int fired = 0;
  box.OnChange = [&] { ++fired; };
  box.SetText("x");
  box.AddItem("y");
  EXPECT_EQ(fired, 0);
  box.UserSetText("y");
  EXPECT_EQ(fired, 1);
}

TEST(Controls, SortedListOrdersGermanNames) {
  ComboBox box("Box", nullptr);
  box.SetSorted(true);
  for (const char* name : {"Wolken", "Berge und Täler", "Birnen-Menge", "Benutzerdef. Erstellen", "abc"})
    box.AddItem(name);
  std::vector<std::string> expected{"abc", "Benutzerdef. Erstellen", "Berge und Täler", "Birnen-Menge", "Wolken"};
  EXPECT_EQ(box.Items(), expected);
}

TEST(Controls, HintFallsBackToNearestEnclosingControl) {
  Control panel("Panel", nullptr), group("Group", &panel);
  Edit edit("Edit", &group);
  panel.SetHint("outer");
  EXPECT_EQ(edit.EffectiveHint(), "outer");
  group.SetHint("inner");
  EXPECT_EQ(edit.EffectiveHint(), "inner");
  edit.SetHint("own");
  EXPECT_EQ(edit.EffectiveHint(), "own");
}
