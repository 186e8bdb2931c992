// A conversion typed as a person types it into the real window: the quantity in From,
// Tab, the target's unit part in To, Enter; the result is read back through Copy.

#include "gui/views/tfmsimple.h"
#include "gui/views/tfmsimpleone.h"
#include "support/testshell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace tarnel;

namespace {

struct Typed {
    QString source, target, result;
};

class Window : public TestShell {
  public:
    explicit Window(const QString& ini) : TestShell(ini) {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    /// Keys as a person presses them, each to whatever has the focus then.
    static void keys(const QString& text) {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    /// Ctrl+A and the quantity in From, Tab, the target in To, Enter.
    void convert(const Typed& t) {
        box("eSource")->setFocus();
        key(Qt::Key_A, Qt::ControlModifier);
        keys(t.source);
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box("eTarget"));
        keys(t.target);
        key(Qt::Key_Return);
    }
    QString copied() {
        QApplication::clipboard()->setText("nothing");
        QTest::mouseClick(window.findChild<QPushButton*>("btnCopy"), Qt::LeftButton);
        return QApplication::clipboard()->text();
    }
    QString message() { return window.findChild<QLabel*>("lblPanelMessage")->text(); }
};

const char* kIntegrated = "UnitFile=default.unt\nMultiTabMode=0\nCopyBoth=0\n";
const char* kFiveTabs = "UnitFile=default.unt\nMultiTabMode=1\nCopyBoth=0\n";

} // namespace

class TypedConversionTest : public QObject {
    Q_OBJECT
  private slots:
    void integratedLayout();
    void fiveTabLayout();
    void refusedPairShowsItsHintAndNoNumber();
    void typedTargetRules();
    void tabOrder();
    void everyButtonIsReachableByTab();
    void firstKeysAfterAStartConvert();
};

void TypedConversionTest::integratedLayout() {
    Window w(kIntegrated);
    const Typed cases[] = {{"35 [mpg]", "L_100km", "6.720417 [L_100km]"},
                           {"1.2 [kW.h]", "MJ", "4.32 [MJ]"},
                           {"50 [mg/kg]", "ppm", "50 [ppm]"}};
    for (const Typed& t : cases) {
        w.convert(t);
        QCOMPARE(w.box("eTarget")->text(), t.result);
        QCOMPARE(w.copied(), t.result);
    }
}

void TypedConversionTest::fiveTabLayout() {
    Window w(kFiveTabs);
    w.tabs()->setCurrentIndex(0);
    w.convert({"45 [mi/h]", "m/s", ""});
    QCOMPARE(w.box("eTarget")->text(), QString("20.1168 [m/s]"));
    QCOMPARE(w.copied(), QString("20.1168 [m/s]"));
    // The typed target has the rows' categories: the rows show its units.
    const auto& rows = w.window.simpleView()->rowWidgets();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0]->findChild<QComboBox*>("cbOutUnit")->currentText().contains("[m]"), true);
    QVERIFY(!w.window.findChild<QLabel*>("lbTargetTyped")->isVisible());

    w.tabs()->setCurrentIndex(1);
    w.convert({"2 [bar]", "psi", ""});
    QCOMPARE(w.box("eTarget")->text(), QString("29.00755 [psi]"));
    QCOMPARE(w.copied(), QString("29.00755 [psi]"));
}

void TypedConversionTest::refusedPairShowsItsHintAndNoNumber() {
    Window w(kIntegrated);
    w.convert({"0.5 [BTU/h.ft.°F]", "W/m.K", ""});
    QCOMPARE(int(w.io().targetState()), int(TargetState::Refused));
    QVERIFY2(w.message().contains("d°F"), qPrintable(w.message()));
    QVERIFY(!w.box("eTarget")->text().contains(QRegularExpression("[0-9]")));
    QCOMPARE(w.copied(), QString("nothing"));
}

void TypedConversionTest::typedTargetRules() {
    Window w(kFiveTabs);
    w.tabs()->setCurrentIndex(0);
    w.convert({"35 [mpg]", "L_100km", ""});
    QCOMPARE(w.box("eTarget")->text(), QString("6.720417 [L_100km]"));
    auto* label = w.window.findChild<QLabel*>("lbTargetTyped");
    QVERIFY(label->isVisible()); // another category than the row's: greyed rows

    // Every value keystroke converts to it again.
    w.box("eSource")->setFocus();
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.keys("70");
    QCOMPARE(w.box("eTarget")->text(), QString("3.360208 [L_100km]"));

    // Away to History and back: the target typed comes back.
    w.tabs()->setCurrentIndex(4);
    QCOMPARE(w.box("eTarget")->text(), QString());
    QVERIFY(w.box("eTarget")->isReadOnly());
    w.tabs()->setCurrentIndex(0);
    QCOMPARE(w.box("eTarget")->text(), QString("3.360208 [L_100km]"));

    // Escape in To closes the completion list, then puts the last target back.
    w.box("eTarget")->setFocus();
    w.keys("km");
    w.key(Qt::Key_Escape);
    QCOMPARE(w.box("eTarget")->text(), QString("km"));
    w.key(Qt::Key_Escape);
    QCOMPARE(w.box("eTarget")->text(), QString("3.360208 [L_100km]"));

    // The History recorded the pairs; a double-click on the newest, back on Simple, brings
    // the typed target back with the greyed rows.
    w.tabs()->setCurrentIndex(4);
    auto* log = w.window.findChild<QTableWidget*>("sgLog");
    QCOMPARE(log->item(1, 3)->text(), QString("6.720417 [L_100km]")); // recorded at Enter
    QCOMPARE(log->item(0, 3)->text(), QString("3.360208 [L_100km]"));
    w.io().typeTarget(""); // forgotten, so only the History can bring it back
    const QPoint at = log->visualRect(log->model()->index(0, 1)).center();
    // A view takes a double click only after a press on the same cell.
    QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, at);
    w.tabs()->setCurrentIndex(0);
    QCOMPARE(w.source(), QString("70 [mpg]"));
    QCOMPARE(w.box("eTarget")->text(), QString("3.360208 [L_100km]"));
    QVERIFY(label->isVisible());

    // A unit picked in a row replaces the typed target.
    QVERIFY(w.pickTarget(
        0,
        w.window.simpleView()->rowWidgets()[0]->findChild<QComboBox*>("cbOutUnit")->itemText(0)));
    QVERIFY(w.io().typedTarget().empty());
    QVERIFY(!label->isVisible());
}

void TypedConversionTest::tabOrder() {
    for (const char* ini : {kIntegrated, kFiveTabs}) {
        Window w(ini);
        if (w.tabs()->isVisible()) w.tabs()->setCurrentIndex(0);
        w.box("eSource")->setFocus();
        w.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.box("eTarget"));
        w.key(Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && next != w.box("eSource") && next != w.box("eTarget"));
        // Shift+Tab walks back, never trapped.
        w.key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.box("eTarget"));
        w.key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.box("eSource"));
    }
}

void TypedConversionTest::everyButtonIsReachableByTab() {
    for (const char* ini : {kIntegrated, kFiveTabs})
        for (int tab : {0, 1, 2, 3, 4}) {
            Window w(ini);
            if (!w.tabs()->isVisible() && tab > 0) break;
            if (w.tabs()->isVisible()) w.tabs()->setCurrentIndex(tab);
            w.box("eSource")->setFocus();
            QSet<QWidget*> reached;
            for (int i = 0; i < 400 && !reached.contains(QApplication::focusWidget()); ++i) {
                reached.insert(QApplication::focusWidget());
                w.key(Qt::Key_Tab);
            }
            QStringList missed;
            for (QAbstractButton* b : w.window.findChildren<QAbstractButton*>())
                if (b->isVisible() && b->isEnabled() && !reached.contains(b) &&
                    !qobject_cast<QTabBar*>(b->parent()))
                    missed << b->objectName() + " \"" + b->text() + "\"";
            QVERIFY2(missed.isEmpty(),
                     qPrintable(QString("%1 tab %2: %3").arg(ini).arg(tab).arg(missed.join(", "))));
        }
}

void TypedConversionTest::firstKeysAfterAStartConvert() {
    // No click and no Ctrl+A first: the keys go where the window put the focus, which on
    // the five-tab layout is Edit's whole text holding an empty unit part.
    for (const char* ini : {kIntegrated, kFiveTabs}) {
        Window w(ini);
        QCOMPARE(QApplication::focusWidget(), w.box("eSource"));
        Window::keys("5 [km]");
        Window::key(Qt::Key_Return);
        QCOMPARE(w.source(), QString("5 [km]"));
        QCOMPARE(w.message(), QString());
        w.tabs()->setCurrentIndex(0);
        w.convert({"5 [km]", "m", ""});
        QCOMPARE(w.box("eTarget")->text(), QString("5000 [m]"));
    }
}

QTEST_MAIN(TypedConversionTest)
#include "typedconversion_test.moc"
