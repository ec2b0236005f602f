#include "formula/FormulaPicture.h"

#include <vector>

#include "document/MDIChild.h"
#include "document/OrderedRows.h"
#include "formula/CompiledFormula.h"
#include "panels/Panels.h"
#include "platform/ParallelRows.h"

namespace {

struct PixelFormulas {
  PixelFormulas(const FormulaSet& set)
      : s(set.s, false, false),
        t(set.t, false, false),
        channels{{set.blue, set.useS, set.useT}, {set.green, set.useS, set.useT}, {set.red, set.useS, set.useT}} {
    // S and T are computed only where a colour formula can see them.
    for (const CompiledFormula& c : channels) {
      needS = needS || (set.useS && c.Uses('S'));
      needT = needT || (set.useT && c.Uses('T'));
      cachedFunctions += c.CachedFunctions();
    }
    if (needS) cachedFunctions += s.CachedFunctions();
    if (needT) cachedFunctions += t.CachedFunctions();
  }
  CompiledFormula s, t;
  CompiledFormula channels[3];  // in stored order: blue, green, red
  bool needS = false, needT = false;
  int cachedFunctions = 0;  // per pixel
};

// The stored byte of a channel value; false when its integer part is beyond int32.
inline bool ChannelByte(Real v, uint8_t& byte) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  byte = static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(v)));
  return true;
}

// What one thread keeps between rows.
struct RowWork {
  FormulaScratch scratch;
  std::vector<Real> rowParts[5];  // of the three channels, S and T
  std::vector<Real> helpers[2];   // the values of S and T for every pixel of the row
  std::vector<Real> slots[2];     // and as the colour formulas read them
  std::vector<uint8_t> valid[2];
  std::vector<Real> channels[3];

  void Fit(std::size_t width, int cachedFunctions) {
    for (int h = 0; h < 2; ++h) {
      helpers[h].resize(width);
      slots[h].resize(width);
      valid[h].resize(width);
    }
    for (std::vector<Real>& c : channels) c.resize(width);
    // The function values of a whole row stay for the next one.
    scratch.functions.Fit(width * static_cast<std::size_t>(cachedFunctions));
  }
};

// A formula's values for the pixels of a row (0 where undefined): over the whole row at
// once, or pixel by pixel where the formula rewrites its text.
void EvaluateRow(const CompiledFormula& formula, int32_t width, const CompiledFormula::RowSlots& slots,
                 const std::vector<Real>& rowParts, CompiledFormula::Final final, RowWork& work, Real* out) {
  if (!formula.RewritesText()) {
    formula.EvaluateRow(slots, width, rowParts, work.scratch.functions, final, out);
    return;
  }
  Variables values;
  values.y = slots.y;
  for (int32_t x = 0; x < width; ++x) {
    values.x = x;
    values.s = work.helpers[0][static_cast<std::size_t>(x)];
    values.t = work.helpers[1][static_cast<std::size_t>(x)];
    out[x] = formula.Evaluate(values, SlotValues{}, rowParts, work.scratch).value;
  }
}

// Fills one row; false at the first channel that fails, with the bytes before it written.
bool FillRow(uint8_t* row, int32_t width, int32_t y, const PixelFormulas& f, RowWork& work) {
  using Final = CompiledFormula::Final;
  work.Fit(static_cast<std::size_t>(width), f.cachedFunctions);
  f.s.PrepareRow(y, work.rowParts[3]);
  f.t.PrepareRow(y, work.rowParts[4]);
  for (int c = 0; c < 3; ++c) f.channels[c].PrepareRow(y, work.rowParts[c]);
  const CompiledFormula* helpers[2] = {&f.s, &f.t};
  const bool need[2] = {f.needS, f.needT};
  for (int h = 0; h < 2; ++h) {
    if (!need[h]) continue;
    EvaluateRow(*helpers[h], width, {0, y}, work.rowParts[3 + h], Final::Value, work, work.helpers[h].data());
    // The colour formulas read S and T back from their texts, which changes nothing
    // where the values are read back already.
    const bool readBack = helpers[h]->GivesReadBackValues();
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      const Real v = work.helpers[h][x];
      const std::optional<Real> read = readBack ? ReadBackAgain(v) : ReadBackAsText(v);
      work.valid[h][x] = read.has_value();
      work.slots[h][x] = read.value_or(0);
    }
  }
  const CompiledFormula::RowSlots slots{0,
                                        y,
                                        work.slots[0].data(),
                                        work.slots[1].data(),
                                        work.valid[0].data(),
                                        work.valid[1].data()};
  for (int c = 0; c < 3; ++c)
    EvaluateRow(f.channels[c], width, slots, work.rowParts[c], Final::ChannelByte, work, work.channels[c].data());
  for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
    for (int c = 0; c < 3; ++c)
      if (!ChannelByte(work.channels[c][x], row[3 * x + static_cast<std::size_t>(c)])) return false;
  return true;
}

}  // namespace

bool FillFormulaPicture(Picture& picture, const FormulaSet& formulas, bool parallel) {
  PixelFormulas f(formulas);
  const int32_t width = picture.Width(), height = picture.Height();
  if (height == 0) return true;
  f.s.PrepareColumns(width);
  f.t.PrepareColumns(width);
  for (CompiledFormula& c : f.channels) c.PrepareColumns(width);
  const int32_t failed = DrawOrderedRows(
      picture, height, parallel, [](int32_t y) { return y; },
      [&](int32_t y, uint8_t* row, const uint8_t*) {
        // The function values and buffers of a thread serve every pass it runs.
        static thread_local RowWork work;
        return FillRow(row, width, y, f, work);
      });
  return failed == height;
}

bool RenderFormulaPicture(TMDIChild& document, TPanels& form) {
  FormulaSet set;
  set.red = form.EditF1.Text();
  set.green = form.EditF2.Text();
  set.blue = form.EditF3.Text();
  set.s = form.EditF4.Text();
  set.t = form.EditF5.Text();
  set.useS = form.CheckBox1M4.Checked();
  set.useT = form.CheckBox2M4.Checked();
  Picture& picture = document.Image1.picture;
  if (!FillFormulaPicture(picture, set, InParallel(picture.PixelCount(), kHeavyPixel))) return false;
  document.Repaint();
  return true;
}
