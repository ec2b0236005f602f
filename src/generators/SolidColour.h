#pragma once
// "Einfarbiges Bild erstellen": a new picture of one colour, picked in the colour dialog
// of its own panel (Panel3). The colour lives in the main window for the whole run.
#include "panels/DeclaredControls.h"

class TPanels;
class TMDIChild;

// What the full size reads besides the panel's size: the colour "Farbe" chose.
inline constexpr DeclaredControl kSolidColourControls[] = {{.control = PanelControl::Button1M3, .caption = "Farbe"}};

// The colour as a swatch with a 1-pixel black frame in Image3.
void PreviewSolidColour(TPanels& form);
// Fills the document's picture with the colour, edge to edge.
bool RenderSolidColour(TMDIChild& document, TPanels& form);

// "Farbe": the colour dialog opens with its own last colour; a confirmed colour becomes
// the picture colour and the swatch is redrawn; a cancelled dialog changes nothing.
void Button1M3Click(TPanels& form);
// Attaches Button1M3Click to Button1M3.
void ConnectSolidColourPanel(TPanels& form);
