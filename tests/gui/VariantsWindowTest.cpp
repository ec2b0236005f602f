// The window of variants: a grid of the current settings from nine states, drawn side by
// side; a click on one makes the document OK would make from its state.
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "app/MainForm.h"
#include "qt/Desktop.h"
#include "qt/VariantsWindow.h"
#include "tests/gui/GuiTests.h"

class VariantsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void aClickedVariantBecomesTheDocumentOkMakesFromItsState() {
    Desktop d;
    TMainForm& m = d.program.MainForm;
    d.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    m.UserEvent([&] { m.ComboBoxM1.UserSetText("Wolken"); });
    m.UserEvent([&] { m.EditG1M1.SetText("64"); });
    m.UserEvent([&] { m.EditG2M1.SetText("48"); });
    // Offered for a type that draws random numbers, not for one that draws none.
    QVERIFY(d.window.Binder().WidgetOf(m.ButtonVarM1)->isEnabled());
    QTest::mouseClick(d.window.Binder().WidgetOf(m.ButtonVarM1), Qt::LeftButton);
    VariantsWindow* window = d.window.Variants();
    QVERIFY(window && window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window->Runs().Ended(), 20000);
    QTRY_VERIFY(window->Tile(8)->isEnabled());
    QCOMPARE(static_cast<int>(window->Runs().Variants().size()), 9);
    const Picture chosen = window->Runs().Variants()[4]->picture;
    QTest::mouseClick(window->Tile(4), Qt::LeftButton);
    QTRY_COMPARE(m.Documents().size(), std::size_t{1});
    QVERIFY(!window->isVisible());
    QVERIFY(m.ActiveDocument()->Image1.picture.Bytes() == chosen.Bytes());
    QCOMPARE(m.StatusText(), std::string("Fertig"));

    m.UserEvent([&] { m.ComboBoxM1.UserSetText("Julia-Menge"); });
    QVERIFY(!d.window.Binder().WidgetOf(m.ButtonVarM1)->isEnabled());
    QVERIFY(!m.EinstVarianten.Enabled());
  }
};

static const bool registered = RegisterTest([] { return std::make_unique<VariantsWindowTest>(); });

#include "VariantsWindowTest.moc"
