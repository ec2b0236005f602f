// Undo and redo of the modifiers, and how a document window shows its picture.
#include "app/MainForm.h"
#include "app/TypeTable.h"
#include "platform/Checked.h"
#include "document/Zoom.h"

void TMainForm::ShowDone(bool keptNoHistory) {
  SetStatusText(keptNoHistory ? "Fertig (das Bild ist zu groß, um es rückgängig zu machen)" : "Fertig");
}

void TMainForm::ShowRestored(TMDIChild& document) {
  document.changed = true;
  document.Repaint();
  DocumentChanged(document);
  UpdateMenuItems();
}

void TMainForm::MRueckgaengigClick() {
  if (TMDIChild* document = ActiveDocument(); document && History.Undo(*document)) {
    recipes_.Undo(*document);
    ShowRestored(*document);
  }
}

void TMainForm::MWiederholenClick() {
  if (TMDIChild* document = ActiveDocument(); document && History.Redo(*document)) {
    recipes_.Redo(*document);
    ShowRestored(*document);
  }
}

void TMainForm::WKachelansichtClick() {
  TMDIChild* document = ActiveDocument();
  if (!document) return;
  document->tiledView = !document->tiledView;
  frame_.DocumentChanged(*document);
  UpdateMenuItems();
}

void TMainForm::SetZoom(TMDIChild& document, double zoom) {
  if (document.zoom == zoom) return;
  document.zoom = zoom;
  frame_.DocumentChanged(document);
}

void TMainForm::StepZoom(TMDIChild& document, int steps) {
  double zoom = document.zoom;
  for (; steps > 0; --steps) zoom = ZoomIn(zoom);
  for (; steps < 0; ++steps) zoom = ZoomOut(zoom);
  SetZoom(document, zoom);
}

void TMainForm::WVergroessernClick() {
  if (TMDIChild* document = ActiveDocument()) StepZoom(*document, 1);
}

void TMainForm::WVerkleinernClick() {
  if (TMDIChild* document = ActiveDocument()) StepZoom(*document, -1);
}

void TMainForm::WOriginalgroesseClick() {
  if (TMDIChild* document = ActiveDocument()) SetZoom(*document, 1);
}

void TMainForm::WEinpassenClick() {
  TMDIChild* document = ActiveDocument();
  if (!document) return;
  int width = document->clientWidth, height = document->clientHeight;
  frame_.ViewRoom(*document, width, height);
  SetZoom(*document, FitZoom(document->Image1.picture.Width(), document->Image1.picture.Height(), width, height));
}
