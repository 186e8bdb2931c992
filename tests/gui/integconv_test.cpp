// The integrated converter in the main window: switching the layout in the options
// moves the panel, the Simple view and the History view between the tabs and the
// integrated converter, and every layout converts afterwards.

#include "core/appinfo/buildinfo.h"
#include "core/platform/weblinks.h"
#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "gui/shell/tfrmoptcont.h"
#include "gui/shell/tfrmunitsconvert.h"
#include "gui/views/categorytree.h"
#include "gui/views/tfmintegconv.h"
#include "gui/views/tfmsimple.h"
#include "gui/views/tfmsimpleone.h"
#include "gui/views/tfmunitlog.h"
#include "support/testshell.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace tarnel;

namespace {
// Drives the real main window through its options dialog and checks where the panel fmIO1, the
// Simple view and the History view sit in each layout. Shell adds a layout switch and a placement
// check to TestShell. The tests start the window from a settings text that sets MultiTabMode, feed
// values through the integrated model or the From box, and read the results from the source and
// target texts.
struct Shell : TestShell {
    using TestShell::TestShell;
    TfmIntegConv* integ() { return window.integratedView(); }
    /// Options..., the layout page of `multi`, OK.
    void switchLayout(bool multi) {
        bool seen = false;
        // The options dialog is modal, so the click below blocks in its event loop. This
        // zero-delay timer runs inside that loop, finds the dialog as the active modal widget,
        // picks the page and accepts. With no such dialog, seen stays false and the check after
        // the click fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfrmOptCont*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            dialog->findChild<QTabWidget*>("pcUserMode")->setCurrentIndex(multi ? 1 : 0);
            dialog->accept();
        });
        QTest::mouseClick(window.findChild<QPushButton*>("btnOptAlone"), Qt::LeftButton);
        QVERIFY(seen);
    }
    /// Each view sits in exactly one place and is shown there.
    void checkPlaces(bool multi) {
        QWidget* panel = window.findChild<QWidget*>("fmIO1");
        QCOMPARE(integ()->isAncestorOf(panel), !multi);
        QCOMPARE(integ()->isAncestorOf(window.simpleView()), !multi);
        QCOMPARE(integ()->isAncestorOf(window.historyView()), !multi);
        // Multi-tab shows five tabs, with Simple first and History last. The integrated layout
        // shows three, because those two views moved into the integrated converter.
        QCOMPARE(tabs()->count(), multi ? 5 : 3);
        if (multi) {
            QCOMPARE(tabs()->widget(0), static_cast<QWidget*>(window.simpleView()));
            QCOMPARE(tabs()->widget(4), static_cast<QWidget*>(window.historyView()));
        }
        QCOMPARE(integ()->isVisible(), !multi);
        QCOMPARE(tabs()->isVisible(), multi);
        QVERIFY(panel->isVisible());
        // The mode lock follows the layout: it is set in multi-tab and cleared in the integrated
        // converter, where the Edit button toggles the mode.
        QCOMPARE(io().ModeLocked, multi);
        // A switch must move the views, not build new ones, so exactly one Simple view and one
        // History view stay under the window.
        QCOMPARE(window.findChildren<TfmSimple*>().size(), qsizetype(1));
        QCOMPARE(window.findChildren<TfmUnitLog*>().size(), qsizetype(1));
    }
};
} // namespace

class IntegConvTest : public QObject {
    Q_OBJECT
  private slots:
    void startsIntegratedAndConverts();
    void numeratorFromTheTree();
    void switchingLayoutThreeTimesKeepsEveryViewConnected();
};

void IntegConvTest::startsIntegratedAndConverts() {
    Shell s("UnitFile=default.unt\nMultiTabMode=0\n");
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    s.checkPlaces(false);
    auto* source = s.box("eSource");
    // Enter toggles edit mode here; the Edit button follows.
    QTest::keyClick(source, Qt::Key_Return);
    auto* edit = s.integ()->findChild<QToolButton*>("tbEditMode");
    QCOMPARE(s.io().EditMode(), edit->isChecked());
    // Whatever state Enter left, this click turns edit mode off so that Execute below starts
    // outside editing.
    if (s.io().EditMode()) QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!s.io().EditMode());
    s.integ()->model().Execute("5 [km]");
    QCOMPARE(s.window.simpleView()->rowWidgets().size(), size_t(1));
    QVERIFY(s.pickTarget(0, "mile [mi]"));
    // 5 km is about 3.107 mi, hence the prefix "3.10".
    QVERIFY2(s.target().startsWith("3.10"), qPrintable(s.target()));
    QVERIFY(s.target().endsWith("[mi]"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(s.io().EditMode());
    // Turning edit mode on empties the Simple view's rows.
    QVERIFY(s.window.simpleView()->rowWidgets().empty());
    QVERIFY(s.messages.texts.empty());
}

void IntegConvTest::numeratorFromTheTree() {
    Shell s("UnitFile=default.unt\nMultiTabMode=0\n");
    s.window.show();
    s.integ()->model().Execute("5 [km]");
    auto* numer = s.integ()->findChild<QToolButton*>("tbNomer");
    // The numerator button stays disabled until a category is selected in the tree.
    QVERIFY(!numer->isEnabled());
    QTreeView* tree = s.integ()->categoryTree()->tree();
    const QModelIndexList length =
        tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "Length [m]", -1,
                             Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!length.isEmpty());
    tree->setCurrentIndex(length.back());
    QVERIFY(numer->isEnabled());
    QTest::mouseClick(numer, Qt::LeftButton);
    // With Length selected, the numerator button multiplies in a length (km becomes km^2) and the
    // denominator button divides one out again.
    QCOMPARE(s.source(), QString("5 [km^2]"));
    QCOMPARE(s.window.simpleView()->rowWidgets().size(), size_t(1));
    QTest::mouseClick(s.integ()->findChild<QToolButton*>("tbDenomin"), Qt::LeftButton);
    QCOMPARE(s.source(), QString("5 [km]"));
    // The target follows the source's units (5 [km] = 5 [km]): a pair that changed
    // nothing is not recorded in the History page.
    QCOMPARE(s.target(), QString("5 [km]"));
    auto* log = s.window.findChild<QTableWidget*>("sgLog");
    QVERIFY(!log->item(0, 1) || log->item(0, 1)->text().isEmpty());
    // The web search looks up the selected category.
    struct : ILinkOpener {
        std::vector<std::string> urls;
        void openUrl(const std::string& url) override { urls.push_back(url); }
    } opener;
    // The stub records each URL instead of opening it. The expected URL comes from searchWebUrl
    // with the category name "Length" and the session's search engine.
    s.integ()->setLinkOpener(&opener);
    auto* web = s.integ()->findChild<QToolButton*>("sbSearch4Cat");
    QVERIFY(web->isEnabled());
    web->click();
    QCOMPARE(opener.urls.size(), size_t(1));
    QCOMPARE(
        opener.urls[0],
        searchWebUrl("Length", "", s.session.options().Opts().value().SearchEngine, "", kWebSite));
}

void IntegConvTest::switchingLayoutThreeTimesKeepsEveryViewConnected() {
    Shell s("UnitFile=default.unt\nMultiTabMode=1\n");
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    s.io().setSource("5 [km]");
    s.tabs()->setCurrentIndex(0);
    bool multi = true;
    // multi starts true and flips each round, so the layouts run integrated, multi-tab,
    // integrated.
    for (int round = 0; round < 3; ++round) {
        multi = !multi;
        s.switchLayout(multi);
        // The short wait lets events queued by the switch run before the places are checked.
        QTest::qWait(1);
        s.checkPlaces(multi);
        // The source came along.
        QVERIFY2(s.source().endsWith("[km]"), qPrintable(s.source()));
        if (multi) QCOMPARE(s.tabs()->currentIndex(), 0);
        QCOMPARE(s.window.simpleView()->rowWidgets().size(), size_t(1));
        QVERIFY(s.pickTarget(0, "metre [m]"));
        QTest::keyClicks(s.box("eSource"), "2");
        QVERIFY2(s.target().endsWith("[m]"), qPrintable(s.target()));
        // The typed digit changes the source, and the target in metres must stay exactly 1000
        // times the source's number in km.
        QCOMPARE(s.target().section(' ', 0, 0).toDouble(),
                 s.source().section(' ', 0, 0).toDouble() * 1000);
        // The target goes back to kilometres, so the next round starts from the same pair.
        QVERIFY(s.pickTarget(0, "kilometre [km]"));
    }
    QVERIFY(s.messages.texts.empty());
}

QTEST_MAIN(IntegConvTest)
#include "integconv_test.moc"
