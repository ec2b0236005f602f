#include "qt/Desktop.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QStyleFactory>

#include "qt/AboutBox.h"

void SetUpApplication(QApplication& app) {
  app.setApplicationName("VMR8x");
  app.setStyle(QStyleFactory::create("Fusion"));
  // A small sans-serif type, as the fixed layout of the panels expects.
  QFont font("Nimbus Sans");
  font.setPixelSize(11);
  app.setFont(font);
  app.setWindowIcon(ProgramIcon());
}

Desktop::Desktop(DialogHost* dialogs)
    : program(dialogs ? *dialogs : static_cast<DialogHost&>(qtDialogs), frame), window(program, frame) {
  qtDialogs.SetParent(&window);
}
