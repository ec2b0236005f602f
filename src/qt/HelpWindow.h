#pragma once
// The help window: a modeless dialog with four pages; closing it only hides it.
#include <QDialog>

#include "qt/ControlBinder.h"

class QTabWidget;
class THelpForm;
class TMainForm;

class HelpWindow : public QDialog {
 public:
  HelpWindow(THelpForm& model, TMainForm& main, QWidget* parent);
  ~HelpWindow() override;
  ControlBinder& Binder() { return binder_; }
  QTabWidget& Pages() { return *tabs_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void FocusChanged(QWidget* old, QWidget* now);
  void EnterTypesPage();

  THelpForm& model_;
  TMainForm& main_;
  ControlBinder binder_;
  QTabWidget* tabs_;
};
