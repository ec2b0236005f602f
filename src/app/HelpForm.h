#pragma once
// The help window: four pages of fixed texts; it only hides when closed.
#include <string>
#include <vector>

#include "platform/Controls.h"

class TMainForm;

class THelpForm {
 public:
  explicit THelpForm(TMainForm& main);

  Control Form{"HelpForm", nullptr};  // Visible = shown
  int PageIndex = 1;                  // 0..3; "BG-Typen" first

  void Show() { Form.SetVisible(true); }
  void ShowPage(int page);

 private:
  TMainForm& main_;
};
