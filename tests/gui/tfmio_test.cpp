// The From/To panel's wiring: keys and clicks reach the model, the model's cells appear.
#include "gui/views/tfmio.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

using namespace tarnel;

// Each test gets a fresh model and panel from init(). The abbreviation list maps deg to °, the
// view counts source changes, and the helpers find the panel's widgets and grid cells by name.
class TfmIOTest : public QObject {
    Q_OBJECT
    AbbrevList abbr = AbbrevList::fromLines({"deg=°"});
    std::unique_ptr<TfmIOModel> model;
    std::unique_ptr<TfmIO> panel;
    int valueChanges = 0;
    // Like a view: every change of the source is parsed, so notation errors surface.
    struct View : SourceListener {
        explicit View(TfmIOTest& t) : test(t) {}
        void OnSourceChange() override {
            ++test.valueChanges;
            test.model->DimRec(TSrcTrg::Src);
        }
        void OnSourceReplaced() override { OnSourceChange(); }
        TfmIOTest& test;
    } view{*this};

    QLineEdit* edit() { return panel->findChild<QLineEdit*>("eSource"); }
    QTableWidget* grid() { return panel->findChild<QTableWidget*>("sgIO"); }
    QRect cellRect(int col, int row) {
        return grid()->visualRect(grid()->model()->index(row, col));
    }
    QColor editBackground() { return edit()->palette().color(QPalette::Base); }

  private slots:
    void init() {
        model = std::make_unique<TfmIOModel>(abbr, [] { return 7; });
        panel = std::make_unique<TfmIO>(*model);
        panel->Init();
        valueChanges = 0;
        // The counter is reset before the view listens, so only the test's own changes are
        // counted.
        model->listen(view);
        panel->resize(520, panel->height());
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    }
    void cleanup() {
        // The panel was built on a reference to the model, so it is destroyed first.
        panel.reset();
        model.reset();
    }

    void typingInValueModeGoesThroughTheKeyFilter() {
        // In value mode the key filter drops the x. Only 1 and 5 reach the model, which makes two
        // changes, and the box keeps the normal base colour.
        QTest::keyClicks(edit(), "1x5");
        QCOMPARE(model->editText(), std::string("15"));
        QCOMPARE(edit()->text(), QString("15"));
        QCOMPARE(valueChanges, 2);
        QCOMPARE(editBackground(), panel->palette().color(QPalette::Base));
        // ".2.3" makes 15.2.3, which is no number, and the box takes the tooltip background.
        QTest::keyClicks(edit(), ".2.3");
        QCOMPARE(editBackground(), QToolTip::palette().color(QPalette::ToolTipBase));

        // Even where the tab keeps value mode, "[" opens the unit part in place: the caret
        // between the brackets, "]" steps over the closing one, Enter commits.
        model->ModeLocked = true;
        QTest::keyClick(edit(), '[');
        QVERIFY(model->EditMode());
        QCOMPARE(edit()->text(), QString("15.2.3 []"));
        QTest::keyClicks(edit(), "km]");
        QCOMPARE(edit()->text(), QString("15.2.3 [km]"));
        QCOMPARE(edit()->cursorPosition(), edit()->text().size());
        // Enter leaves edit mode: the box keeps the value, and the unit moves to cell (1, 1).
        QTest::keyClick(edit(), Qt::Key_Return);
        QVERIFY(!model->EditMode());
        QCOMPARE(edit()->text(), QString("15.2.3"));
        QCOMPARE(model->cell(1, 1), std::string("[km]"));
    }

    // Without ModeLocked, "[" switches to edit mode with the whole text, 5 [], in the box. The box
    // has a light green background, and the sign cell shows X.
    void bracketSwitchesToEditModeWhereTheWholeTextIsTyped() {
        QTest::keyClicks(edit(), "5");
        QTest::keyClick(edit(), '[');
        QVERIFY(model->EditMode());
        QCOMPARE(edit()->text(), QString("5 []"));
        QCOMPARE(editBackground(), QColor(0xEC, 0xFF, 0xEC));
        QCOMPARE(grid()->item(1, 2)->text(), QString("X"));
        // The edit box now reaches over the unit cell.
        QCOMPARE(edit()->geometry().right(), cellRect(1, 1).right());

        edit()->selectAll();
        QTest::keyClicks(edit(), "2 [deg]");
        QCOMPARE(model->Source(), std::string("2 [deg]"));
        QTest::keyClick(edit(), Qt::Key_Return);
        QVERIFY(!model->EditMode());
        QCOMPARE(edit()->text(), QString("2"));
        // The abbreviation list turns the typed deg into ° in the unit cell, and the box shrinks
        // back to the value cell.
        QCOMPARE(grid()->item(1, 1)->text(), QString("[°]"));
        QCOMPARE(edit()->geometry(), cellRect(0, 1));
    }

    void modelCellsAppearInTheGrid() {
        model->setSource("5 [deg]");
        model->setTarget("0.08726646 [rad]");
        // The header cells spell their words with spaces between the letters. The sign cell shows
        // = until swapping turns it into <-.
        QCOMPARE(grid()->item(0, 0)->text(), QString(" F r o m"));
        QCOMPARE(grid()->item(0, 3)->text(), QString(" T o"));
        QCOMPARE(edit()->text(), QString("5"));
        QCOMPARE(grid()->item(1, 1)->text(), QString("[°]"));
        QCOMPARE(grid()->item(1, 2)->text(), QString("="));
        // To's box shows the target over its cell.
        auto* to = panel->findChild<QLineEdit*>("eTarget");
        QCOMPARE(to->text(), QString("0.08726646 [rad]"));
        // The target box lies inside the To cell, while the source box covers exactly the value
        // cell.
        QVERIFY(cellRect(3, 1).contains(to->geometry()));
        QCOMPARE(edit()->geometry(), cellRect(0, 1));
        model->setSwapping(true);
        QCOMPARE(grid()->item(0, 2)->text(), QString("<-"));
    }

    void signCellInEditMode_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("right click clears") << Qt::RightButton << " []";
        QTest::newRow("left click deletes the units") << Qt::LeftButton << "5 []";
    }
    // In edit mode, a click on the sign cell (column 2, row 1) edits the text but keeps edit mode.
    // A right click leaves " []", and a left click leaves "5 []".
    void signCellInEditMode() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, text);
        model->setSource("5 [m]");
        model->setEditMode(true);
        QTest::mouseClick(grid()->viewport(), button, {}, cellRect(2, 1).center());
        QCOMPARE(edit()->text(), text);
        QVERIFY(model->EditMode());
    }

    void rightClickOffersOnlyWhatThereIsToCopy() {
        model->setSource("5 [m]");
        model->setTarget("");
        auto* menu = panel->findChild<QMenu*>("pmIOTable");
        // With an empty target, only the copy of the source is enabled.
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, cellRect(3, 1).center());
        // QTRY_VERIFY polls, because the menu opens only after the click is handled.
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->findChild<QAction*>("piCopySource")->isEnabled());
        QVERIFY(!menu->findChild<QAction*>("piCopyTarget")->isEnabled());
        QVERIFY(!menu->findChild<QAction*>("piCopyBoth")->isEnabled());
        menu->hide();
    }

    void aTypingErrorIsReportedOnceAndClearedWhenFixed() {
        QSignalSpy errors(panel.get(), &TfmIO::typingError);
        model->setSource("3 [m]");
        model->setEditMode(true);
        edit()->selectAll();
        QTest::keyClicks(edit(), "3 [m.s^-2]");
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.last().at(0).toString(), QString("Wrong degree number."));
        const auto before = errors.count();
        QTest::keyClick(edit(), ' ');
        QCOMPARE(errors.count(), before); // the same message is not sent again
        // The caret is at the end after the typed space. Four backspaces take off the space, ], 2
        // and -, which leaves 3 [m.s^. Typing 2] then completes 3 [m.s^2], and an empty message
        // reports the error cleared.
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QTest::keyClicks(edit(), "2]");
        QCOMPARE(model->Source(), std::string("3 [m.s^2]"));
        QCOMPARE(errors.last().at(0).toString(), QString());
    }
};

// QTEST_MAIN builds the application and runs init, each test slot and cleanup in turn.
QTEST_MAIN(TfmIOTest)
#include "tfmio_test.moc"
