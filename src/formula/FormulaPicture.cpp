#include "formula/FormulaPicture.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <omp.h>
#include <vector>

#include "app/MainForm.h"
#include "formula/CompiledFormula.h"
#include "formula/FormulaFile.h"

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

// Fills one row; false at the first channel that fails, with the bytes before it written.
bool FillRow(uint8_t* row, int32_t width, int32_t y, const PixelFormulas& f, FormulaRewriter& rewriter) {
  Variables values;
  values.y = y;
  for (int32_t x = 0; x < width; ++x) {
    values.x = x;
    if (f.needS || f.needT) {
      const SlotValues coordinates = ReadSlots(values, false, false);
      if (f.needS) values.s = f.s.Evaluate(values, coordinates, rewriter).value;
      if (f.needT) values.t = f.t.Evaluate(values, coordinates, rewriter).value;
    }
    const SlotValues slots = ReadSlots(values, f.needS, f.needT);
    for (int c = 0; c < 3; ++c) {
      if (!ChannelByte(f.channels[c].Evaluate(values, slots, rewriter), row[3 * x + c])) return false;
    }
  }
  return true;
}

}  // namespace

bool FillFormulaPicture(Picture& picture, const FormulaSet& formulas, bool parallel) {
  const PixelFormulas f(formulas);
  const int32_t width = picture.Width(), height = picture.Height();
  const std::size_t rowBytes = picture.RowBytes();
  // Rows go in blocks. A failure keeps the block's rows above it and puts back those
  // below it, which other threads may already have written.
  const int32_t block = std::max(64, 8 * omp_get_max_threads());
  std::vector<uint8_t> before;
  for (int32_t first = 0; first < height; first += block) {
    const int32_t end = std::min(height, first + block);
    before.assign(picture.Row(first), picture.Row(first) + rowBytes * static_cast<std::size_t>(end - first));
    std::atomic<int32_t> failedRow{end};
#pragma omp parallel if (parallel)
    {
      FormulaRewriter rewriter;
#pragma omp for schedule(dynamic, 1)
      for (int32_t y = first; y < end; ++y) {
        if (y > failedRow.load(std::memory_order_relaxed)) continue;
        if (!FillRow(picture.Row(y), width, y, f, rewriter)) {
          int32_t seen = failedRow.load();
          while (y < seen && !failedRow.compare_exchange_weak(seen, y)) {
          }
        }
      }
      // Undefined formulas are ordinary results, not floating-point failures.
      std::feclearexcept(FE_ALL_EXCEPT);
    }
    const int32_t failed = failedRow.load();
    if (failed < end) {
      for (int32_t y = failed + 1; y < end; ++y)
        std::copy_n(before.data() + rowBytes * static_cast<std::size_t>(y - first), rowBytes, picture.Row(y));
      return false;
    }
  }
  return true;
}

bool RenderFormulaPicture(TMDIChild& document, TMainForm& form) {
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

void ConnectFormulaPanel(TMainForm& form) {
  form.Button1M4.OnClick = [&form] { Button1M4Click(form); };
  form.Button2M4.OnClick = [&form] { Button2M4Click(form); };
  for (Edit* field : {&form.EditF1, &form.EditF2, &form.EditF3, &form.EditF4, &form.EditF5, &form.Edit1M4}) {
    field->SetHint(field->Text());
    field->OnChange = [field] { field->SetHint(field->Text()); };
  }
}
