#pragma once
// "Benutzerdef. Verändern": the colours of the picture recombined by a 3 x 3 matrix and
// three offsets typed into Panel5. Grid line i belongs to the input channel i, grid
// column j to the output channel j (1 red, 2 green, 3 blue):
//   red'   = a11 red + a21 green + a31 blue + V1, and so on for green' and blue'.
#include "panels/DeclaredControls.h"

class Edit;
class TPanels;
class TMDIChild;

// The nine fields of the matrix and the three offsets.
inline constexpr DeclaredControl kColourMatrixControls[] = {
    {.control = PanelControl::EditA11}, {.control = PanelControl::EditA12}, {.control = PanelControl::EditA13},
    {.control = PanelControl::EditA21}, {.control = PanelControl::EditA22}, {.control = PanelControl::EditA23},
    {.control = PanelControl::EditA31}, {.control = PanelControl::EditA32}, {.control = PanelControl::EditA33},
    {.control = PanelControl::EditV1M5, .caption = "Rot:"}, {.control = PanelControl::EditV2M5, .caption = "Grün:"},
    {.control = PanelControl::EditV3M5, .caption = "Blau:"},
};

// Redraws Image4 from the sample picture; a field that holds no number fails.
void PreviewColourMatrix(TPanels& form);
// Transforms the picture in place; the twelve texts are read first.
bool ApplyColourMatrix(TMDIChild& document, TPanels& form);

// The change handler of each of the twelve fields: redraws the preview when the field's
// own text is a number.
void EditColourMatrixChange(TPanels& form, const Edit& edit);
// Attaches that handler to the twelve fields.
void ConnectColourMatrixPanel(TPanels& form);
