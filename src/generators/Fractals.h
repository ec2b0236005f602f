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

#include "panels/DeclaredControls.h"

class TPanels;
class TMDIChild;

// The step count: position + 150.
inline constexpr Scale kFractalSteps{1, 150};

// "Julia-Menge", and "Fraktal Typ 3" and "Fraktal Typ 4" with the same panel.
inline constexpr DeclaredControl kJuliaControls[] = {
    {.control = PanelControl::GroupBox1M1, .caption = "Konstante c"},
    {.control = PanelControl::EditW1M1, .caption = "Realteil:", .defaultText = "-0,59"},
    {.control = PanelControl::EditW2M1, .caption = "Imaginärteil:", .defaultText = "0,61"},
    {.control = PanelControl::GroupBox2M1, .caption = "Koordinatenfenster"},
    {.control = PanelControl::EditX1M1, .caption = "X1=", .defaultText = "-1"},
    {.control = PanelControl::EditX2M1, .caption = "X2=", .defaultText = "1"},
    {.control = PanelControl::EditY1M1, .caption = "Y1=", .defaultText = "-1"},
    {.control = PanelControl::EditY2M1, .caption = "Y2=", .defaultText = "1"},
    {.control = PanelControl::GroupBox3M1, .caption = "Farbeinstellung"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Farbänderung:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar2M1, .caption = "Schrittzahl:", .label = LabelRule::Number,
     .scale = kFractalSteps},
};
inline constexpr DeclaredControls kFractal3Controls = kJuliaControls, kFractal4Controls = kJuliaControls;

// "Birnen-Menge".
inline constexpr DeclaredControl kPearSetControls[] = {
    {.control = PanelControl::GroupBox1M1, .caption = "Konstante c"},
    {.control = PanelControl::EditW1M1, .caption = "Realteil:", .defaultText = "-0,57"},
    {.control = PanelControl::EditW2M1, .caption = "Imaginärteil:", .defaultText = "0,61"},
    {.control = PanelControl::GroupBox2M1, .caption = "Koordinatenfenster"},
    {.control = PanelControl::EditX1M1, .caption = "X1=", .defaultText = "-1"},
    {.control = PanelControl::EditX2M1, .caption = "X2=", .defaultText = "1"},
    {.control = PanelControl::EditY1M1, .caption = "Y1=", .defaultText = "-1"},
    {.control = PanelControl::EditY2M1, .caption = "Y2=", .defaultText = "1"},
    {.control = PanelControl::GroupBox3M1, .caption = "Farbeinstellung"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Farbänderung:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar2M1, .caption = "Schrittzahl:", .label = LabelRule::Number,
     .scale = kFractalSteps},
};

// "Fraktal Typ 5".
inline constexpr DeclaredControl kFractal5Controls[] = {
    {.control = PanelControl::GroupBox1M1, .caption = "Konstante c1"},
    {.control = PanelControl::EditW1M1, .caption = "Realteil:", .defaultText = "-0,59"},
    {.control = PanelControl::EditW2M1, .caption = "Imaginärteil:", .defaultText = "0,62"},
    {.control = PanelControl::GroupBox2M1, .caption = "Koordinatenfenster"},
    {.control = PanelControl::EditX1M1, .caption = "X1=", .defaultText = "-1"},
    {.control = PanelControl::EditX2M1, .caption = "X2=", .defaultText = "1"},
    {.control = PanelControl::EditY1M1, .caption = "Y1=", .defaultText = "-1"},
    {.control = PanelControl::EditY2M1, .caption = "Y2=", .defaultText = "1"},
    {.control = PanelControl::GroupBox3M1, .caption = "Eigenschaften"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Farbänderung:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar2M1, .caption = "Schrittzahl:", .label = LabelRule::Number,
     .scale = kFractalSteps},
    {.control = PanelControl::GroupBox4M1, .caption = "Konstante c2"},
    {.control = PanelControl::RadioButton1M1, .caption = "c2=z(0)"},
    {.control = PanelControl::RadioButton2M1, .caption = "c2=1"},
    {.control = PanelControl::RadioButton3M1, .caption = "c2=i"},
};

// "Fraktal Typ 6".
inline constexpr DeclaredControl kFractal6Controls[] = {
    {.control = PanelControl::GroupBox1M1, .caption = "Konstante c"},
    {.control = PanelControl::EditW1M1, .caption = "Realteil:", .defaultText = "0,5"},
    {.control = PanelControl::EditW2M1, .caption = "Imaginärteil:", .defaultText = "1"},
    {.control = PanelControl::GroupBox2M1, .caption = "Koordinatenfenster"},
    {.control = PanelControl::EditX1M1, .caption = "X1=", .defaultText = "-1"},
    {.control = PanelControl::EditX2M1, .caption = "X2=", .defaultText = "1"},
    {.control = PanelControl::EditY1M1, .caption = "Y1=", .defaultText = "-1"},
    {.control = PanelControl::EditY2M1, .caption = "Y2=", .defaultText = "1"},
    {.control = PanelControl::GroupBox3M1, .caption = "Farbeigenschaften"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Farbänderung:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar2M1, .caption = "Schrittanzahl", .label = LabelRule::Number,
     .scale = kFractalSteps},
    {.control = PanelControl::GroupBox4M1, .caption = "Startwert und Konstante"},
    {.control = PanelControl::RadioButton1M1, .caption = "1 und c"},
    {.control = PanelControl::RadioButton2M1, .caption = "c und z"},
    {.control = PanelControl::RadioButton3M1, .caption = "z und c"},
};

// "Julia-Menge": z <- z^2 + c, starting at the pixel's point.
void PreviewJuliaSet(TPanels& form);
bool RenderJuliaSet(TMDIChild& document, TPanels& form);

// "Birnen-Menge": z <- z^2 + p, starting at the constant c.
void PreviewPearSet(TPanels& form);
bool RenderPearSet(TMDIChild& document, TPanels& form);

// "Fraktal Typ 3": next = older^2 + newer, the pair starting as (p, c).
void PreviewFractal3(TPanels& form);
bool RenderFractal3(TMDIChild& document, TPanels& form);

// "Fraktal Typ 4": z <- z^3 + c, starting at the pixel's point.
void PreviewFractal4(TPanels& form);
bool RenderFractal4(TMDIChild& document, TPanels& form);

// "Fraktal Typ 5": z <- z^2 + z*c2 + c1, c2 chosen by the radio buttons.
void PreviewFractal5(TPanels& form);
bool RenderFractal5(TMDIChild& document, TPanels& form);

// "Fraktal Typ 6": z <- z * (previous z) + k, start value and k chosen by the radio
// buttons.
void PreviewFractal6(TPanels& form);
bool RenderFractal6(TMDIChild& document, TPanels& form);
