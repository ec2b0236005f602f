// velmora: the desktop program.
#include <QApplication>

#include "qt/Desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication(app);
  Desktop desktop;
  desktop.window.show();
  return app.exec();
}
