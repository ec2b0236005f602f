// The working copy that opening a file or making a picture defers: every type, and the
// undo history, must see what an eagerly made copy would have given them.
#include <stdexcept>
#include <string>
#include <vector>

#include "document/PictureFiles.h"
#include "support/TestProgram.h"

namespace {

// The working picture as the document stands for it, without making a deferred copy.
Picture Working(const TMDIChild& d) {
  return d.deferredCopy.of == DeferredCopy::Of::Nothing ? d.Image2.picture : MadeCopy(d.deferredCopy, d.Image1.picture);
}

// One program whose working copies stay deferred and one that makes them right away, as
// opening and making a picture used to.
struct Twins {
  TestProgram lazy, eager;
  TempFolder folder;
  std::string file = folder / "noise.bmp";
  explicit Twins(const Picture& picture) { EXPECT_TRUE(SavePictureFile(picture, file)); }
  template <class Step>
  void Both(const Step& step) {
    step(lazy);
    step(eager);
  }
  void Open() {
    Both([&](TestProgram& p) { p.Command({"open", file}); });
    eager.form.ActiveDocument()->WorkingPicture();
    ASSERT_EQ(lazy.form.ActiveDocument()->deferredCopy.of, DeferredCopy::Of::Visible);
  }
  void Create(int32_t w, int32_t h) {
    Both([&](TestProgram& p) {
      p.Do("category \"Erstellen eines Bildes\"");
      p.Do("set EditG1M1 " + std::to_string(w));
      p.Do("set EditG2M1 " + std::to_string(h));
      p.Do("click ButtonOK1");
    });
    eager.form.ActiveDocument()->WorkingPicture();
    ASSERT_EQ(lazy.form.ActiveDocument()->deferredCopy.of, DeferredCopy::Of::White);
  }
  // Equal pictures, status and undo history in both programs.
  void ExpectSame(const std::string& what) {
    const TMDIChild& a = *lazy.form.ActiveDocument();
    const TMDIChild& b = *eager.form.ActiveDocument();
    EXPECT_EQ(lazy.form.StatusText(), eager.form.StatusText()) << what;
    EXPECT_TRUE(a.Image1.picture == b.Image1.picture) << what;
    EXPECT_TRUE(Working(a) == Working(b)) << what;
    EXPECT_EQ(a.Image2.Place().width, b.Image2.Place().width) << what;
    EXPECT_EQ(a.Image2.Place().height, b.Image2.Place().height) << what;
    EXPECT_EQ(lazy.form.History.Bytes(), eager.form.History.Bytes()) << what;
    const std::string* undo[2] = {lazy.form.History.UndoName(a), eager.form.History.UndoName(b)};
    EXPECT_EQ(undo[0] ? *undo[0] : "-", undo[1] ? *undo[1] : "-") << what;
  }
};

// Every modifier with its start-up settings, and the colour matrix.
std::vector<const BackgroundType*> Modifiers() {
  std::vector<const BackgroundType*> types;
  for (const BackgroundType& type : TypeTable())
    if (type.category == TypeCategory::Modify || type.category == TypeCategory::ColourMatrix)
      types.push_back(&type);
  return types;
}

const BackgroundType& Named(const std::string& name) {
  for (const BackgroundType& type : TypeTable())
    if (type.name == name) return type;
  throw std::invalid_argument(name);
}

void RunModifier(TestProgram& p, const BackgroundType& type) {
  p.Choose(type);
  p.Do(type.category == TypeCategory::ColourMatrix ? "click ButtonOK5" : "click ButtonOK2");
}

TEST(WorkingCopy, EveryModifierGivesTheBytesOfAnEagerCopy) {
  for (const BackgroundType* type : Modifiers()) {
    for (bool opened : {true, false}) {
      Twins t(Noise(40, 30, 4));
      opened ? t.Open() : t.Create(40, 30);
      t.Both([&](TestProgram& p) { RunModifier(p, *type); });
      t.ExpectSame(std::string(type->name) + (opened ? " on an opened file" : " on a new picture"));
      // Undone, the deferred copy comes back.
      t.Both([](TestProgram& p) { p.Do("click MRueckgaengig"); });
      t.ExpectSame(std::string(type->name) + " undone");
    }
  }
}

TEST(WorkingCopy, TheUndoHistoryKeepsTheStepsOfAnEagerCopy) {
  // Limits near one state of the document (both pictures of 40 x 30) and near a few:
  // a deferred copy counts as much as a made one, so the same steps stay and go.
  const std::size_t state = 2 * 40 * 30 * 3;
  const char* steps[] = {"Verwischen", "Kugeln", "Vierfach-Bindung", "Heller Hintergrund", "Trübung",
                         "Kongruente Umformung"};
  for (std::size_t limit : {state - 1, state, 3 * state - 1, 3 * state, 5 * state + 7, 9 * state}) {
    for (bool opened : {true, false}) {
      Twins t(Noise(40, 30, 9));
      t.Both([&](TestProgram& p) { p.form.History.SetLimit(limit); });
      opened ? t.Open() : t.Create(40, 30);
      const std::string what = std::to_string(limit) + (opened ? " opened" : " new");
      for (const char* step : steps) {
        t.Both([&](TestProgram& p) { RunModifier(p, Named(step)); });
        t.ExpectSame(what + " after " + step);
      }
      for (int undo = 0; undo < 7; ++undo) {
        t.Both([](TestProgram& p) { p.Do("click MRueckgaengig"); });
        t.ExpectSame(what + " undo " + std::to_string(undo));
      }
      for (int redo = 0; redo < 7; ++redo) {
        t.Both([](TestProgram& p) { p.Do("click MWiederholen"); });
        t.ExpectSame(what + " redo " + std::to_string(redo));
      }
    }
  }
}

TEST(WorkingCopy, ADeferredCopyIsMadeBeforeTheVisiblePictureChangesInPlace) {
  TMDIChild d;
  d.Image1.picture = Noise(5, 4, 1);
  d.DeferWorkingCopy();
  const Picture before = d.Image1.picture;
  d.ResizePicture(7, 2);
  EXPECT_EQ(d.deferredCopy.of, DeferredCopy::Of::Nothing);
  EXPECT_TRUE(d.Image2.picture == before);
  // A white one does not depend on the visible picture and stays deferred.
  TMDIChild blank;
  blank.NewBlankPicture(3, 2);
  blank.ResizePicture(9, 9);
  EXPECT_EQ(blank.deferredCopy.of, DeferredCopy::Of::White);
  EXPECT_TRUE(blank.WorkingPicture() == Picture(3, 2));
}

}  // namespace
