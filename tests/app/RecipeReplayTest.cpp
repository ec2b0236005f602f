// Every type's picture made in a session with detours (other types tried, previews
// redrawn, a run undone), then replayed in a fresh program from its recipe and from the
// PNG file that carries it: the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "panels/DeclaredControls.h"
#include "platform/NumberText.h"
#include "support/TestProgram.h"

namespace {

std::string Replayed(const std::string& file) { return RunBatch("-f '" + file + "' 'print picture'").first; }

// Gives the type's read controls values drawn from `next`: slider positions, a radio
// button of the group, check boxes, the colour; edits keep their texts but the sizes.
template <class Next>
void Scramble(TestProgram& p, const BackgroundType& type, Next& next) {
  for (PanelControl c : ControlsRead(type)) {
    Control& control = PanelControlOf(p.form, c);
    p.form.UserEvent([&] {
      if (auto* bar = dynamic_cast<ScrollBar*>(&control)) bar->SetPosition(static_cast<int>(next() % 101));
      if (auto* radio = dynamic_cast<RadioButton*>(&control); radio && next() % 3 == 0) radio->Click();
      if (auto* box = dynamic_cast<CheckBox*>(&control); box && next() % 2) box->Click();
    });
    if (c == PanelControl::Button1M3) {
      p.Command({"answer", IntText(next() % 256) + "," + IntText(next() % 256) + "," + IntText(next() % 256)});
      p.Do("click Button1M3");
    }
  }
}

}  // namespace

TEST(RecipeReplay, EveryTypeReplaysFromItsRecipeAndItsPngByteForByte) {
  const TempFolder folder;
  uint64_t x = 0x2545F4914F6CDD1Dull;
  auto next = [&] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
  for (const BackgroundType& type : TypeTable()) {
    SCOPED_TRACE(type.name);
    TestProgram p;
    p.Do("seed " + IntText(20 + next() % 10) + ",5 0," + IntText(next() % 1000) + " 0," + IntText(next() % 1000) +
         " 0," + IntText(next() % 1000));
    for (const char* size : {"EditG1M1", "EditG1M3", "EditG1M4"}) p.Do(std::string("set ") + size + " 24");
    for (const char* size : {"EditG2M1", "EditG2M3", "EditG2M4"}) p.Do(std::string("set ") + size + " 18");
    const bool modifier = type.category == TypeCategory::Modify || type.category == TypeCategory::ColourMatrix;
    // A detour: another type tried with its previews; for a modifier a source picture
    // and a run that is undone again.
    p.Do("type Wolken");
    p.Do("set ScrollBar1M1 " + IntText(next() % 101));
    if (modifier) {
      p.Do("click ButtonOK1");
      p.Do("category \"Bearbeiten des Bildes\"");
      p.Do("type Schlange");
      p.Do("click ButtonOK2");
      p.Do("click MRueckgaengig");
    }
    ChooseType(p.form, type);
    Scramble(p, type, next);
    p.Press(type.category == TypeCategory::Create         ? p.form.ButtonOK1
            : type.category == TypeCategory::Modify       ? p.form.ButtonOK2
            : type.category == TypeCategory::SolidColour  ? p.form.ButtonOK3
            : type.category == TypeCategory::FormulaPicture ? p.form.ButtonOK4
                                                          : p.form.ButtonOK5);
    ASSERT_NE(p.form.ActiveDocument(), nullptr);
    // Previews after the run draw more numbers; the recipe starts from its own states.
    p.Do("set ScrollBar2M2 " + IntText(next() % 101));
    p.out.str("");
    p.Do("print picture");
    const std::string expected = p.out.str();
    const std::string recipe = folder / ("type" + IntText(type.index) + ".rezept");
    const std::string png = folder / ("type" + IntText(type.index) + ".png");
    p.Command({"answer", recipe});
    p.Do("click MRezeptSpeichern");
    p.Command({"save", png});
    EXPECT_EQ(Replayed(recipe), expected);
    EXPECT_EQ(Replayed(png), expected);
  }
}
