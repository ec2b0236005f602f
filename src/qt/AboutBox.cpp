/*
 * Paints the program's icon in code and lays out a small modal dialog at fixed pixel positions.
 * The icon is drawn afresh on each call, and the dialog shows it scaled down beside the name and
 * the version.
 */
#include "qt/AboutBox.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>


QIcon ProgramIcon() {
  // A seamless tile: a glowing ring whose quarters meet again at the corners.
  QImage tile(64, 64, QImage::Format_RGB32);
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 64, 64);
  sky.setColorAt(0, QColor(60, 30, 120));
  sky.setColorAt(1, QColor(20, 110, 150));
  painter.fillRect(tile.rect(), sky);
  for (const QPoint centre : {QPoint(32, 32), QPoint(0, 0), QPoint(64, 0), QPoint(0, 64), QPoint(64, 64)}) {
    // The corner glow is already transparent at radius 14, so the ellipse of 22 drawn for every
    // centre leaves its outer 8 pixels unpainted there.
    QRadialGradient glow(centre, centre == QPoint(32, 32) ? 22 : 14);
    glow.setColorAt(0, QColor(255, 240, 160));
    glow.setColorAt(0.6, QColor(240, 120, 60, 200));
    glow.setColorAt(1, QColor(240, 120, 60, 0));
    painter.setBrush(glow);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, 22, 22);
  }
  painter.end();
  return QIcon(QPixmap::fromImage(tile));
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
  // Comes after the font: no layout sizes this label, so it has to be measured with the bold face.
  product->adjustSize();
  auto* version = new QLabel(QString("Version ") + VELMORA_VERSION, panel);
  version->move(80, 40);
  version->adjustSize();
  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(104, 162, 65, 33);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Centre goes on centre: on a 1920 x 1080 screen at the origin, (959, 539) less (132, 101) puts
  // the corner at (827, 438).
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}
