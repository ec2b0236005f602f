#pragma once
// "Farbrelief": each chosen channel of every pixel becomes 127 plus half the difference
// between its lower-right and its upper-left neighbour, both taken across the edges from
// the opposite edge, so that edges across that diagonal stand out raised or sunken and
// the picture stays a seamless tile. "Vergolden" shades its gold with the same relief.
#include <array>
#include <cstdint>

#include "filters/AreaPass.h"
#include "panels/DeclaredControls.h"

class TPanels;
class TMDIChild;

// The channels that get the relief.
inline constexpr DeclaredControl kColourReliefControls[] = {
    {.control = PanelControl::GroupBox3M2, .caption = "Farbe"},
    {.control = PanelControl::CheckBox1M2, .caption = "Rot"},
    {.control = PanelControl::CheckBox2M2, .caption = "Grün"},
    {.control = PanelControl::CheckBox3M2, .caption = "Blau"},
};

void PreviewColourRelief(TPanels& form);
// The channels: CheckBox1M2 red, CheckBox2M2 green, CheckBox3M2 blue.
bool ColourReliefPicture(TMDIChild& document, TPanels& form);

// The relief of a channel for every difference d = a - b of its lower-right neighbour a
// and upper-left neighbour b, at index d + 255: (a - b) x 0.5 + 127 rounded, halves to
// even (0..254), or cut toward zero as the preview cuts it.
enum class ReliefCut { Round, Trunc };
using ReliefTable = std::array<uint8_t, 511>;
const ReliefTable& ReliefValues(ReliefCut cut);

// The relief of channel c (0 blue, 1 green, 2 red) of the pixel of an area pass.
inline uint8_t ChannelRelief(const ReliefTable& table, const Area& area, int c) {
  return table[area.At(1, 1)[c] - area.At(-1, -1)[c] + 255];
}
