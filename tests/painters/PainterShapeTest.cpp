// The random painter shape: figure rows wrapped onto picture rows, rows that land on the
// same picture row painted in their order, spans wrapped around the row, the nine shifted
// copies, and the precision picked per pass.
#include "painters/PainterShape.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "filters/FilterTestProgram.h"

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
  Picture serial = Noise(301, 233, 2), parallel = serial;
  SetParallelRowsEnabled(false);
  paint(serial, kParallelFigurePixels);
  SetParallelRowsEnabled(true);
  paint(parallel, kParallelFigurePixels);
  EXPECT_TRUE(serial == parallel);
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

  auto size = [](auto stored) { return sizeof(stored); };
  EXPECT_EQ(WithPrecision(PainterPass::Preview, size), sizeof(Single));
  EXPECT_EQ(WithPrecision(PainterPass::FullSize, size), sizeof(Real));
}
