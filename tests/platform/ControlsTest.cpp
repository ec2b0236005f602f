/*
 * Fixes when the controls run their handlers, which the panels' logic depends on. A setter
 * compares the new state with the old one and calls the handler directly, before it returns, so
 * handlers nest instead of queueing. OnChange and OnClick report changes of value, while
 * OnViewUpdate also reports changes of appearance. Parents matter twice: they form the groups of
 * radio buttons and supply missing hints.
 */
#include "platform/Controls.h"

#include <gtest/gtest.h>

TEST(Controls, EditFiresOnlyOnRealChange) {
  Edit edit("Edit", nullptr);
  int fired = 0;
  edit.OnChange = [&] { ++fired; };
  edit.SetText("a");
  edit.SetText("a");
  // Fires since the text differs; the repeated "a" before it did not.
  edit.SetText("b");
  EXPECT_EQ(fired, 2);
}

TEST(Controls, ScrollBarClampsAndFiresOnChange) {
  ScrollBar bar("Bar", nullptr);
  int fired = 0;
  bar.OnChange = [&] { ++fired; };
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  // Clamping comes before the comparison: 150 was stored as 100, so this call changes nothing and
  // the count stays at 1.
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
  // Unchecks A without running its handler, so firedA stays at 1.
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
  // The second click already unchecked the box, so setting the same state again is silent.
  box.SetChecked(false);
  EXPECT_EQ(fired, 2);
}

TEST(Controls, ComboBoxFiresOnlyForTheUser) {
  ComboBox box("Box", nullptr);
  int fired = 0;
  box.OnChange = [&] { ++fired; };
  // Unlike Edit, a combo box stays silent when code sets its text; a handler that must react to
  // code needs UserSetText or a call of its own.
  box.SetText("x");
  box.AddItem("y");
  EXPECT_EQ(fired, 0);
  box.UserSetText("y");
  EXPECT_EQ(fired, 1);
}

TEST(Controls, SortedListOrdersGermanNames) {
  ComboBox box("Box", nullptr);
  box.SetSorted(true);
  // Plain byte order would put "abc" last, since lower-case letters follow the capitals; the list
  // ignores case.
  for (const char* name : {"Wolken", "Berge und Täler", "Birnen-Menge", "Benutzerdef. Erstellen", "abc"})
    box.AddItem(name);
  std::vector<std::string> expected{"abc", "Benutzerdef. Erstellen", "Berge und Täler", "Birnen-Menge", "Wolken"};
  EXPECT_EQ(box.Items(), expected);
}

TEST(Controls, UmlautsSortAsTheirBaseLetterAndDecideOnlyTies) {
  ComboBox box("Box", nullptr);
  box.SetSorted(true);
  for (const char* name : {"Täler", "Taler", "Tazz", "Taaaa", "Trübung", "Tropfen", "Regelmäßige", "Regelmast"})
    box.AddItem(name);
  // "Täler" and "Taler" tie on base letters, and the plain one goes first. Reading ä as "ae" would
  // put "Täler" before "Taler", and UTF-8 byte order would put it after "Tazz".
  std::vector<std::string> expected{"Regelmäßige", "Regelmast", "Taaaa", "Taler", "Täler", "Tazz", "Tropfen", "Trübung"};
  EXPECT_EQ(box.Items(), expected);
}

TEST(Controls, ChangeEventsRunInsideTheSetterInOrder) {
  // A handler sees the new value, and a change it makes runs its own handler at once,
  // before the outer setter returns: nothing is queued or coalesced.
  Edit first("First", nullptr), second("Second", nullptr);
  ScrollBar bar("Bar", nullptr);
  std::vector<std::string> log;
  first.OnChange = [&] {
    log.push_back("first=" + first.Text());
    second.SetText(first.Text() + "!");
    bar.SetPosition(static_cast<int>(first.Text().size()));
    log.push_back("first done");
  };
  second.OnChange = [&] { log.push_back("second=" + second.Text()); };
  bar.OnChange = [&] { log.push_back("bar=" + std::to_string(bar.Position())); };
  first.SetText("ab");
  first.SetText("cd");  // same length: the bar does not move, so it stays quiet
  // Both inner entries stand between "first=ab" and "first done", which shows that the nested
  // handlers ended before the outer one went on.
  std::vector<std::string> expected{"first=ab", "second=ab!", "bar=2", "first done",
                                    "first=cd", "second=cd!", "first done"};
  EXPECT_EQ(log, expected);
}

TEST(Controls, RadioGroupsAreTheirParents) {
  Control left("Left", nullptr), right("Right", nullptr);
  RadioButton a("A", &left), b("B", &left), c("C", &right);
  int fired = 0;
  for (RadioButton* r : {&a, &b, &c}) r->OnClick = [&] { ++fired; };
  a.Click();
  c.Click();
  EXPECT_TRUE(a.Checked());  // another group's button leaves this one alone
  EXPECT_TRUE(c.Checked());
  a.SetChecked(false);  // unchecking from code runs nothing
  EXPECT_FALSE(a.Checked());
  // The two clicks account for both calls; unchecking A added none.
  EXPECT_EQ(fired, 2);
}

TEST(Controls, CaptionsVisibilityAndHintsRunNoChangeEventsButReachTheView) {
  Control panel("Panel", nullptr);
  Edit edit("Edit", &panel);
  int changes = 0, views = 0;
  edit.OnChange = [&] { ++changes; };
  edit.OnViewUpdate = [&](Control&) { ++views; };
  edit.SetCaption("c");
  edit.SetVisible(false);
  edit.SetEnabled(false);
  edit.SetText("t");
  EXPECT_EQ(changes, 1);
  // One view update each for caption, visibility, enabled state and text, so a text change reports
  // to both handlers.
  EXPECT_EQ(views, 4);
  // Visible is the control's own flag, whatever its parent shows.
  edit.SetVisible(true);
  panel.SetVisible(false);
  EXPECT_TRUE(edit.Visible());
}

TEST(Controls, HintFallsBackToNearestEnclosingControl) {
  Control panel("Panel", nullptr), group("Group", &panel);
  Edit edit("Edit", &group);
  panel.SetHint("outer");
  // The group has no hint yet, so the search goes on past it to the panel.
  EXPECT_EQ(edit.EffectiveHint(), "outer");
  group.SetHint("inner");
  EXPECT_EQ(edit.EffectiveHint(), "inner");
  edit.SetHint("own");
  EXPECT_EQ(edit.EffectiveHint(), "own");
}
