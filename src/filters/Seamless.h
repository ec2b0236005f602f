#pragma once
// "Nahtlos machen...": a picture that was not made to tile (a photo, a scan) made
// seamless, by one of two methods.
//
// "Periodischer Anteil" keeps the periodic component of the picture: the picture minus
// the smooth picture whose discrete Laplacian (on the torus) equals the jumps across the
// wrap-around borders. The smooth part is found in the frequency domain: the jumps form a
// picture that is zero but on its four borders, whose transform is a sum of two
// one-dimensional transforms; divided by the Laplacian's eigenvalues and transformed
// back it is the smooth part. Its mean is zero, so the picture's mean colour stays. A
// picture whose opposite borders are equal is left as it is.
//
// "Randüberblendung" cross-fades the picture near its borders with itself shifted by half
// its width and half its height: the shifted copy runs on across the wrap-around borders,
// and its own seam, in the middle, lies where it does not show.
#include <cstddef>
#include <cstdint>

class Picture;
class TMDIChild;

enum class SeamlessMethod { PeriodicComponent, BorderBlend };

struct SeamlessChoice {
  SeamlessMethod method = SeamlessMethod::PeriodicComponent;
  int borderPercent = 10;  // the cross-fade's width, 1..50 % of the picture's size
};

// The dialog's texts; the batch program answers it with the method's caption, and for
// the cross-fade the width in per cent.
inline constexpr const char* kSeamlessTitle = "Nahtlos machen";
inline constexpr const char* kPeriodicComponentCaption = "Periodischer Anteil";
inline constexpr const char* kBorderBlendCaption = "Randüberblendung";
inline constexpr const char* kBorderWidthCaption = "Breite der Überblendung (%):";
inline constexpr int kMinBorderPercent = 1, kMaxBorderPercent = 50;

// The memory the periodic component of a w x h picture works in, one channel at a time.
std::size_t PeriodicComponentBytes(int32_t w, int32_t h);

// `target` (of the size of `source`) becomes the periodic component of `source`: each
// channel in double precision, rounded half to even and clamped to 0..255. The
// transforms run on the threads of the parallel passes; each channel is three counted
// steps of the run's progress.
void PeriodicComponent(const Picture& source, Picture& target);
// `target` (of the size of `source`) becomes `source` cross-faded with its shifted self
// over a border of `percent` per cent of the width at the left and right and of the
// height at the top and bottom (at least one pixel; a side of two pixels or less tiles
// as it is and is not faded). The shifted copy's weight falls linearly from 1 on the
// outermost pixels to 0 at the border's inner edge.
void BorderBlend(const Picture& source, Picture& target, int percent);

// The full-size run on the active document: the working copy is the source, the visible
// picture the result.
bool MakeSeamlessPicture(TMDIChild& document, const SeamlessChoice& choice);
