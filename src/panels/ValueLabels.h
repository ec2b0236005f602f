#pragma once
// The value label beside a slider ("(11)", "(11%)", or a text of the type's own) is
// written by the type's settings routine and rewritten by the slider's change handler.
// Both take the text from one rule per slider and type, a ValueLabels constant that the
// type's unit defines and its row in the type table names:
//
//   constexpr ValueLabels kSpheresLabels{.modify1 = PositionLabel, .modify2 = PercentLabel,
//                                        .modify3 = PercentLabel};
//   form.ShowModifyColourSettings("Kugeln", true, true, true, "Anzahl:", "Max. Radius:",
//                                 "Helligkeit:", kSpheresLabels);
#include <string>

// The text of a value label at a slider position; nullptr: the label is left as it is.
using ValueLabel = std::string (*)(int position);

std::string PositionLabel(int position);  // "(" position ")"
std::string PercentLabel(int position);   // "(" position "%)"

// The rules of the five sliders: ScrollBar1M1 and ScrollBar2M1 of the create panel,
// ScrollBar1M2, ScrollBar2M2 and ScrollBar3 of the modify panel.
struct ValueLabels {
  ValueLabel create1 = nullptr, create2 = nullptr;
  ValueLabel modify1 = nullptr, modify2 = nullptr, modify3 = nullptr;
};
