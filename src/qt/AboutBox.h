#pragma once
// The information box "Info": the program's name and version, closed with "OK".
#include <QDialog>

class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);
};

// The program's icon.
class QIcon;
QIcon ProgramIcon();
