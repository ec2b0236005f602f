/*
 * Lets the user see and replace the state of a generator that the dialog holds by reference and
 * does not own. Show copies the state into the four edits; Button1Click closes without touching
 * the generator, and Button2Click reseeds it once all four texts have been read.
 */
#include "random/RndIForm.h"

#include <cmath>

#include "document/Helpers.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"

TRndIForm::TRndIForm(TZufall& generator) : generator_(generator) {
  Form.SetCaption("Zufallsgenerator");
  Form.SetVisible(false);
  Form.SetPlace(0, 0, 251, 199);
  Label1.SetCaption("Konstante:");
  Label1.SetPlace(16, 8);
  Label2.SetCaption("Variable1:");
  Label2.SetPlace(16, 40);
  Label3.SetCaption("Variable2:");
  Label3.SetPlace(16, 72);
  Label4.SetCaption("Variable3:");
  Label4.SetPlace(16, 104);
  Edit1.SetPlace(72, 8, 153, 21);
  Edit2.SetPlace(72, 40, 153, 21);
  Edit3.SetPlace(72, 72, 153, 21);
  Edit4.SetPlace(72, 104, 153, 21);
  // The texts the edits hold before the dialog is first shown.
  Edit1.SetText("23,1415926535897932385");
  Edit2.SetText("0,7182818284590452354");
  Edit3.SetText("0,4142135623730950488");
  Edit4.SetText("0,6180339887498948482");
  Button1.SetCaption("Abbrechen");
  Button1.SetPlace(8, 144, 75, 25);
  Button3.SetCaption("Hilfe");
  Button3.SetPlace(96, 144, 49, 25);
  Button2.SetCaption("Initialisieren");
  Button2.SetPlace(160, 144, 75, 25);
  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  Button3.OnClick = [this] { Button3Click(); };
}

void TRndIForm::Show() {
  // Showing a dialog that is already open only brings it forward: what the user typed
  // into it stays.
  if (Form.Visible()) return;
  // Filled before it becomes visible, so each opening starts from the generator's present state
  // and drops texts left from a cancelled one.
  FormShow();
  Form.SetVisible(true);
}

void TRndIForm::FormShow() {
  Edit1.SetText(FormatFixed(generator_.Constant, 16, 16));
  Edit2.SetText(FormatFixed(generator_.Variable1, 16, 16));
  Edit3.SetText(FormatFixed(generator_.Variable2, 16, 16));
  Edit4.SetText(FormatFixed(generator_.Variable3, 16, 16));
}

void TRndIForm::Button1Click() {
  StatusBar.SetCaption("");
  Form.SetVisible(false);
}

void TRndIForm::Button2Click() {
  // Each text must be a real that a 64-bit real can hold.
  Edit* edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  // Collected first and applied together: a bad fourth text leaves the generator unchanged and the
  // dialog open.
  Extended values[4];
  for (int i = 0; i < 4; ++i) {
    auto v = ParseExtended(edits[i]->Text());
    if (!IsRealText(edits[i]->Text()) || !ParseNumber(edits[i]->Text())) {
      StatusBar.SetCaption("Fehler #4: Unzulässige Initialisierungsgröße");
      return;
    }
    values[i] = *v;
  }
  StatusBar.SetCaption("");
  const Real constant = static_cast<Real>(Abs(values[0]));
  // Signs are dropped, and the variables keep just their fraction: -2.75 becomes 0.75 as a
  // variable but 2.75 as the constant. Reseed also sets the phase to 0, so the next member is the
  // new Variable1.
  generator_.Reseed(constant, StoredFraction(Abs(values[1])), StoredFraction(Abs(values[2])),
                    StoredFraction(Abs(values[3])));
  Form.SetVisible(false);
}

void TRndIForm::Button3Click() {
  // Calling an empty std::function would throw; with none set the button does nothing.
  if (ShowGeneratorHelp) ShowGeneratorHelp();
}
