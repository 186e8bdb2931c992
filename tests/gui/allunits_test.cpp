// The All Units, Edit and Base tabs in the main window: clicks on the tree, the grids and
// the tool buttons reach their models, and the models' rows appear.

#include "core/appinfo/buildinfo.h"
#include "core/engine/tconvert.h"
#include "core/evaluator/tparser.h"
#include "core/platform/weblinks.h"
#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "gui/shell/tfrmunitsconvert.h"
#include "gui/views/categorytree.h"
#include "gui/views/tfmallunits.h"
#include "gui/views/tfmbase.h"
#include "support/testshell.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace tarnel;

namespace {
// Checks on visibility and clicks need a shown window, so every test starts from a window that is
// resized and shown.
struct Shell : TestShell {
    Shell() {
        window.resize(800, 500);
        window.show();
    }
    // in<T> looks up a child only within the named page. Pages reuse child names such as sgSource
    // and Tree1, so searching the whole window could find the wrong one.
    QWidget* tab(const char* name) { return window.findChild<QWidget*>(name); }
    template <class T> T* in(const char* view, const char* child) {
        return tab(view)->findChild<T*>(child);
    }
    // Returns the first row whose cell in the given column has exactly this text, or -1 if none
    // has it. The Base grid of all units matches on column 0.
    static int rowOf(QTableWidget* g, const QString& text, int col = 1) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, col) && g->item(r, col)->text() == text) return r;
        return -1;
    }
    // The grid is scrolled first so the cell's rectangle lies inside the viewport before the click
    // at its centre.
    static void clickRow(QTableWidget* g, int row, bool twice = false) {
        g->scrollToItem(g->item(row, 0));
        const QPoint at = g->visualItemRect(g->item(row, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        // A view takes a double click only after a press on the same cell.
        if (twice) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
};

// Counts a category when neither its domain row nor its own row is hidden. Expansion is not
// checked, so categories inside a collapsed domain are still listed.
QStringList visibleCategories(QTreeView* tree) {
    QStringList out;
    const QAbstractItemModel* m = tree->model();
    for (int d = 0; d < m->rowCount(); ++d) {
        const QModelIndex root = m->index(d, 0);
        for (int c = 0; c < m->rowCount(root); ++c)
            if (!tree->isRowHidden(d, {}) && !tree->isRowHidden(c, root))
                out << m->index(c, 0, root).data().toString();
    }
    return out;
}

struct RecordingOpener : ILinkOpener {
    std::vector<std::string> urls;
    void openUrl(const std::string& url) override { urls.push_back(url); }
};
} // namespace

class AllUnitsTest : public QObject {
    Q_OBJECT
  private slots:
    void allUnitsTabShowsTheCategoryAndConverts();
    void searchFiltersTheTree();
    void editTabComposes();
    void baseTabIncludesUnits();
    void baseTabKeepsItsPlaceInTheTabOrder();
    void webSearchButtonsLookUpTheSelection();
};

void AllUnitsTest::webSearchButtonsLookUpTheSelection() {
    Shell s;
    s.io().setSource("5 [ft]");
    s.clickTab(0);
    s.clickTab(1);
    auto* all = s.window.findChild<TfmAllUnits*>("fmAllUnits1");
    RecordingOpener opener;
    all->setLinkOpener(&opener);
    auto* cat = s.in<QToolButton>("fmAllUnits1", "sbSearch4Cat");
    auto* unit = s.in<QToolButton>("fmAllUnits1", "sbSearch4Unit");
    QVERIFY(cat->isEnabled() && unit->isEnabled());
    cat->click();
    unit->click();
    // The expected URLs use whatever search engine the session options hold, so the test does not
    // depend on the default.
    const int engine = s.session.options().Opts().value().SearchEngine;
    QCOMPARE(opener.urls.size(), size_t(2));
    QCOMPARE(opener.urls[0], searchWebUrl("Length", "", engine, "", kWebSite));
    QCOMPARE(opener.urls[1], searchWebUrl("Length", "foot", engine, "", kWebSite));
    QVERIFY(s.messages.texts.empty());

    // The category button follows what is visibly selected.
    auto* search = s.in<QLineEdit>("fmAllUnits1", "eSearchCat");
    struct Case {
        const char* typed;
        bool enabled;
    } cases[] = {{"speed", false}, {"len", true}, {"", true}, {"zzzz", false}};
    for (const Case& c : cases) {
        search->setText(c.typed);
        QVERIFY2(cat->isEnabled() == c.enabled, c.typed);
    }
    search->clear();
    QVERIFY(cat->isEnabled());
}

void AllUnitsTest::allUnitsTabShowsTheCategoryAndConverts() {
    Shell s;
    s.io().setSource("5 [ft]"); // before the Simple tab builds its rows for it
    s.clickTab(0);
    s.clickTab(1);
    auto* tree = s.in<QTreeView>("fmAllUnits1", "Tree1");
    QVERIFY(tree->currentIndex().isValid());
    QCOMPARE(tree->currentIndex().data().toString(), QString("Length (root type)"));
    auto* sgSource = s.in<QTableWidget>("fmAllUnits1", "sgSource");
    auto* sgTarget = s.in<QTableWidget>("fmAllUnits1", "sgTarget");
    QCOMPARE(sgSource->currentRow(), Shell::rowOf(sgSource, "ft"));
    // The target the tab change left (the source itself) picks the target row.
    QCOMPARE(sgTarget->currentRow(), Shell::rowOf(sgTarget, "ft"));
    QCOMPARE(s.target(), QString("5 [ft]"));
    // 5 ft is 60 in.
    Shell::clickRow(sgTarget, Shell::rowOf(sgTarget, "in"));
    QCOMPARE(s.target(), QString("60 [in]"));
    // Changing the source to yd keeps the target unit: 5 yd is 15 ft, which is 180 in.
    Shell::clickRow(sgSource, Shell::rowOf(sgSource, "yd"));
    QCOMPARE(s.source(), QString("5 [yd]"));
    QCOMPARE(s.target(), QString("180 [in]"));
    QVERIFY(s.tab("fmAllUnits1")->findChild<QGroupBox*>("gbTarget")->isVisible());
    QVERIFY(s.messages.texts.empty());
}

void AllUnitsTest::searchFiltersTheTree() {
    Shell s;
    s.clickTab(1);
    auto* tree = s.in<QTreeView>("fmAllUnits1", "Tree1");
    auto* box = s.in<QLineEdit>("fmAllUnits1", "eSearchCat");
    const QStringList all = visibleCategories(tree);
    QTest::keyClicks(box, "psi");
    QStringList kept = visibleCategories(tree);
    QVERIFY(kept.contains("Pressure and stress (root type)"));
    QVERIFY(!kept.contains("Length (root type)"));
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(box->text(), QString());
    QCOMPARE(visibleCategories(tree), all);
    // A category found through a unit: its grid is complete and shows that unit.
    QTest::keyClicks(box, "fur");
    kept = visibleCategories(tree);
    QVERIFY(kept.contains("Length (root type)"));
    // Length stays selected from entering the tab: the search itself scrolls to the unit.
    auto* sgSource = s.in<QTableWidget>("fmAllUnits1", "sgSource");
    const int fur = Shell::rowOf(sgSource, "fur");
    QVERIFY(fur > 0);
    QVERIFY(
        sgSource->viewport()->rect().intersects(sgSource->visualItemRect(sgSource->item(fur, 0))));
}

void AllUnitsTest::editTabComposes() {
    Shell s; // starts on the Edit tab, Length selected
    QVERIFY(s.io().EditMode());
    s.io().setSource("3 [m]");
    auto* tree = s.in<QTreeView>("fmCompose1", "Tree1");
    const QModelIndexList time = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole,
                                                      "Time (root type)", 1, Qt::MatchRecursive);
    QCOMPARE(time.size(), qsizetype(1));
    tree->setCurrentIndex(time.front());
    auto* sgSource = s.in<QTableWidget>("fmCompose1", "sgSource");
    QVERIFY(s.tab("fmCompose1")->findChild<QGroupBox*>("gbTarget")->isHidden());
    // A double click on "s" multiplies it into the source unit, so m becomes m.s.
    Shell::clickRow(sgSource, Shell::rowOf(sgSource, "s"), true);
    QCOMPARE(s.source(), QString("3 [m.s]"));
    auto* denominator = s.in<QToolButton>("fmCompose1", "tbDenomin");
    // The first click on the denominator button leaves plain m. A second click puts s back as a
    // divisor, giving m/s.
    QTest::mouseClick(denominator, Qt::LeftButton);
    QCOMPARE(s.source(), QString("3 [m]"));
    QTest::mouseClick(denominator, Qt::LeftButton);
    QCOMPARE(s.source(), QString("3 [m/s]"));
}

void AllUnitsTest::baseTabIncludesUnits() {
    Shell s;
    s.io().setSource("10 [kJ]"); // before the Simple tab builds its rows for it
    s.clickTab(0);
    s.clickTab(2);
    // Entering the Base tab rewrites 10 kJ as 10000 J, and the target shows J in base units,
    // m^2.kg/s^2.
    QCOMPARE(s.source(), QString("10000 [J]"));
    QCOMPARE(s.target(), QString("10000 [m^2.kg/s^2]"));
    auto* replaced = s.in<QTableWidget>("fmBase1", "sgReplacedUnits");
    QCOMPARE(replaced->item(0, 1)->text(), QString("J"));
    auto* all = s.in<QTableWidget>("fmBase1", "sgAllBaseUnits");
    // This grid lists symbols in column 0, not the default column 1.
    Shell::clickRow(all, Shell::rowOf(all, "J", 0));
    QTest::mouseClick(s.in<QToolButton>("fmBase1", "tbNomin"), Qt::LeftButton);
    QCOMPARE(s.target(), QString("10000 [J]"));
    auto* included = s.in<QTableWidget>("fmBase1", "sgIncludedUnits");
    QCOMPARE(included->item(0, 0)->text(), QString("1"));
    QCOMPARE(included->rowCount(), 10);
}

// The Base page makes its controls when first shown; Tab still reaches them between the
// panel and the buttons below, as it did when they were made with the window.
void AllUnitsTest::baseTabKeepsItsPlaceInTheTabOrder() {
    Shell s;
    s.clickTab(2);
    QWidget* start = s.window.findChild<QWidget*>("eSource");
    QStringList order;
    // Walks the focus chain once round from eSource back to it, keeping only the visible, enabled
    // widgets that Tab can reach.
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
    const int replaced = order.indexOf("sgReplacedUnits");
    const int included = order.indexOf("sgIncludedUnits");
    const int all = order.indexOf("sgAllBaseUnits");
    // The three Base grids must appear in this order, and all of them before btnOptAlone. On
    // failure the whole order is printed.
    QVERIFY2(replaced >= 0 && replaced < included && included < all, qPrintable(order.join(' ')));
    QVERIFY2(all < order.indexOf("btnOptAlone"), qPrintable(order.join(' ')));
}

QTEST_MAIN(AllUnitsTest)
#include "allunits_test.moc"
