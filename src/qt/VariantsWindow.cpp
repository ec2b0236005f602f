/*
 * Shows a grid of variants drawn in the background and hands the chosen one to the main form.
 * Begin copies the random state, lets runs_ prepare the current settings and calls Start, which
 * builds empty tiles and launches a run for each. From then on a 50 ms timer calls Update, which
 * carries progress and finished pictures from runs_ into the tiles; tile, bar and variant share
 * one index. Wherever the runs are waited for, they are cancelled first.
 */
#include "qt/VariantsWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "app/TypeTable.h"
#include "qt/PictureView.h"

namespace {
constexpr int kTile = 160;
}

VariantsWindow::VariantsWindow(TMainForm& main, QWidget* parent) : QDialog(parent), main_(main) {
  setWindowTitle("Varianten");
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  title_ = new QLabel(this);
  size_ = new QComboBox(this);
  size_->addItems({"3 x 3", "4 x 4"});
  top->addWidget(title_, 1);
  top->addWidget(size_);
  column->addLayout(top);
  grid_ = new QGridLayout;
  column->addLayout(grid_);
  auto* buttons = new QHBoxLayout;
  auto* hint = new QLabel("Ein Klick auf eine Variante macht sie zum Bild, wie OK es täte.", this);
  reroll_ = new QPushButton("Neu würfeln", this);
  cancel_ = new QPushButton("Abbrechen", this);
  auto* close = new QPushButton("Schließen", this);
  buttons->addWidget(hint, 1);
  buttons->addWidget(reroll_);
  buttons->addWidget(cancel_);
  buttons->addWidget(close);
  column->addLayout(buttons);
  connect(reroll_, &QPushButton::clicked, this, [this] { Reroll(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { runs_.Cancel(); });
  connect(close, &QPushButton::clicked, this, [this] { this->close(); });
  // Connected after addItems, whose first entry already moves the index from -1 to 0; connected
  // earlier, that would call Start during construction.
  connect(size_, &QComboBox::currentIndexChanged, this, [this](int index) {
    side_ = index == 1 ? 4 : 3;
    Start(true);
  });
  timer_ = new QTimer(this);
  timer_->setInterval(50);
  connect(timer_, &QTimer::timeout, this, [this] { Update(); });
}

VariantsWindow::~VariantsWindow() {
  runs_.Cancel();
  runs_.Wait();
}

void VariantsWindow::Begin() {
  runs_.Cancel();
  runs_.Wait();
  // A copy of the sequence, so that numbers drawn from deriver_ do not move the main form's own
  // generator on.
  deriver_ = *main_.Zufall;
  if (!runs_.Prepare(main_)) {
    title_->setText("Für diese Einstellungen gibt es keine Varianten.");
    BuildGrid(0);
    return;
  }
  title_->setText(QString::fromUtf8(runs_.Type()->name));
  Start(true);
}

void VariantsWindow::Reroll() {
  if (runs_.Type()) Start(false);
}

void VariantsWindow::Start(bool withCurrent) {
  if (!runs_.Type()) return;
  BuildGrid(side_);
  // The first grid shows variant 1 from the current state; a reroll draws all anew.
  runs_.Start(DerivedStates(*main_.Zufall, side_ * side_, withCurrent, deriver_));
  timer_->start();
  Update();
}

void VariantsWindow::BuildGrid(int side) {
  // Deleting a widget also takes it out of grid_, so the new tiles find their cells free. With
  // side 0 this leaves no tiles at all.
  for (QToolButton* tile : tiles_) delete tile;
  for (QProgressBar* bar : bars_) delete bar;
  tiles_.clear();
  bars_.clear();
  shown_ = QVector<bool>(side * side, false);
  // Four icons of 120 pixels take the same width as three of 160.
  const int size = side == 4 ? kTile * 3 / 4 : kTile;
  for (int i = 0; i < side * side; ++i) {
    auto* tile = new QToolButton(this);
    tile->setFixedSize(size + 8, size + 8);
    tile->setIconSize(QSize(size, size));
    tile->setToolTip(QString("Variante %1").arg(i + 1));
    tile->setEnabled(false);
    connect(tile, &QToolButton::clicked, this, [this, i] { Take(i); });
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 100);
    bar->setFixedWidth(size + 8);
    bar->setMaximumHeight(10);
    bar->setTextVisible(false);
    // Each row of variants fills two grid rows, tiles above bars: with side 3, index 5 has its
    // tile in row 2 and its bar in row 3, both in column 2.
    grid_->addWidget(tile, 2 * (i / side), i % side);
    grid_->addWidget(bar, 2 * (i / side) + 1, i % side);
    tiles_.push_back(tile);
    bars_.push_back(bar);
  }
}

void VariantsWindow::Update() {
  const auto& variants = runs_.Variants();
  for (int i = 0; i < tiles_.size() && i < static_cast<int>(variants.size()); ++i) {
    const Variant& variant = *variants[i];
    bars_[i]->setValue(variant.Percent());
    if (shown_[i] || !variant.ended) continue;
    shown_[i] = true;
    // A run that ended without a picture shows its status as text; its tile stays disabled, so it
    // cannot be taken.
    if (variant.picture.Empty()) {
      tiles_[i]->setText(QString::fromStdString(variant.status));
      continue;
    }
    const QSize box = tiles_[i]->iconSize();
    tiles_[i]->setIcon(QPixmap::fromImage(ToImage(variant.picture).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    tiles_[i]->setToolTip(QString("Variante %1: %2").arg(i + 1).arg(QString::fromStdString(variant.status)));
    tiles_[i]->setEnabled(true);
  }
  const bool running = !runs_.Ended();
  cancel_->setEnabled(running);
  if (!running) timer_->stop();
}

void VariantsWindow::Take(int i) {
  const auto& variants = runs_.Variants();
  if (i < 0 || i >= static_cast<int>(variants.size()) || !variants[i]->ended || variants[i]->picture.Empty()) return;
  // The window goes first: the run that makes the document shows its progress in the
  // main window.
  hide();
  main_.TakeVariant(*variants[i]);
  close();
}

void VariantsWindow::closeEvent(QCloseEvent* event) {
  // Without Cancel, Wait would hold up the window until the runs had finished by themselves.
  runs_.Cancel();
  runs_.Wait();
  event->accept();
}
