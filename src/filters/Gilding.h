#pragma once
// "Vergolden": every pixel mapped to a gold tone of its red, green and blue values, then
// lightened where the picture's diagonal relief (as "Farbrelief" makes it) is bright, so
// that the picture looks like embossed gold. The type has no settings.
class TPanels;
class TMDIChild;

void SetupGildSettings(TPanels& form);
// The gold tone alone, without the relief, drawn only when the type is chosen.
void PreviewGild(TPanels& form);
// Leaves the relief in the working picture: red and green bytes the reliefs of red and
// green, blue bytes the largest relief of the three channels.
bool GildPicture(TMDIChild& document, TPanels& form);
