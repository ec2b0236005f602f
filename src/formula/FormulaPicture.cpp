#include "formula/FormulaPicture.h"

#include <vector>

#include "document/MDIChild.h"
#include "document/OrderedRows.h"
#include "formula/CompiledFormula.h"
#include "panels/Panels.h"

namespace {

struct PixelFormulas {
  PixelFormulas(const FormulaSet& set)
      : s(set.s, false, false),
        t(set.t, false, false),
        channels{{set.blue, set.useS, set.useT}, {set.green, set.useS, set.useT}, {set.red, set.useS, set.useT}},
        useS(set.useS),
        useT(set.useT) {
    // S and T are computed only where a colour formula can see them.
    for (const CompiledFormula& c : channels) {
      needS = needS || (useS && c.Uses('S'));
      needT = needT || (useT && c.Uses('T'));
    }
  }
  CompiledFormula s, t;
  CompiledFormula channels[3];  // in stored order: blue, green, red
  bool useS, useT;
  bool needS = false, needT = false;
};

// The stored byte of a channel value; false when its integer part is beyond int32.
inline bool ChannelByte(const FormulaResult& r, uint8_t& byte) {
  const Real v = r.value;  // 0 when undefined
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  byte = static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(v)));
  return true;
}

// What one thread keeps between rows.
struct RowWork {
  FormulaScratch scratch;
  std::vector<Real> rowParts[5];  // of the three channels, S and T
};

// Fills one row; false at the first channel that fails, with the bytes before it written.
bool FillRow(uint8_t* row, int32_t width, int32_t y, const PixelFormulas& f, RowWork& work) {
  Variables values;
  values.y = y;
  f.s.PrepareRow(y, work.rowParts[3]);
  f.t.PrepareRow(y, work.rowParts[4]);
  for (int c = 0; c < 3; ++c) f.channels[c].PrepareRow(y, work.rowParts[c]);
  for (int32_t x = 0; x < width; ++x) {
    values.x = x;
    if (f.needS || f.needT) {
      const SlotValues coordinates = ReadSlots(values, false, false);
      if (f.needS) values.s = f.s.Evaluate(values, coordinates, work.rowParts[3], work.scratch).value;
      if (f.needT) values.t = f.t.Evaluate(values, coordinates, work.rowParts[4], work.scratch).value;
    }
    const SlotValues slots = ReadSlots(values, f.needS, f.needT);
    for (int c = 0; c < 3; ++c) {
      if (!ChannelByte(f.channels[c].Evaluate(values, slots, work.rowParts[c], work.scratch), row[3 * x + c])) return false;
    }
  }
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
  if (!FillFormulaPicture(document.Image1.picture, set)) return false;
  document.Repaint();
  return true;
}
