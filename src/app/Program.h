#pragma once
// The whole program without its windows: the main window first (its start-up runs at
// once), then the information box, the help window and the generator dialog.
#include "app/HelpForm.h"
#include "app/MainForm.h"
#include "random/RndIForm.h"

class Program {
 public:
  Program(DialogHost& dialogs, FrameHost& frame);
  TMainForm MainForm;
  THelpForm HelpForm;
  TRndIForm RndIForm;
};
