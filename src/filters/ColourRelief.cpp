/*
 * Turns the diagonal neighbour difference of each ticked channel into a byte by table lookup, so
 * no real arithmetic is done per pixel. Preview and full-size pass both read the ticks first, then
 * run the same relief step, differing in the table and in whether rows may run in parallel.
 */
#include "filters/ColourRelief.h"

#include "filters/PixelRows.h"
#include "panels/ModifyFrame.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/ParallelRows.h"

namespace {

ReliefTable MakeReliefTable(ReliefCut cut) {
  ReliefTable table;
  for (int d = -255; d <= 255; ++d) {
    // The ends give -0.5 and 254.5, which become 0 and 254 either way, so every entry fits a byte;
    // d = 1 gives 127.5, rounded to 128 but cut to 127.
    const Extended value = d * Extended{0.5L} + 127;
    table[d + 255] = StoreByte(cut == ReliefCut::Round ? RoundInt32(value) : TruncInt32(value));
  }
  return table;
}

// The ticked channels in the stored order blue, green, red.
std::array<bool, 3> ChosenChannels(const TPanels& form) {
  return {form.CheckBox3M2.Checked(), form.CheckBox2M2.Checked(), form.CheckBox1M2.Checked()};
}

// The relief of the chosen channels of `source` written into `target`; the other
// channels of `target` stay.
void Relief(const Picture& source, Picture& target, const std::array<bool, 3>& chosen, const ReliefTable& table,
            bool parallel) {
  if (!chosen[0] && !chosen[1] && !chosen[2]) return;
  ForEachArea(source, target, parallel, [&](const Area& a, uint8_t* out) {
    for (int c = 0; c < 3; ++c)
      if (chosen[c]) out[c] = ChannelRelief(table, a, c);
  });
}

}  // namespace

const ReliefTable& ReliefValues(ReliefCut cut) {
  // Both tables are built once, on the first call, whichever cut it asks for.
  static const ReliefTable rounded = MakeReliefTable(ReliefCut::Round);
  static const ReliefTable cutDown = MakeReliefTable(ReliefCut::Trunc);
  return cut == ReliefCut::Round ? rounded : cutDown;
}

void PreviewColourRelief(TPanels& form) {
  const std::array<bool, 3> chosen = ChosenChannels(form);
  PreviewBeforeAfter(form, [&](const Picture& before, Picture& after) {
    Relief(before, after, chosen, ReliefValues(ReliefCut::Trunc), false);
  });
}

bool ColourReliefPicture(TMDIChild& document, TPanels& form) {
  const std::array<bool, 3> chosen = ChosenChannels(form);
  // Neighbours come from the working copy, since overwritten pixels would distort later
  // differences.
  return ModifyPicture(document, Source::WorkingCopy, [&](const Picture& before, Picture& picture) {
    Relief(before, picture, chosen, ReliefValues(ReliefCut::Round), InParallel(picture.PixelCount(), kLightPixel));
  });
}
