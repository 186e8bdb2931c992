// Completion in the From box of the real main window: the list under the box follows the
// typed unit name, takes Enter or Tab only after the user moved into it, and what it
// puts in reaches the panel as typed text does.

#include "gui/widgets/completionpopup.h"
#include "support/testshell.h"

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace tarnel;

namespace {
struct Shell : TestShell {
    Shell() : TestShell("UnitFile=default.unt\nMultiTabMode=0\n") {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("window not exposed");
        box = window.findChild<QLineEdit*>("eSource");
        popup = box->findChild<CompletionPopup*>();
        box->setFocus();
    }
    /// Types `value`, then "[" to open the whole text, then `unit`.
    void type(const char* value, const QString& unit) {
        box->selectAll();
        QTest::keyClicks(box, value);
        QTest::keyClick(box, '[');
        QVERIFY(io().EditMode());
        QTest::keyClicks(box, unit);
    }
    QStringList offers() const {
        QStringList out;
        for (int i = 0; i < popup->list()->count(); ++i)
            out << popup->list()->item(i)->text();
        return out;
    }
    QLineEdit* box = nullptr;
    CompletionPopup* popup = nullptr;
};
} // namespace

class CompletionTest : public QObject {
    Q_OBJECT
  private slots:
    void arrowThenEnterPutsTheSymbolIn();
    void enterAndTabWithoutArrowsAreTheBoxs();
    void escapeClosesTheListOnly();
    void aClickPutsTheSymbolIn();
};

void CompletionTest::arrowThenEnterPutsTheSymbolIn() {
    Shell s;
    QVERIFY(s.popup);
    s.type("1", "tablesp");
    QVERIFY(s.popup->isOpen());
    QCOMPARE(s.offers().value(0), QString("tablespoon (US) [tbsp]"));
    QVERIFY(!s.popup->list()->hasFocus());
    QVERIFY(s.box->hasFocus());
    QTest::keyClick(s.box, Qt::Key_Down);
    QCOMPARE(s.popup->list()->currentRow(), 0);
    QTest::keyClick(s.box, Qt::Key_Return);
    QVERIFY(!s.popup->isOpen());
    QCOMPARE(s.box->text(), QString("1 [tbsp]"));
    // The panel learnt it as typed text: still editing, the source read anew.
    QVERIFY(s.io().EditMode());
    QCOMPARE(s.source(), QString("1 [tbsp]"));
    QCOMPARE(s.box->cursorPosition(), 7);
    QTest::keyClick(s.box, Qt::Key_Return);
    QVERIFY(!s.io().EditMode());
    QCOMPARE(s.source(), QString("1 [tbsp]"));
    QVERIFY(s.messages.texts.empty());
}

void CompletionTest::enterAndTabWithoutArrowsAreTheBoxs() {
    Shell s;
    s.type("35", "mpg");
    QVERIFY(s.popup->isOpen()); // mpg itself, mpg_UK, ...
    QTest::keyClick(s.box, Qt::Key_Return);
    QVERIFY(!s.popup->isOpen());
    QVERIFY(!s.io().EditMode());
    QCOMPARE(s.source(), QString("35 [mpg]"));
    QVERIFY2(s.target().endsWith("]"), qPrintable(s.target()));

    // Down and Up again: back in the box, Tab commits and moves on.
    s.type("1", "tbs");
    QVERIFY(s.popup->isOpen());
    QTest::keyClick(s.box, Qt::Key_Down);
    QTest::keyClick(s.box, Qt::Key_Up);
    QCOMPARE(s.popup->list()->currentRow(), -1);
    QTest::keyClick(s.box, Qt::Key_Backspace);
    QTest::keyClicks(s.box, "sp");
    QVERIFY(s.popup->isOpen());
    QTest::keyClick(s.box, Qt::Key_Tab);
    QVERIFY(!s.popup->isOpen());
    QVERIFY(!s.io().EditMode());
    QCOMPARE(s.source(), QString("1 [tbsp]"));
}

void CompletionTest::escapeClosesTheListOnly() {
    Shell s;
    s.type("2", QString::fromUtf8("µ"));
    QVERIFY(s.popup->isOpen());
    QVERIFY2(s.offers().contains("micrometre [um]"), qPrintable(s.offers().join('|')));
    QTest::keyClick(s.box, Qt::Key_Escape);
    QVERIFY(!s.popup->isOpen());
    QVERIFY(s.io().EditMode());
    QCOMPARE(s.box->text(), QString::fromUtf8("2 [µ]"));
    // Typing on opens it again; a name that matches nothing, or a separator, closes it.
    QTest::keyClick(s.box, 'm');
    QVERIFY(s.popup->isOpen());
    QCOMPARE(s.offers().value(0), QString("micrometre [um]"));
    QTest::keyClick(s.box, '/');
    QVERIFY(!s.popup->isOpen());
    QTest::keyClicks(s.box, "zzq");
    QVERIFY(!s.popup->isOpen());
}

void CompletionTest::aClickPutsTheSymbolIn() {
    Shell s;
    s.type("3", "kW.");
    QVERIFY(!s.popup->isOpen()); // nothing typed after the separator yet
    QTest::keyClicks(s.box, "h");
    QVERIFY(s.popup->isOpen());
    const int row = int(s.offers().indexOf("hour [h]"));
    QVERIFY2(row >= 0, qPrintable(s.offers().join('|')));
    QListWidget* list = s.popup->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    QVERIFY(!s.popup->isOpen());
    QVERIFY(s.box->hasFocus());
    QCOMPARE(s.source(), QString("3 [kW.h]"));
}

QTEST_MAIN(CompletionTest)
#include "completion_test.moc"
