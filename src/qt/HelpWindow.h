#pragma once
// The help window: a modeless dialog with four pages; closing it only hides it.
#include <QDialog>
#include <utility>
#include <vector>

#include "platform/Controls.h"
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
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FocusChanged(QWidget* old, QWidget* now);
  void EnterTypesPage();

  THelpForm& model_;
  TMainForm& main_;
  ControlBinder binder_;
  QTabWidget* tabs_;
  // The controls that grow with the window, and their places at its first size.
  std::vector<std::pair<Control*, Bounds>> grown_;
};
