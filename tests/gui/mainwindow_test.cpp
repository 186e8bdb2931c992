// The main window's wiring: tab clicks run the tab protocol over the views, Copy fills
// the clipboard, Help opens the page of the context, closing writes the window size.

#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "gui/editor/tfrmprogressmsg.h"
#include "gui/editor/tfrmunitedit.h"
#include "gui/shell/helpwindow.h"
#include "gui/shell/tfrmoptcont.h"
#include "gui/shell/tfrmunitsconvert.h"
#include "gui/views/tfmallunits.h"
#include "gui/views/tfmsimple.h"
#include "support/dataroot.h"
#include "support/testshell.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace tarnel;

namespace {
using Shell = TestShell;

using Calls = std::vector<std::string>;
} // namespace

// Each slot builds its own window, either through the test shell or directly over a fresh
// TestDataRoot, so no state carries from one test to the next. A slot ending in _data fills the
// rows its namesake reads with QFETCH.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startsOnEditTabWithoutMessages();
    void tabClickRunsProtocol();
    void typingReachesActiveView();
    void leavingBaseMakesTargetTheSource();
    void copy_data();
    void copy();
    void refusalShowsNoNumberAndDisablesCopy();
    void pasteRebuildsTheRows();
    void keyboardSwitchesTabs();
    void helpContext_data();
    void helpContext();
    void closeWritesWindowSize();
    void damagedWindowSizeOpensOnTheScreen_data();
    void damagedWindowSizeOpensOnTheScreen();
    void optionsSwitchToIntegratedLayout();
    void optionsWithAnotherUnitFileReloadEveryView();
    void failedPieceOfStartUpLeavesAWorkingWindow();
    void unusableUnitFileEndsTheStart();
    void validateOnRequestRunsUnderTheProgressWindow();
    void closingAsksAnEditorHoldingEdits_data();
    void closingAsksAnEditorHoldingEdits();
};

void MainWindowTest::startsOnEditTabWithoutMessages() {
    Shell s;
    // The message text is printed only when the list is not empty, which keeps the failure message
    // from indexing an empty vector.
    QVERIFY2(s.messages.texts.empty(), s.messages.texts.empty() ? "" : s.messages.texts[0].c_str());
    QCOMPARE(s.window.windowTitle(), QString(" Tarnel Unit Converter v3.6"));
    // The window opens on the tab at index 3 of the tab bar, not on the first tab.
    QCOMPARE(s.tabBar()->currentIndex(), 3);
    // A fresh arrival enters the composing view: the panel edits the whole text.
    QVERIFY(s.io().EditMode());
    // The lock holds in the tabbed layout; optionsSwitchToIntegratedLayout expects it released
    // after switching layouts.
    QVERIFY(s.io().ModeLocked);
}

// Clicking the Simple tab, index 0, takes the panel out of edit mode, builds one row for the
// source's unit and copies the source into the empty target.
void MainWindowTest::tabClickRunsProtocol() {
    Shell s;
    s.io().setSource("5 [km]");
    s.clickTab(0);
    QCOMPARE(s.tabBar()->currentIndex(), 0);
    QVERIFY(!s.io().EditMode()); // composing let go of the panel
    QCOMPARE(s.window.simpleView()->rowWidgets().size(), size_t(1));      // Simple ran
    QCOMPARE(QString::fromStdString(s.io().Target()), QString("5 [km]")); // empty target filled

    // A pair that converts nothing is not worth an entry; one typed since the last pick
    // is recorded on leaving.
    QVERIFY(s.pickTarget(0, "metre [m]"));
    // The keystroke lands after the 5, so the source reads 52 [km], as the log check below
    // expects.
    QTest::keyClicks(s.box("eSource"), "2");
    // Tab 4 shows the history grid; leaving Simple for it records the typed conversion.
    s.clickTab(4);
    auto* log = s.window.findChild<QTableWidget*>("sgLog");
    // The newest entry comes first: row 0 is the one recorded on leaving and row 1 is the earlier
    // pick, with column 1 holding a source text and column 3 a result.
    QCOMPARE(log->rowCount(), 2);
    QCOMPARE(log->item(0, 1)->text(), QString("52 [km]"));  // recorded on leaving Simple
    QCOMPARE(log->item(1, 3)->text(), QString("5000 [m]")); // the pick
    // Recording the entry on leaving also empties the target.
    QVERIFY(s.io().TargetEmpty());
}

void MainWindowTest::typingReachesActiveView() {
    Shell s;
    s.io().setSource("5 [km]");
    s.clickTab(0);
    auto* source = s.box("eSource");
    QVERIFY(source);
    QTest::keyClicks(source, "2");
    // The Simple view reconverts on the keystroke; nothing is recorded meanwhile.
    QCOMPARE(QString::fromStdString(s.io().Target()), QString("52 [km]"));
    auto* log = s.window.findChild<QTableWidget*>("sgLog");
    // The cell may not exist yet, or may exist with no text; either one shows that nothing was
    // logged while typing.
    QVERIFY(!log->item(0, 1) || log->item(0, 1)->text().isEmpty());
}

// Tab 2 converts 1 km to 1000 m in the target, and leaving that tab moves the target into the
// source.
void MainWindowTest::leavingBaseMakesTargetTheSource() {
    Shell s;
    s.io().setSource("1 [km]");
    s.clickTab(2);
    QCOMPARE(QString::fromStdString(s.io().Target()), QString("1000 [m]"));
    s.clickTab(0);
    QCOMPARE(QString::fromStdString(s.io().Source()), QString("1000 [m]"));
}

// Without CopyBoth only the target text is copied; with it, the clipboard gets the source, " = ",
// then the target.
void MainWindowTest::copy_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("target alone") << "MultiTabMode=1\n"
                                  << "1000 [m]";
    QTest::newRow("CopyBoth") << "MultiTabMode=1\nCopyBoth=1\n"
                              << "1 [km] = 1000 [m]";
}

void MainWindowTest::copy() {
    QFETCH(QString, ini);
    QFETCH(QString, clipboard);
    // UnitFile is put in front of the row's options, so the two rows differ only in CopyBoth.
    Shell s("UnitFile=default.unt\n" + ini);
    // The Simple tab is entered first so that setting the source and target happens outside the
    // composing view.
    s.clickTab(0);
    s.io().setSource("1 [km]");
    s.io().setTarget("1000 [m]");
    s.clickTab(1); // All Units converts to the target's unit
    // Clearing the clipboard first means the comparison cannot pass on text left over from an
    // earlier run.
    QGuiApplication::clipboard()->clear();
    auto* copy = s.window.findChild<QPushButton*>("btnCopy");
    QVERIFY(copy->isEnabled());
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

// A refused conversion leaves the cell empty, disables Copy and shows the reason in the panel
// label.
void MainWindowTest::refusalShowsNoNumberAndDisablesCopy() {
    Shell s("UnitFile=default.unt\nMultiTabMode=1\n");
    s.clickTab(0);
    // A valid conversion first proves that Copy starts enabled, so the later disabled state comes
    // from the refusal.
    s.io().setSource("5 [km]"); // new units: the Simple view builds its rows and converts
    auto* copy = s.window.findChild<QPushButton*>("btnCopy");
    QVERIFY(copy->isEnabled());
    // Below absolute zero: refused in the view as in the headless converter.
    s.io().setSource("-300 [°C]");
    QCOMPARE(int(s.io().targetState()), int(TargetState::Refused));
    QCOMPARE(QString::fromStdString(s.io().cell(3, 1)), QString());
    QVERIFY(!copy->isEnabled());
    auto* refusal = s.window.findChild<QLabel*>("lblPanelMessage");
    QVERIFY(refusal && refusal->isVisibleTo(&s.window));
    QVERIFY(refusal->text().startsWith("Below absolute zero"));
    // A sentinel text goes on the clipboard; clicking the disabled button must leave it unchanged.
    QGuiApplication::clipboard()->setText("kept");
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    // A hover hint does not hide the refusal.
    s.window.statusBar()->showMessage("a hint");
    QVERIFY(refusal->isVisibleTo(&s.window));
}

// Pasting over the whole source replaces the unit, and the Simple rows are rebuilt for it.
void MainWindowTest::pasteRebuildsTheRows() {
    Shell s("UnitFile=default.unt\nMultiTabMode=1\n");
    s.clickTab(0);
    s.io().setSource("5 [km]");
    s.clickTab(0);
    auto* source = s.box("eSource");
    QGuiApplication::clipboard()->setText("60 [mi/h]");
    // Selecting everything makes the paste replace the source instead of inserting into it, so the
    // source becomes exactly the clipboard text.
    source->selectAll();
    source->paste();
    QCOMPARE(QString::fromStdString(s.io().Source()), QString("60 [mi/h]"));
    auto* simple = s.window.findChild<TfmSimple*>("fmSimple1");
    // The model is asked for its rows under both values of the flag, and each list holds exactly
    // one row after the rebuild.
    QCOMPARE(int(simple->model().rows(false).size()), 1);
    QCOMPARE(int(simple->model().rows(true).size()), 1);
    // The target keeps the units its rows still list.
    QCOMPARE(QString::fromStdString(s.io().Target()), QString("96.56064 [km/h]"));
}

// Ctrl+Tab and Ctrl+PageDown step forward, Ctrl+PageUp steps back, and Alt+digit selects tab digit
// minus one: Alt+5 gives index 4 and Alt+1 gives index 0.
void MainWindowTest::keyboardSwitchesTabs() {
    Shell s("UnitFile=default.unt\nMultiTabMode=1\n");
    s.window.show();
    // The shortcuts are tested only once the window is active, because qWaitForWindowActive fails
    // the test if it never becomes active.
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    auto* tabs = s.window.findChild<QTabWidget*>("pcMain");
    auto* source = s.box("eSource");
    source->setFocus();
    // Starting from index 0 makes each expected index follow from the key pressed before it.
    tabs->setCurrentIndex(0);
    QTest::keyClick(source, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(source, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    QTest::keyClick(source, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(source, Qt::Key_5, Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 4);
    QTest::keyClick(source, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 0);
}

// With tabs, the page depends on the current tab. In the integrated layout the same tab index 4
// gives a different page from History's, so the layout decides the page.
void MainWindowTest::helpContext_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("page");
    QTest::newRow("Simple") << "MultiTabMode=1\n" << 0 << "3213.html";
    QTest::newRow("History") << "MultiTabMode=1\n" << 4 << "3217.html";
    QTest::newRow("integrated") << "MultiTabMode=0\n" << 4 << "3211.html";
}

void MainWindowTest::helpContext() {
    QFETCH(QString, ini);
    QFETCH(int, tab);
    QFETCH(QString, page);
    Shell s("UnitFile=default.unt\n" + ini);
    s.window.show();
    // Waiting until the window is exposed lets the F1 key event reach a shown widget.
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    s.window.findChild<QTabWidget*>("pcMain")->setCurrentIndex(tab);
    QTest::keyClick(s.box("eSource"), Qt::Key_F1);
    // Help opens in a child window named frmHelp, which the test looks up after the key press.
    auto* help = s.window.findChild<HelpWindow*>("frmHelp");
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->currentPage(), page);
}

// Resizing after show and then closing writes the final size to TarnelUC.ext as CRLF-ended Width
// and Height lines.
void MainWindowTest::closeWritesWindowSize() {
    Shell s;
    s.window.show();
    s.window.resize(500, 300);
    s.window.close();
    QCOMPARE(s.root.read("TarnelUC.ext"), QByteArray("Width=500\r\nHeight=300\r\n"));
}

// The rows hold the largest int, a size larger than a screen, and a negative width paired with a
// huge height.
void MainWindowTest::damagedWindowSizeOpensOnTheScreen_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("2147483647") << QByteArray("Width=2147483647\r\nHeight=2147483647\r\n");
    QTest::newRow("20000") << QByteArray("Width=20000\r\nHeight=20000\r\n");
    QTest::newRow("negative") << QByteArray("Width=-5\r\nHeight=99999999\r\n");
}

void MainWindowTest::damagedWindowSizeOpensOnTheScreen() {
    QFETCH(QByteArray, file);
    RecordingMessages messages;
    TestDataRoot root;
    // The damaged file is written before the session and window are built, so the window starts
    // from it.
    QFile ext(QString::fromStdString(root.unitConverter()) + "TarnelUC.ext");
    QVERIFY(ext.open(QIODevice::WriteOnly));
    ext.write(file);
    ext.close();
    TDirMap dirs = root.dirs(messages);
    ConverterSession session(messages, dirs, true);
    TfrmUnitsConvert window(session, messages, ShellStart{});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    // QTRY_VERIFY retries because the frame's size is known only some time after the window is
    // exposed.
    QTRY_VERIFY(screen.contains(window.frameGeometry())); // frame included, once it is known
    // Even the negative width leaves the window no smaller than 333 by 203.
    QVERIFY(window.width() >= 333 && window.height() >= 203);
    window.close();
    // Saved back as it was shown: the next start opens the same way.
    QCOMPARE(
        root.read("TarnelUC.ext"),
        QString("Width=%1\r\nHeight=%2\r\n").arg(window.width()).arg(window.height()).toUtf8());
}

namespace {
/// Presses Options..., lets `change` work on the dialog and answers OK.
void runOptions(Shell& s, const std::function<void(TfrmOptCont&)>& change) {
    // QTest::mouseClick does not return until the modal dialog closes. The zero-delay timer
    // therefore runs inside the dialog's own event loop, and `seen` stays false if no options
    // dialog is active at that moment.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmOptCont*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        change(*dialog);
        // Accepting the dialog stands in for OK, so the changed options are stored and applied to
        // the window.
        dialog->accept();
    });
    QTest::mouseClick(s.window.findChild<QPushButton*>("btnOptAlone"), Qt::LeftButton);
    QVERIFY(seen);
}
} // namespace

// Selecting index 0 on pcUserMode writes MultiTabMode=0. The window then moves fmIO1 into the
// integrated frame, hides the tab widget and releases the mode lock.
void MainWindowTest::optionsSwitchToIntegratedLayout() {
    Shell s;
    s.window.show();
    runOptions(s,
               [](TfrmOptCont& d) { d.findChild<QTabWidget*>("pcUserMode")->setCurrentIndex(0); });
    QVERIFY(s.root.read("TarnelUC.ini").contains("MultiTabMode=0"));
    auto* integ = s.window.findChild<QFrame*>("fmIntegConv1");
    QVERIFY(integ->isVisible());
    QVERIFY(integ->isAncestorOf(s.window.findChild<QWidget*>("fmIO1")));
    QVERIFY(s.window.findChild<QTabWidget*>("pcMain")->isHidden());
    QVERIFY(!s.io().ModeLocked);
}

void MainWindowTest::optionsWithAnotherUnitFileReloadEveryView() {
    Shell s;
    // Another file with other text: the options compare texts, not names.
    QByteArray text = s.root.read("default.unt");
    // Renaming a category makes the file's text differ, and the tree's contents show whether the
    // new file was loaded.
    text.replace("<category name=\"Length\"", "<category name=\"Lengths\"");
    QFile other(QString::fromStdString(s.root.unitConverter()) + "other.unt");
    // Comparing the written count with the size catches a short write before the test depends on
    // the file.
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write(text) == text.size());
    other.close();
    runOptions(s, [](TfrmOptCont& d) {
        auto* files = d.findChild<QComboBox*>("cbUnitFile");
        files->setCurrentIndex(files->findText("other.unt"));
    });
    // UnitFile may hold a path, and section('/', -1) keeps only its last component.
    QCOMPARE(QString::fromStdString(s.window.UnitFile()).section('/', -1), QString("other.unt"));
    // The views were initialised again over the new data: the tree shows the new name.
    auto* all = s.window.findChild<TfmAllUnits*>("fmAllUnits1");
    QVERIFY(all);
    bool renamed = false;
    // Every category of every domain is scanned for the new name.
    for (const auto& d : all->model().browser().tree().domains())
        for (const auto& c : d.categories)
            renamed = renamed || c.name == "Lengths";
    QVERIFY(renamed);
    QVERIFY(s.messages.texts.empty());
}

void MainWindowTest::failedPieceOfStartUpLeavesAWorkingWindow() {
    RecordingMessages messages;
    TestDataRoot root;
    // The user's spellings.lst over its cap: said once, skipped, and the start goes on.
    QFile spellings(QString::fromStdString(root.unitConverter()) + "spellings.lst");
    // 4 << 20 is 4194304 bytes, so the resized file is one byte over that size.
    QVERIFY(spellings.open(QIODevice::WriteOnly) && spellings.resize((4 << 20) + 1));
    spellings.close();
    TDirMap dirs = root.dirs(messages);
    ConverterSession session(messages, dirs, true);
    TfrmUnitsConvert window(session, messages, ShellStart{});
    // The oversized file does not fail the start: exactly one message naming the size is recorded.
    QVERIFY(!window.startFailed());
    QCOMPARE(messages.texts.size(), size_t(1));
    QVERIFY2(messages.texts[0].find("too large") != std::string::npos, messages.texts[0].c_str());
    window.show();
    // The views were initialised and Options opens (no repeated message).
    QVERIFY(
        !window.findChild<TfmAllUnits*>("fmAllUnits1")->model().browser().tree().domains().empty());
    // Options is opened and cancelled; the message count stays at one, so opening the dialog does
    // not report the file a second time.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmOptCont*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        dialog->reject();
    });
    QTest::mouseClick(window.findChild<QPushButton*>("btnOptAlone"), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(messages.texts.size(), size_t(1));
}

void MainWindowTest::unusableUnitFileEndsTheStart() {
    // Another kind of document, and shipped text behind a UTF-8 mark: each is said once
    // and ends the start as a missing unit file does.
    for (const QByteArray& bytes :
         {QByteArray("<?xml version=\"1.0\"?><html/>"), QByteArray("\xEF\xBB\xBF<UnitsData>"
                                                                   "<domain name=\"\xC5\"/>"
                                                                   "</UnitsData>")}) {
        // A fresh message list and data root for each document make the expected count of one hold
        // per document.
        RecordingMessages messages;
        TestDataRoot root;
        QFile file(QString::fromStdString(root.unitConverter()) + "default.unt");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        TDirMap dirs = root.dirs(messages);
        ConverterSession session(messages, dirs, true);
        TfrmUnitsConvert window(session, messages, ShellStart{});
        // Either document makes startFailed report true, as a missing unit file does.
        QVERIFY(window.startFailed());
        QCOMPARE(messages.texts.size(), size_t(1));
    }
}

void MainWindowTest::validateOnRequestRunsUnderTheProgressWindow() {
    RecordingMessages messages;
    TestDataRoot root;
    // A keyword the description does not list: the converter loads it, validation objects.
    QByteArray text = root.read("default.unt");
    // The whole keyword attribute is replaced, so only the edited unit changes.
    text.replace("kw=\"SI,metric,common\"", "kw=\"SI,metrik\"");
    QFile file(QString::fromStdString(root.unitConverter()) + "default.unt");
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    TDirMap dirs = root.dirs(messages);
    ConverterSession session(messages, dirs, true);
    // The main window's own progress window is made while it starts: watch for it.
    struct Watch : QObject {
        int categories = 0;
        QSet<QObject*> seen;
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* p = qobject_cast<TfrmProgressMsg*>(o);
            if (e->type() != QEvent::Show || !p || seen.contains(p)) return false;
            seen.insert(p);
            connect(p, &TfrmProgressMsg::messageShown, this, [this, p] {
                // The bool adds 0 or 1, so only messages shown while the progress window is
                // visible and is the active modal widget are counted.
                categories += p->isVisible() && QApplication::activeModalWidget() == p;
            });
            return false;
        }
    } watch;
    // The filter is installed before the window is constructed, because the progress window is
    // made and shown during the start; it is removed right after.
    qApp->installEventFilter(&watch);
    ShellStart start;
    // The -VLD start parameter asks for validation as part of the start.
    start.params = {"-VLD"};
    TfrmUnitsConvert window(session, messages, start);
    qApp->removeEventFilter(&watch);
    const int categories = watch.categories;
    auto* progress = window.findChild<TfrmProgressMsg*>();
    QVERIFY(progress);
    // Exactly one progress window was shown, more than 100 messages went through it while it was
    // modal, it is hidden afterwards, and a single summary message is recorded.
    QCOMPARE(watch.seen.size(), 1);
    QVERIFY(categories > 100);
    QVERIFY(!progress->isVisible());
    QCOMPARE(messages.texts,
             std::vector<std::string>{"Errors in Units data file:\n\n Enter Units "
                                      "Editor and\n run Validate for more details."});
}

// With no edits, closing asks nothing and closes. With edits, answering no keeps both windows
// open, and answering yes discards the edits and closes both.
void MainWindowTest::closingAsksAnEditorHoldingEdits_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no edits") << false << false << true;
    QTest::newRow("edits kept") << true << false << false;
    QTest::newRow("edits discarded") << true << true << true;
}

void MainWindowTest::closingAsksAnEditorHoldingEdits() {
    QFETCH(bool, edited);
    QFETCH(bool, answer);
    QFETCH(bool, closes);
    Shell s;
    s.window.show();
    const QString file = QString::fromStdString(s.root.unitConverter()) + "default.unt";
    // The editor is created as a child of the main window, so closing the main window has to deal
    // with the editor.
    TfrmUnitEdit editor(QString::fromStdString(s.root.unitConverter()), s.messages, &s.window);
    QVERIFY(editor.load(file));
    editor.show();
    // Deleting a category gives the editor unsaved edits.
    if (edited) editor.findChild<QAction*>("tbDelete")->trigger(); // the first category
    // `answer` is the reply the recording messages give to the discard question.
    s.messages.answer = answer;
    s.window.close();
    // The expected question names the editor's full file path.
    const Calls asked =
        edited ? Calls{"Discard your changes to " + file.toStdString() + "?"} : Calls{};
    QCOMPARE(s.messages.texts, asked);
    QCOMPARE(s.window.isVisible(), !closes);
    QCOMPARE(editor.isVisible(), !closes);
}

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
