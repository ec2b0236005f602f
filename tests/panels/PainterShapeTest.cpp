// The random painter shape: figure rows wrapped onto picture rows, rows that land on the
// same picture row painted in their order, spans wrapped around the row, the nine shifted
// copies, and the precision picked per pass.
#include "panels/PainterShape.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "panels/PainterPass.h"
#include "support/TestProgram.h"

TEST(PainterShape, FigureRowsLandOnWrappedPictureRowsInTheirOrder) {
  // A figure taller than the picture: rows -5..12 on a picture 5 rows high (row -5 is
  // height + i = 0, row 0; a row further up would be no row).
  std::vector<std::vector<int64_t>> seen(5);
  Picture picture(3, 5);
  PaintFigureRows(picture, -5, 12, 0, [&](int64_t i, uint8_t* bytes) {
    const int32_t row = static_cast<int32_t>((bytes - picture.Row(0)) / picture.RowBytes());
    seen[row].push_back(i);
  });
  for (int32_t row = 0; row < 5; ++row) {
    std::vector<int64_t> expected;
    for (int64_t i = -5; i <= 12; ++i)
      if ((i % 5 + 5) % 5 == row) expected.push_back(i);
    EXPECT_EQ(seen[row], expected) << row;
  }
}

// Figures painted by picture row: each picture row gets every figure's rows that land on
// it, figure after figure, each figure's from the top down.
TEST(PainterShape, FiguresPaintedByRowGiveEachRowItsFigureRowsInOrder) {
  const int64_t figures[][2] = {{-4, 11}, {0, 0}, {3, 7}, {-2, 2}};
  for (int64_t pixels : {int64_t{0}, kParallelWork / kFigurePixel}) {
    Picture picture(2, 5);
    std::vector<std::vector<std::pair<int, int64_t>>> seen(5);
    PaintFiguresByRow(picture, pixels, [&](int32_t p, uint8_t* bytes) {
      EXPECT_EQ(bytes, picture.Row(p));
      for (int n = 0; n < 4; ++n)
        ForEachFigureRowOn(p, figures[n][0], figures[n][1], 5, [&](int64_t i) { seen[p].emplace_back(n, i); });
    });
    for (int32_t row = 0; row < 5; ++row) {
      std::vector<std::pair<int, int64_t>> expected;
      for (int n = 0; n < 4; ++n)
        for (int64_t i = figures[n][0]; i <= figures[n][1]; ++i)
          if ((i % 5 + 5) % 5 == row) expected.emplace_back(n, i);
      EXPECT_EQ(seen[row], expected) << row;
    }
  }
}

TEST(PainterShape, AFigureReachingANegativeRemainderEndsThereAfterTheRowsBeforeIt) {
  // height + i is -20 (row 0) for i = -30, then -19: no row of a 10 row picture.
  const FigureRows r = FigureRowsOf(-30, 4, 10);
  EXPECT_EQ(r.last, -30);
  EXPECT_TRUE(r.fails);
  EXPECT_FALSE(FigureRowsOf(-10, 25, 10).fails);  // height + i = 0 at the top: row 0

  Picture picture = GreyPicture(2, 10, 0);
  std::vector<int64_t> painted;
  EXPECT_THROW(PaintFigureRows(picture, -30, 4, 0, [&](int64_t i, uint8_t*) { painted.push_back(i); }), CalcError);
  EXPECT_EQ(painted, std::vector<int64_t>{-30});
}

TEST(PainterShape, LargeFiguresPaintInParallelWithTheBytesOfASerialRun) {
  // Rows that mix with what the earlier rows on the same picture row left.
  auto paint = [](Picture& picture, int64_t pixels) {
    const int32_t width = picture.Width();
    PaintFigureRows(picture, -150, 410, pixels, [&](int64_t i, uint8_t* bytes) {
      ForEachSpanColumn(bytes, width, -i / 3 - 5, i / 2 + 400, [&](int64_t j, uint8_t* px) {
        for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(px[c] * 3 + i + j * c);
      });
    });
  };
  ExpectSameOnOneAndManyThreads([&] {
    Picture picture = Noise(301, 233, 2);
    paint(picture, kParallelWork / kFigurePixel);
    return picture;
  });
}

TEST(PainterShape, SpansWrapAroundTheRowAlsoFurtherLeftThanTheRowIsWide) {
  Picture picture(5, 1);
  std::vector<int> columns;
  ForEachSpanColumn(picture.Row(0), 5, -12, 6, [&](int64_t, uint8_t* px) {
    columns.push_back(static_cast<int>((px - picture.Row(0)) / 3));
  });
  const std::vector<int> expected = {3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1};
  EXPECT_EQ(columns, expected);
}

TEST(PainterShape, NineShiftedCopiesAndThePrecisionOfThePass) {
  std::vector<std::pair<int, int>> shifts;
  ForEachTileShift([&](int i, int j) { shifts.emplace_back(i, j); });
  const std::vector<std::pair<int, int>> expected = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0},
                                                     {0, 1},   {1, -1}, {1, 0},  {1, 1}};
  EXPECT_EQ(shifts, expected);

  auto size = []<class Stored, PainterPass>() { return sizeof(Stored); };
  EXPECT_EQ(WithPrecision(PainterPass::Preview, size), sizeof(Single));
  EXPECT_EQ(WithPrecision(PainterPass::FullSize, size), sizeof(Real));
}

namespace {

// A shape whose pixels mix with what is there, on rows of its own: row i lands on
// picture row (3 i + shift) mod height, so rows collide in an order of their own, and
// its spans reach far beyond the picture's width.
struct MixingShape {
  int32_t width, height, shift;
  int64_t first, last;
  struct Row {
    int64_t i, first, last;
  };
  int64_t PictureRow(int64_t i) const { return WrapIndex(3 * i + shift, height); }
  Row RowOf(int64_t i) const { return {i, -i / 2 - 7, i + 300}; }
  void Paint(uint8_t* bytes, const Row& r, int64_t from, int64_t to) const {
    ForWrappedRuns(from, to, width, [&](int64_t c, int64_t n, int32_t x) {
      for (int64_t j = c; j < c + n; ++j, ++x)
        for (int k = 0; k < 3; ++k) bytes[3 * x + k] = static_cast<uint8_t>(bytes[3 * x + k] * 5 + r.i + j * k + shift);
    });
  }
};

}  // namespace

TEST(PainterShape, ABatchPaintsEveryPictureRowsShapesInTheirOrderAsAPlainPass) {
  const Picture start = Noise(97, 41, 3);
  // The plain pass: shape after shape, row after row, column after column.
  Picture expected = start;
  const MixingShape shapes[] = {{97, 41, 0, -20, 90}, {97, 41, 5, 3, 200}, {97, 41, 11, -60, -2}};
  for (const MixingShape& s : shapes)
    for (int64_t i = s.first; i <= s.last; ++i) {
      const auto r = s.RowOf(i);
      uint8_t* bytes = expected.Row(static_cast<int32_t>(s.PictureRow(i)));
      for (int64_t j = r.first; j <= r.last; ++j) {
        const int64_t x = WrapIndex(j, 97);
        for (int k = 0; k < 3; ++k) bytes[3 * x + k] = static_cast<uint8_t>(bytes[3 * x + k] * 5 + i + j * k + s.shift);
      }
    }
  for (const int64_t pixels : {int64_t{0}, kParallelWork / kFigurePixel}) {  // shape after shape; all rows in parallel
    for (bool parallel : {true, false}) {
      FixedThreads threads(parallel ? kTestThreads : 1);
      Picture picture = start;
      ShapeBatch<MixingShape> batch(picture, 97, 41);
      for (const MixingShape& s : shapes) EXPECT_TRUE(batch.Add(s, ShapeOverlap::InOrder, pixels));
      batch.Paint();
      EXPECT_TRUE(picture == expected) << pixels << " " << parallel;
    }
  }
}
