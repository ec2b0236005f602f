// Hostile values typed into the edits the panels show: each gives its clear status, never
// a crash, a hang, or "Fertig" over a picture made from a text that is no number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/Program.h"
#include "random/RndIForm.h"
#include "support/TestProgram.h"

namespace {

const std::string kMegabyteOfDigits(1 << 20, '7');

// Texts that no setting may take for a number: the number grammar of the formulas reads
// some of them, the settings do not.
const std::vector<std::string> kNoNumbers = {"", "abc", "1,2,3", ",", "-,", "1E", "1E+", "1E-", "1.5",
                                             "1E400", "-1E400", kMegabyteOfDigits};

class HostileSettings : public UserSession {
 protected:
  Edit& EditNamed(const std::string& name) { return dynamic_cast<Edit&>(*form.FindControl(name)); }
  // The edit and every group around it are visible.
  bool Shown(const std::string& name) {
    for (const Control* c = form.FindControl(name); c; c = c->Parent())
      if (!c->Visible()) return false;
    return true;
  }
  std::string StatusAfter(const std::string& edit, const std::string& value, const std::string& ok) {
    runner.Run({"set", edit, value});  // the preview's failure is the typing's status
    Do("click " + ok);
    return form.StatusText();
  }
};

}  // namespace

TEST_F(HostileSettings, RealsOfTheCreatePanelFailOnTextsThatAreNoNumbers) {
  for (const char* type : {"Julia-Menge", "Berge und Täler"}) {
    Do(std::string("type \"") + type + "\"");
    Do("set EditG1M1 20");
    Do("set EditG2M1 10");
    for (const char* edit : {"EditW1M1", "EditW2M1", "EditX1M1", "EditY2M1"}) {
      if (!Shown(edit)) continue;
      const std::string good = EditNamed(edit).Text();
      for (const std::string& text : kNoNumbers)
        EXPECT_NE(StatusAfter(edit, text, "ButtonOK1"), "Fertig") << type << ", " << edit << " = " << text.substr(0, 20);
      EXPECT_EQ(StatusAfter(edit, good, "ButtonOK1"), "Fertig") << type << ", " << edit;
    }
  }
}

TEST_F(HostileSettings, SizesBeyondTheLimitsAreRefusedBeforeAnyWindow) {
  struct Panel {
    const char *category, *width, *height, *ok;
  } panels[] = {{"Erstellen eines Bildes", "EditG1M1", "EditG2M1", "ButtonOK1"},
                {"Benutzerdef. Erstellen", "EditG1M4", "EditG2M4", "ButtonOK4"}};
  std::vector<std::string> sizes = kNoNumbers;
  for (const char* s : {"2", "-5", "32768", "1E9", "1E-400"}) sizes.push_back(s);
  for (const Panel& p : panels) {
    Do(std::string("category \"") + p.category + "\"");
    Do(std::string("set ") + p.height + " 3");
    for (const std::string& size : sizes) {
      const std::size_t documents = form.Documents().size();
      EXPECT_EQ(StatusAfter(p.width, size, p.ok), "Fehler #2: Unzulässige Größe") << p.width << " = " << size.substr(0, 20);
      EXPECT_EQ(form.Documents().size(), documents) << p.width << " = " << size.substr(0, 20);
    }
    // At the limits: one side of 32767 pixels, and 2^28 pixels in all refused beyond.
    EXPECT_EQ(StatusAfter(p.width, "32767", p.ok), "Fertig") << p.category;
    Do(std::string("set ") + p.height + " 16385");
    EXPECT_EQ(StatusAfter(p.width, "16385", p.ok), "Fehler #2: Unzulässige Größe") << p.category;
  }
}

TEST_F(HostileSettings, ColourMatrixFieldsFailOnTextsThatAreNoNumbers) {
  Do("set EditG1M1 4");
  Do("set EditG2M1 3");
  Do("click ButtonOK1");
  Do("category \"Benutzerdef. Verändern\"");
  for (const char* edit : {"EditA11", "EditA23", "EditV1M5"}) {
    const std::string good = EditNamed(edit).Text();
    for (const std::string& text : kNoNumbers)
      EXPECT_NE(StatusAfter(edit, text, "ButtonOK5"), "Fertig") << edit << " = " << text.substr(0, 20);
    EXPECT_EQ(StatusAfter(edit, good, "ButtonOK5"), "Fertig") << edit;
  }
}

TEST_F(HostileSettings, HugeFormulasAndSeedsEndWithAStatus) {
  Do("category \"Benutzerdef. Erstellen\"");
  Do("set EditG1M4 4");
  Do("set EditG2M4 3");
  for (const std::string& text : kNoNumbers) {
    for (const char* edit : {"EditF1", "EditF4"}) {
      runner.Run({"set", edit, text});
      Do("check CheckBox1M4");
      Do("click ButtonOK4");
      EXPECT_FALSE(form.StatusText().empty()) << edit << " = " << text.substr(0, 20);
    }
  }
  TRndIForm& dialog = runner.program().RndIForm;
  for (const std::string& text : kNoNumbers) {
    dialog.StatusBar.SetCaption("");
    runner.Run({"seed", text, "0", "0", "0"});
    EXPECT_EQ(dialog.StatusBar.Caption(), "Fehler #4: Unzulässige Initialisierungsgröße") << text.substr(0, 20);
  }
}
