#pragma once
// "Verwischen" and "Randverwischen": each pixel mixed with its four direct neighbours,
// taken across the edges from the opposite edge so that the picture stays a seamless
// tile. "Verwischen" blurs the whole picture in the mode "Min", "Max" or "Mittel";
// "Randverwischen" only a band along the edges, fading towards the inside.
class TMainForm;
class TMDIChild;

void SetupBlurSettings(TMainForm& form);
void SetupEdgeBlurSettings(TMainForm& form);

void PreviewBlur(TMainForm& form);
void PreviewEdgeBlur(TMainForm& form);

// Share of the neighbours: ScrollBar2M2; mode: RadioButton1M2 to RadioButton3M2.
bool BlurPicture(TMDIChild& document, TMainForm& form);
// Maximum share at the edge: ScrollBar1M2; width of the band in pixels: ScrollBar3.
bool BlurEdges(TMDIChild& document, TMainForm& form);
