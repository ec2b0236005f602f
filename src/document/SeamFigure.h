#pragma once
// How visible the seams of a picture are when it is repeated side by side: the mean
// absolute colour step across the wrap-around borders (the last column onto the first,
// the last row onto the first) divided by the mean step between neighbouring columns and
// rows inside the picture. About 1 for a picture that tiles without seams; a photo cut
// from a larger scene gives several times that.
#include <cstdint>
#include <string>

class Picture;

// The sums of the absolute steps of the three channels and their numbers. A side of one
// pixel has no border across it (its wrap neighbour is the pixel itself).
struct SeamSteps {
  uint64_t borderSum = 0, borderCount = 0;
  uint64_t insideSum = 0, insideCount = 0;
  bool operator==(const SeamSteps&) const = default;
};

// One pass over the rows, in parallel on all cores.
SeamSteps MeasureSeamSteps(const Picture& picture);
// The mean border step over the mean inside step; 1 for a picture without steps (a flat
// one, or a single pixel).
double SeamFigure(const SeamSteps& steps);
double SeamFigure(const Picture& picture);
// The figure with one decimal, "4,2" (half to even).
std::string SeamFigureText(double figure);
// "Naht: 4,2", as a document window in the tiled view shows it.
std::string SeamText(const Picture& picture);
