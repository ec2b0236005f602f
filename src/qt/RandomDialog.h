#pragma once
// The generator dialog: modeless; closing it only hides it.
#include <QDialog>

#include "qt/ControlBinder.h"

class TMainForm;
class TRndIForm;

class RandomDialog : public QDialog {
 public:
  RandomDialog(TRndIForm& model, TMainForm& main, QWidget* parent);
  ControlBinder& Binder() { return binder_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  TRndIForm& model_;
  ControlBinder binder_;
};
