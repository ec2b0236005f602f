#pragma once
// The generator dialog: shows the generator's state and reseeds it from four texts.
#include <functional>

#include "platform/Controls.h"
#include "random/Zufall.h"

class TRndIForm {
 public:
  explicit TRndIForm(TZufall& generator);

  Control Form{"RndIForm", nullptr};  // the dialog window; Visible = shown
  Label Label1{"Label1", &Form}, Label2{"Label2", &Form}, Label3{"Label3", &Form}, Label4{"Label4", &Form};
  Edit Edit1{"Edit1", &Form}, Edit2{"Edit2", &Form}, Edit3{"Edit3", &Form}, Edit4{"Edit4", &Form};
  Button Button1{"Button1", &Form}, Button2{"Button2", &Form}, Button3{"Button3", &Form};
  Label StatusBar{"StatusBar", &Form};

  // Shows the dialog (modelessly) after FormShow; an open dialog stays as it is.
  void Show();
  void FormShow();
  void Button1Click();  // "Abbrechen"
  void Button2Click();  // "Initialisieren"
  void Button3Click();  // "Hilfe"

  // Opens the help window on its page about the generator.
  std::function<void()> ShowGeneratorHelp;

 private:
  TZufall& generator_;
};
