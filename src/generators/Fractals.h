#pragma once
// The six escape-time fractals of the create panel. Every pixel stands for a point of
// the coordinate window; a short complex sequence is iterated from it until a value
// passes the escape bound or the step cap is reached, and the number of steps gives the
// colour. Points that never escape are white.
//
// Each type has a settings routine (fills the create panel), a preview routine (32-bit
// reals on the 25 x 25 preview picture Image3) and a full-size algorithm (64-bit reals
// with 80-bit intermediates on the document's picture).
#include <string>

#include "panels/ValueLabels.h"

class TPanels;
class TMDIChild;

// The value labels of all six: the colour change as the position, the step count as
// position + 150.
std::string FractalStepsLabel(int position);
inline constexpr ValueLabels kFractalLabels{.create1 = PositionLabel, .create2 = FractalStepsLabel};

// "Julia-Menge": z <- z^2 + c, starting at the pixel's point.
void SetupJuliaSettings(TPanels& form);
void PreviewJuliaSet(TPanels& form);
bool RenderJuliaSet(TMDIChild& document, TPanels& form);

// "Birnen-Menge": z <- z^2 + p, starting at the constant c.
void SetupPearSetSettings(TPanels& form);
void PreviewPearSet(TPanels& form);
bool RenderPearSet(TMDIChild& document, TPanels& form);

// "Fraktal Typ 3": next = older^2 + newer, the pair starting as (p, c).
void SetupFractal3Settings(TPanels& form);
void PreviewFractal3(TPanels& form);
bool RenderFractal3(TMDIChild& document, TPanels& form);

// "Fraktal Typ 4": z <- z^3 + c, starting at the pixel's point.
void SetupFractal4Settings(TPanels& form);
void PreviewFractal4(TPanels& form);
bool RenderFractal4(TMDIChild& document, TPanels& form);

// "Fraktal Typ 5": z <- z^2 + z*c2 + c1, c2 chosen by the radio buttons.
void SetupFractal5Settings(TPanels& form);
void PreviewFractal5(TPanels& form);
bool RenderFractal5(TMDIChild& document, TPanels& form);

// "Fraktal Typ 6": z <- z * (previous z) + k, start value and k chosen by the radio
// buttons.
void SetupFractal6Settings(TPanels& form);
void PreviewFractal6(TPanels& form);
bool RenderFractal6(TMDIChild& document, TPanels& form);
