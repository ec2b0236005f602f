// The help window: its pages, the type list and the descriptions.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/HelpForm.h"
#include "support/TestProgram.h"

namespace {

// Both references are bound after the UserSession base is built, so program and form already exist
// when they are taken. They are only shorter names: a change through help or main changes the
// program under test itself.
struct HelpFixture : UserSession {
  THelpForm& help = program.HelpForm;
  TMainForm& main = form;
};

TEST_F(HelpFixture, StartsHiddenOnTheTypePageWithItsFixedTexts) {
  EXPECT_FALSE(help.Form.Visible());
  EXPECT_EQ(help.Form.Caption(), "Hilfe");
  EXPECT_EQ(help.PageControl1.PageIndex(), 1);
  const Control* sheets[] = {&help.TabSheet1, &help.TabSheet2, &help.TabSheet3, &help.TabSheet4};
  const char* captions[] = {"Allgemeines", "BG-Typen", "Zufallsgenerator", "Tipps"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sheets[i]->Caption(), captions[i]);
  // The notes on the error texts, then those on the edit, window and file commands.
  ASSERT_EQ(help.RichEdit1.Lines().size(), 61u);
  // The line numbers count from 0 and are fixed here, so a line added to or taken from the help
  // text moves the entries after it and the total of 61.
  EXPECT_EQ(help.RichEdit1.Lines()[31], "Menü Bearbeiten: Rückgängig (Strg+Z) nimmt die letzte ");
  EXPECT_EQ(help.RichEdit1.Lines()[36], "Nahtlos machen... macht aus einem Foto oder Scan ");
  EXPECT_EQ(help.RichEdit1.Lines()[43], "Menü Fenster: Die Kachelansicht zeigt das Bild ");
  EXPECT_EQ(help.RichEdit1.Lines()[5], "(entweder durch das Menü Datei\\Öffnen... oder ");
  EXPECT_EQ(help.RichEdit1.Lines()[7], "");
  EXPECT_EQ(help.RichEdit1.Lines()[29], "Schreibweise überprüfen");
  ASSERT_EQ(help.RichEdit3.Lines().size(), 9u);
  EXPECT_EQ(help.RichEdit3.Lines()[2], "dienen. ");
  ASSERT_EQ(help.RichEdit4.Lines().size(), 18u);
  EXPECT_EQ(help.RichEdit4.Lines()[14], ">>> Kuhfell");
  // One description for each of the 38 types, held at the type's index. An empty text still takes
  // its place, so the entries after it keep matching their types.
  ASSERT_EQ(help.TypeDescriptions.size(), 38u);
  EXPECT_EQ(help.TypeDescriptions[13], "");
  EXPECT_EQ(help.Button1.Caption(), "Aktueller Typ");
}

// Entering the page twice tells a rebuild from an append: a list that only grew would hold 76
// entries, not 38.
TEST_F(HelpFixture, EnteringTheTypePageRebuildsTheSortedListOfAllTypes) {
  help.TabSheet2Enter();
  help.TabSheet2Enter();  // rebuilt, never extended
  const std::vector<std::string>& items = help.ComboBox1.Items();
  ASSERT_EQ(items.size(), 38u);
  // Neighbours must be strictly in order, so a name that came twice would fail here too. Together
  // with the count and the search below, the list is exactly TypeNames in another order.
  for (std::size_t i = 1; i < items.size(); ++i) EXPECT_TRUE(ListOrderLess(items[i - 1], items[i])) << items[i];
  for (const std::string& name : main.TypeNames)
    EXPECT_NE(std::find(items.begin(), items.end(), name), items.end()) << name;
}

TEST_F(HelpFixture, TheListTextShowsTheMatchingDescription) {
  struct Case {
    const char* typed;
    std::vector<std::string> shown;
  };
  // An empty list means that no line is shown because the text names no type. A list with one
  // empty text means that the type was found and its description is empty.
  const Case cases[] = {
      {"Wirbel", {"Das Zentrum eines geöffneten Bildes wird verwirbelt."}},
      {"wirbel", {}},  // names match exactly
      {"Vergolden", {""}},
      {"Benutzerdef. Verändern", {help.TypeDescriptions[37]}},
      {"Julia", {}},
  };
  for (const Case& c : cases) {
    help.ComboBox1.UserSetText(c.typed);
    EXPECT_EQ(help.RichEdit2.Lines(), c.shown) << c.typed;
  }
}

TEST_F(HelpFixture, CurrentTypeButtonShowsTheSelectedTypeOrLeavesThingsAsTheyAre) {
  help.Button1.Click();
  EXPECT_EQ(help.ComboBox1.Text(), "Julia-Menge");
  EXPECT_EQ(help.RichEdit2.Lines(), std::vector<std::string>{help.TypeDescriptions[0]});

  // The help window is put on another type first, so that a button that wrote something despite
  // CurrentType being -1 would be noticed.
  help.ComboBox1.UserSetText("Wirbel");
  main.ComboBoxM1.UserSetText("Juli");  // no type selected now
  ASSERT_EQ(main.CurrentType, -1);
  help.Button1.Click();
  EXPECT_EQ(help.ComboBox1.Text(), "Wirbel");
  EXPECT_EQ(help.RichEdit2.Lines(), std::vector<std::string>{"Das Zentrum eines geöffneten Bildes wird verwirbelt."});
}

TEST_F(HelpFixture, GeneratorDialogHelpOpensTheGeneratorPage) {
  // Page 3 is chosen first, so that page 2 afterwards can only come from the dialog's help button.
  help.PageControl1.SetPageIndex(3);
  program.RndIForm.Button3.Click();
  EXPECT_TRUE(help.Form.Visible());
  EXPECT_EQ(help.PageControl1.PageIndex(), 2);
  main.VMRHilfe1.Click();  // the menu shows it on the page it had
  EXPECT_EQ(help.PageControl1.PageIndex(), 2);
}

}  // namespace
