#pragma once
// "Varianten...": a window with a grid of variants of the current settings, each drawn
// on a thread of its own with its progress; a click on one makes it a document as OK
// would, "Neu würfeln" draws new states, "Abbrechen" stops the runs.
#include <QDialog>
#include <QVector>

#include "app/Variants.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class TMainForm;

class VariantsWindow : public QDialog {
 public:
  VariantsWindow(TMainForm& main, QWidget* parent);
  ~VariantsWindow() override;
  // Takes the current settings and starts the variants from the current state.
  void Begin();
  // "Neu würfeln": new states for every variant.
  void Reroll();
  const VariantRuns& Runs() const { return runs_; }
  QToolButton* Tile(int i) const { return tiles_.value(i); }
  QPushButton* RerollButton() const { return reroll_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Start(bool withCurrent);
  void BuildGrid(int side);
  void Update();
  void Take(int i);

  TMainForm& main_;
  VariantRuns runs_;
  TZufall deriver_;
  int side_ = 3;
  QLabel* title_ = nullptr;
  QComboBox* size_ = nullptr;
  QGridLayout* grid_ = nullptr;
  QVector<QToolButton*> tiles_;
  QVector<QProgressBar*> bars_;
  QVector<bool> shown_;
  QPushButton* reroll_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer* timer_ = nullptr;
};
