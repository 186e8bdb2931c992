// The Simple and History views in the main window: rows per dimension in the right
// panel, a picked unit and a keystroke reconvert, conversions land in the History grid,
// and its buttons hand entries back.

#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "gui/shell/tfrmunitsconvert.h"
#include "gui/views/tfmintegconv.h"
#include "gui/views/tfmsimple.h"
#include "gui/views/tfmsimpleone.h"
#include "gui/views/tfmunitlog.h"
#include "support/testshell.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace tarnel;

namespace {
struct Shell : TestShell {
    using TestShell::TestShell;
    TfmSimpleOne* row(int i) { return window.simpleView()->rowWidgets().at(size_t(i)); }
    QTableWidget* log() { return window.findChild<QTableWidget*>("sgLog"); }
};
} // namespace

class SimpleHistoryTest : public QObject {
    Q_OBJECT
  private slots:
    void rowsInTheirPanelsConvertOnPickAndKeystroke();
    void tabChangeRecordsIntoHistory();
    void keyStepsThroughAClosedListRecordTheSettledChoice();
    void integratedLayoutHidesTheDate();
    void integratedHistoryPageSettlesTheStepsMade();
};

// The source kg.m^2/s^3 gives three Simple rows, the first two in the upper panel and the third in
// the lower. Picking gram in row 0 turns 3 kg into 3000 g. Typing a 0 after the value makes 30,
// and the row reconverts to 30000 g without another pick.
void SimpleHistoryTest::rowsInTheirPanelsConvertOnPickAndKeystroke() {
    Shell s;
    s.io().setSource("3 [kg.m^2/s^3]");
    s.clickTab(0);
    QCOMPARE(s.window.simpleView()->rowWidgets().size(), size_t(3));
    const char* panels[] = {"pnlUpper", "pnlUpper", "pnlLower"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(s.row(i)->parentWidget()->objectName(), QString(panels[i]));
    // The default TestShell ini sets MultiTabMode=1, the layout in which a row shows its
    // sbSI_Target.
    QVERIFY(s.row(0)->findChild<QWidget*>("sbSI_Target")->isVisibleTo(s.row(0))); // multi-tab
    QVERIFY(!s.window.findChild<QLabel*>("lbOne")->isVisibleTo(s.window.simpleView()));

    QVERIFY(s.pickTarget(0, "gram [g]"));
    QCOMPARE(s.target(), QString("3000 [g.m^2/s^3]"));
    // keyClicks types at the caret after the value part 3 in eSource, so only the number changes
    // and the unit part stays.
    QTest::keyClicks(s.box("eSource"), "0");
    QCOMPARE(QString::fromStdString(s.io().Source()), QString("30 [kg.m^2/s^3]"));
    QCOMPARE(s.target(), QString("30000 [g.m^2/s^3]"));
    QVERIFY(s.messages.texts.empty());
}

void SimpleHistoryTest::tabChangeRecordsIntoHistory() {
    {
        Shell s;
        s.io().setSource("5 [km]");
        s.clickTab(0);
        QVERIFY(s.pickTarget(0, "metre [m]"));
        QVERIFY(s.pickTarget(0, "foot [ft]"));
        // Two picks in row 0 convert 5 km first to m, then to ft. On the History tab the newest is
        // row 0, and column 3 holds the target.
        s.clickTab(4);
        QCOMPARE(s.log()->rowCount(), 2); // two picks; leaving adds nothing new
        QCOMPARE(s.log()->item(0, 3)->text(), QString("16404.2 [ft]"));
        QCOMPARE(s.log()->item(1, 3)->text(), QString("5000 [m]"));
        // Column 0 is the date column, the one the integrated layout hides; its text starts with a
        // space.
        QVERIFY(s.log()->item(0, 0)->text().startsWith(' '));
        QVERIFY(s.io().TargetEmpty());

        // Row 1 is the older entry, 5 km to m. Copy writes it as source = target. TargetBack puts
        // its target into the source and leaves the target empty.
        s.log()->selectRow(1);
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(s.window.findChild<QPushButton*>("atbCopy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("5 [km] = 5000 [m]"));
        QTest::mouseClick(s.window.findChild<QPushButton*>("atbTargetBack"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(s.io().Source()), QString("5000 [m]"));
        QVERIFY(s.io().TargetEmpty());
        // A double click on the newest entry brings back both its source and its target.
        emit s.log()->cellDoubleClicked(0, 1);
        QCOMPARE(QString::fromStdString(s.io().Source()), QString("5 [km]"));
        QCOMPARE(s.target(), QString("16404.2 [ft]"));
        QVERIFY(s.messages.texts.empty());

        // The file holds the entries, newest first.
        QFile file(QString::fromStdString(s.root.unitConverter()) + "TarnelUC.log");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // FF FE is the UTF-16 little-endian byte order mark. The two bytes are skipped, and the
        // rest is read as char16_t pairs: (size - 2) / 2 of them.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        QVERIFY(text.startsWith("4,3\r\n"));
        QVERIFY(text.contains("3,1,16404.2 [ft]\r\n"));
    }
}

// Down keys on a closed list move its choice and convert at each step, but History gets one entry
// only once the choice settles.
void SimpleHistoryTest::keyStepsThroughAClosedListRecordTheSettledChoice() {
    Shell s;
    s.window.show();
    // The window is shown and made active so that setFocus and the key clicks act as the user's
    // would.
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.io().setSource("5 [km]");
    s.clickTab(0);
    auto* list = s.row(0)->findChild<QComboBox*>("cbOutUnit");
    auto* source = s.box("eSource");
    const auto entries = [&s] { return s.window.findChild<TfmUnitLog*>()->model().entryCount(); };
    struct Case {
        const char* settle; // what the user does after three steps
        std::function<void()> run;
    } cases[] = {
        {"focus leaves the list", [&] { source->setFocus(); }},
        {"Enter", [&] { QTest::keyClick(list, Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        // The wait runs past the keyboard input interval, so keys of the previous case are not
        // joined to this one's.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        list->setFocus();
        const int before = entries();
        const int at = list->currentIndex();
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), at + 3);
        // Each step converts...
        QCOMPARE(s.target().section(' ', 1), "[" + list->currentText().section('[', 1));
        QCOMPARE(entries(), before); // ...but the History waits
        c.run();
        QCOMPARE(entries(), before + 1);
        // The settled entry lands in row 0 and carries the target now shown.
        QCOMPARE(s.log()->item(0, 3)->text(), s.target());
    }
    // New rows while a list holds the focus after a step: the old row, its model gone,
    // settles nothing as it is taken down.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    const int before = entries();
    // 7 s has a single dimension, so the rows are rebuilt down to one. processEvents lets the
    // pending events run before the count.
    s.io().setSource("7 [s]");
    QCoreApplication::processEvents();
    QCOMPARE(s.window.simpleView()->rowWidgets().size(), size_t(1));
    QCOMPARE(entries(), before);
}

void SimpleHistoryTest::integratedLayoutHidesTheDate() {
    Shell s("UnitFile=default.unt\nMultiTabMode=0\n");
    // MultiTabMode=0 is the integrated layout. Its History grid hides the date column, and the
    // Simple model starts not Expanded.
    QVERIFY(s.log()->isColumnHidden(0));
    QVERIFY(!s.window.simpleView()->model().Expanded());
}

// The integrated layout shows the rows beside its History page: turning to the page is
// leaving the list, so the steps made settle and the pair is there to see.
void SimpleHistoryTest::integratedHistoryPageSettlesTheStepsMade() {
    Shell s("UnitFile=default.unt\nMultiTabMode=0\n");
    s.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.io().setSource("5 [km]");
    // The integrated layout has no Simple tab to enter, so its model's Execute is called with the
    // source to build the rows.
    s.window.integratedView()->model().Execute(s.io().Source());
    auto* list = s.row(0)->findChild<QComboBox*>("cbOutUnit");
    list->setFocus();
    const auto entries = [&s] { return s.window.findChild<TfmUnitLog*>()->model().entryCount(); };
    const int before = entries();
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(entries(), before);
    auto* pages = s.window.findChild<QTabWidget*>("PageControl1");
    // Tab 1 of PageControl1 is the History page. QTRY_COMPARE polls, since the entry is added
    // while events are processed after the click.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    QCOMPARE(pages->currentIndex(), 1);
    QTRY_COMPARE(entries(), before + 1);
    QCOMPARE(s.log()->item(0, 3)->text(), s.target());
}

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include supplies
// the meta-object for the Q_OBJECT class declared in this file.
QTEST_MAIN(SimpleHistoryTest)
#include "simplehistory_test.moc"
