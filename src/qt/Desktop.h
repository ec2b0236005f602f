#pragma once
// The whole desktop program: the model with its dialogs and frame, and the windows.
#include "app/Program.h"
#include "qt/MainWindow.h"
#include "qt/MdiFrame.h"
#include "qt/QtDialogs.h"

class QApplication;
class QCoreApplication;

// Style, font, names and icon of the application.
void SetUpApplication(QApplication& app);
// Qt's own texts (dialogs, menus, the command line's help) in German.
void InstallGermanTranslation(QCoreApplication& app);
// Lets the picture-file readers draw SVG documents (enhanced metafiles).
void InstallSvgRenderer();

class Desktop {
 public:
  // With `dialogs` null the program asks through Qt's dialogs.
  explicit Desktop(DialogHost* dialogs = nullptr);

  QtDialogs qtDialogs;
  MdiFrame frame;
  Program program;
  MainWindow window;
};
