/*
 * Runs each registered test object in turn within one QApplication and folds the failures into the
 * exit code.
 */
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "qt/Desktop.h"
#include "tests/gui/GuiTests.h"

namespace {
std::vector<std::function<std::unique_ptr<QObject>()>>& Tests() {
  // Built on first use, because registrations run during static initialisation, whose order across
  // source files is not fixed.
  static std::vector<std::function<std::unique_ptr<QObject>()>> tests;
  return tests;
}
}  // namespace

bool RegisterTest(std::function<std::unique_ptr<QObject>()> make) {
  Tests().push_back(std::move(make));
  return true;
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication(app);
  // The tests keep their settings (recent files, last folder) apart from the user's.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  int failed = 0;
  for (const auto& make : Tests()) {
    std::unique_ptr<QObject> test = make();
    // qExec returns the number of failed tests.
    failed += QTest::qExec(test.get(), argc, argv);
  }
  return failed == 0 ? 0 : 1;
}
