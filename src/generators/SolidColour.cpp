/*
 * A colour confirmed in the dialog is stored in the form, and both the swatch and the full-size
 * fill read it from there.
 */
#include "generators/SolidColour.h"

#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"

void PreviewSolidColour(TPanels& form) {
  DrawPreview(form.Image3, [&](Picture& corner) {
    Canvas canvas(corner);
    canvas.brushColour = form.SolidColour;
    canvas.brushStyle = BrushStyle::Solid;
    canvas.penColour = kBlack;
    canvas.penWidth = 1;
    canvas.Rectangle(0, 0, corner.Width(), corner.Height());
  });
}

bool RenderSolidColour(TMDIChild& document, TPanels& form) {
  // An exception while filling or repainting becomes the result false; pixels already painted are
  // not restored.
  try {
    Canvas& canvas = document.Image1.canvas;
    const Picture& picture = document.Image1.picture;
    canvas.brushColour = form.SolidColour;
    canvas.brushStyle = BrushStyle::Solid;
    // The outline lies outside the picture: every pixel gets the brush.
    canvas.Rectangle(-1, -1, static_cast<int64_t>(picture.Width()) + 1, static_cast<int64_t>(picture.Height()) + 1);
    document.Repaint();
    return true;
  } catch (...) {
    return false;
  }
}

void Button1M3Click(TPanels& form) {
  const std::optional<uint32_t> chosen = form.Dialogs().ChooseColour(form.ColorDialog1Colour);
  if (!chosen) return;
  // Keeps only the low 24 bits: 0xFF102030 is stored as 0x102030.
  form.ColorDialog1Colour = *chosen & 0xFFFFFF;
  form.SolidColour = form.ColorDialog1Colour;
  PreviewSolidColour(form);
}

void ConnectSolidColourPanel(TPanels& form) {
  // The handler captures the form by reference, so the form must still exist whenever the button
  // calls it.
  form.Button1M3.OnClick = [&form] { Button1M3Click(form); };
}
