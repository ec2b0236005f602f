#include "app/HelpForm.h"

THelpForm::THelpForm(TMainForm& main) : main_(main) {
  Form.SetCaption("Hilfe");
  Form.SetVisible(false);
}

void THelpForm::ShowPage(int page) {
  Show();
  PageIndex = page;
  Form.SetCaption("Hilfe");
}
