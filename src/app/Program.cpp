/*
 * Completes the main form's start-up before the help and generator windows are built, then links
 * the three together.
 */
#include "app/Program.h"

namespace {
TMainForm& Started(TMainForm& form) {
  form.FormCreate();
  return form;
}
}  // namespace

Program::Program(DialogHost& dialogs, FrameHost& frame)
    : MainForm(dialogs, frame), HelpForm(Started(MainForm)), RndIForm(*MainForm.Zufall) {
  MainForm.HelpForm = &HelpForm;
  MainForm.RndIForm = &RndIForm;
  RndIForm.ShowGeneratorHelp = [this] { HelpForm.ShowPage(2); };
}
