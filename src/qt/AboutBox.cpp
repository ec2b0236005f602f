#include "qt/AboutBox.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "app/MainForm.h"
#include "qt/PictureView.h"

QIcon ProgramIcon() {
  return QIcon(QPixmap::fromImage(ToImage(TMainForm::BuiltInSamplePicture()).scaled(64, 64, Qt::IgnoreAspectRatio,
                                                                                     Qt::SmoothTransformation)));
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Info");
  setModal(true);
  setFixedSize(265, 204);
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(8, 8, 249, 145);
  auto* icon = new QLabel(panel);
  icon->setGeometry(8, 8, 57, 57);
  icon->setScaledContents(true);
  icon->setPixmap(ProgramIcon().pixmap(57, 57));
  auto* product = new QLabel("Velmora", panel);
  QFont bold = product->font();
  bold.setBold(true);
  bold.setPixelSize(15);
  product->setFont(bold);
  product->move(80, 16);
  product->adjustSize();
  auto* version = new QLabel("Version 8.07", panel);
  version->move(80, 40);
  version->adjustSize();
  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(104, 162, 65, 33);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}
