#include <gtest/gtest.h>

#include "document/MDIChild.h"
#include "document/UndoHistory.h"

namespace {

// A document of w x h whose pixels all have this colour.
void Fill(TMDIChild& d, int32_t w, int32_t h, Colour c) {
  d.NewBlankPicture(w, h);
  d.Image1.picture.Fill(c);
  d.MakeWorkingCopy();
  d.FitClientToPicture();
}

// A modifier on the document as the main window runs one: state before, change, step.
void Step(UndoHistory& history, TMDIChild& d, const std::string& name, Colour c) {
  DocumentState before = UndoHistory::Capture(d);
  d.Image1.picture.Fill(c);
  history.Push(d, name, std::move(before));
}

}  // namespace

TEST(UndoHistory, AStepThatChangedTheSizeRestoresPicturesAndClientSize) {
  UndoHistory history;
  TMDIChild d;
  Fill(d, 30, 20, RGBColour(1, 2, 3));
  d.Image2.picture.SetPixel(0, 0, kBlack);  // the working picture differs from the visible one
  const DocumentState before = UndoHistory::Capture(d);
  // A modifier that doubles the picture, as fourfold tiling does.
  DocumentState step = UndoHistory::Capture(d);
  d.NewBlankPicture(60, 40);
  d.FitClientToPicture();
  history.Push(d, "Vierfach-Bindung", std::move(step));
  const DocumentState after = UndoHistory::Capture(d);

  ASSERT_TRUE(history.Undo(d));
  EXPECT_TRUE(UndoHistory::Same(d, before));
  EXPECT_EQ(d.Image1.Place().width, 30);
  EXPECT_EQ(d.Image2.Place().height, 20);
  EXPECT_EQ(*history.RedoName(d), "Vierfach-Bindung");
  EXPECT_EQ(history.UndoName(d), nullptr);
  ASSERT_TRUE(history.Redo(d));
  EXPECT_TRUE(UndoHistory::Same(d, after));
  EXPECT_EQ(d.clientWidth, 60);
  EXPECT_EQ(history.Bytes(), before.Bytes());
  EXPECT_FALSE(history.Redo(d));
}

TEST(UndoHistory, TheOldestStepsOfAnyDocumentGoFirst) {
  const std::size_t state = 2 * 10 * 10 * 3;  // both pictures of a 10 x 10 document
  UndoHistory history(3 * state);
  TMDIChild a, b;
  Fill(a, 10, 10, kWhite);
  Fill(b, 10, 10, kWhite);
  Step(history, a, "a1", 1);
  Step(history, b, "b1", 2);
  Step(history, a, "a2", 3);
  EXPECT_EQ(history.Bytes(), 3 * state);
  Step(history, b, "b2", 4);  // a1 goes
  EXPECT_EQ(history.Bytes(), 3 * state);
  ASSERT_TRUE(history.Undo(a));
  EXPECT_EQ(a.Image1.picture.Pixel(0, 0), 1u);
  EXPECT_FALSE(history.Undo(a));
  ASSERT_TRUE(history.Undo(b) && history.Undo(b));
  EXPECT_EQ(b.Image1.picture.Pixel(0, 0), kWhite);

  // Redo steps count as well; a new step in a document drops that document's redo steps.
  Step(history, a, "a3", 5);
  EXPECT_EQ(history.RedoName(a), nullptr);
  EXPECT_EQ(*history.RedoName(b), "b1");
  EXPECT_EQ(history.Bytes(), 3 * state);
  // A smaller limit drops the oldest step that can go: b2, the redo step farthest from
  // b's present, before b1, and both before a3.
  history.SetLimit(2 * state);
  EXPECT_EQ(*history.UndoName(a), "a3");
  EXPECT_EQ(*history.RedoName(b), "b1");
  history.SetLimit(state);
  EXPECT_EQ(*history.UndoName(a), "a3");
  EXPECT_EQ(history.RedoName(b), nullptr);
  ASSERT_TRUE(history.Redo(b) == false && history.Undo(a));
  EXPECT_EQ(a.Image1.picture.Pixel(0, 0), 1u);
  history.SetLimit(state - 1);
  EXPECT_EQ(history.RedoName(a), nullptr);
  EXPECT_EQ(history.Bytes(), 0u);
  EXPECT_FALSE(history.Fits(a));
}

TEST(UndoHistory, ForgettingADocumentFreesItsSteps) {
  UndoHistory history;
  TMDIChild a, b;
  Fill(a, 8, 8, kWhite);
  Fill(b, 8, 8, kWhite);
  Step(history, a, "a", 1);
  Step(history, b, "b", 2);
  history.Undo(b);
  history.Forget(b);
  EXPECT_EQ(history.Bytes(), 2 * 8 * 8 * 3u);
  EXPECT_EQ(history.RedoName(b), nullptr);
  EXPECT_EQ(*history.UndoName(a), "a");
}
