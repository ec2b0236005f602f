// velmora: the desktop program.
#include <QApplication>

#include "qt/Desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication(app);
  Desktop desktop;
  desktop.window.show();
  // Pictures named on the command line open as documents.
  desktop.window.OpenFiles(app.arguments().mid(1));
  return app.exec();
}
