// The window as a person meets it at its edges: the History grid at any width and while
// entries arrive, the Simple rows at the minimum window size, the tree keeping what the
// user opened, and the domain tool bar's buttons.

#include "gui/views/tfmsimpleone.h"
#include "gui/views/tfmunitlog.h"
#include "support/testshell.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace tarnel;

namespace {
struct Shell : TestShell {
    explicit Shell(const QString& ini = "UnitFile=default.unt\nMultiTabMode=1\n") : TestShell(ini) {
        window.resize(640, 420);
        window.show();
    }
    QTableWidget* log() { return window.findChild<QTableWidget*>("sgLog"); }
    /// One conversion in the Simple view, recorded as a user's pick.
    void record(const char* source, const char* target) {
        clickTab(0);
        io().setSource(source);
        window.simpleView()->model().Execute();
        QVERIFY(pickTarget(0, target));
    }
};

/// No column of the grid begins left of its viewport or reaches past it, and every
/// cell has its whole text as its tooltip for when it is elided.
void checkFits(QTableWidget* g) {
    QCOMPARE(g->horizontalScrollBar()->value(), 0);
    int right = 0;
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c)) continue;
        QVERIFY2(g->columnViewportPosition(c) >= 0, qPrintable(QString::number(c)));
        right = std::max(right, g->columnViewportPosition(c) + g->columnWidth(c));
    }
    QVERIFY2(right <= g->viewport()->width(),
             qPrintable(QString("%1 > %2").arg(right).arg(g->viewport()->width())));
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 1; c < g->columnCount(); ++c)
            if (QTableWidgetItem* it = g->item(r, c)) QCOMPARE(it->toolTip(), it->text().trimmed());
}
} // namespace

class RoughEdgesTest : public QObject {
    Q_OBJECT
  private slots:
    void historyColumnsFitTheView();
    void historySelectionFollowsItsEntry();
    void historyCellsNeverShowPartOfANumber();
    void simpleRowsNeverOverlapAtTheMinimumSize();
    void unitListsFindANameAfterItsPrefix();
    void theTreeKeepsWhatTheUserOpened();
    void domainButtonsAreNamedAndReachable();
};

void RoughEdgesTest::historyColumnsFitTheView() {
    Shell s;
    s.record("5 [km]", "metre [m]");
    s.record("123456789.123456 [kg.m^2/s^3]", "gram [g]");
    s.clickTab(4);
    QTableWidget* g = s.log();
    QCOMPARE(g->rowCount(), 2);
    for (int width : {640, 420, 333}) {
        s.window.resize(width, 420);
        QCoreApplication::processEvents();
        checkFits(g);
        // Keys and clicks that used to scroll the grid sideways change nothing.
        g->setFocus();
        g->setCurrentCell(0, 3);
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_Right);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualItemRect(g->item(1, 3)).center());
        checkFits(g);
    }
}

void RoughEdgesTest::historySelectionFollowsItsEntry() {
    Shell s;
    s.record("5 [km]", "metre [m]");
    s.record("5 [km]", "foot [ft]");
    s.clickTab(4);
    s.log()->selectRow(1);
    const QString chosen = s.log()->item(1, 3)->text();
    s.record("7 [s]", "minute [min]");
    s.clickTab(4);
    QCOMPARE(s.log()->rowCount(), 3);
    const auto rows = s.log()->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(s.log()->item(rows.front().row(), 3)->text(), chosen);
}

void RoughEdgesTest::historyCellsNeverShowPartOfANumber() {
    const QFontMetrics fm(QApplication::font());
    const QString text = "60 [mi/h]", number = "60 \u2026";
    struct Case {
        int room;
        QString shown;
    } cases[] = {
        {fm.horizontalAdvance(text), text},
        {fm.horizontalAdvance(text) - 1, number},
        {fm.horizontalAdvance(number), number},
        {fm.horizontalAdvance(number) - 1, "\u2026"},
        {0, "\u2026"},
    };
    for (const Case& c : cases)
        QCOMPARE(TfmUnitLog::shownText(text, fm, c.room), c.shown);
    QCOMPARE(TfmUnitLog::shownText("123456789", fm, 5), QString("\u2026"));
}

void RoughEdgesTest::simpleRowsNeverOverlapAtTheMinimumSize() {
    Shell s;
    s.window.resize(333, 203);
    s.clickTab(0);
    s.io().setSource("3 [kg.m^2/s^3]");
    s.window.simpleView()->model().Execute();
    QCoreApplication::processEvents();
    const auto& rows = s.window.simpleView()->rowWidgets();
    QCOMPARE(rows.size(), size_t(3));
    for (size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i]->height(), TfmSimpleOne::kHeight);
        const QRect a(rows[i]->mapTo(&s.window, QPoint(0, 0)), rows[i]->size());
        for (size_t k = i + 1; k < rows.size(); ++k) {
            const QRect b(rows[k]->mapTo(&s.window, QPoint(0, 0)), rows[k]->size());
            QVERIFY2(!a.intersects(b), qPrintable(QString("rows %1 and %2").arg(i).arg(k)));
        }
    }
}

void RoughEdgesTest::unitListsFindANameAfterItsPrefix() {
    Shell s;
    s.clickTab(0);
    s.io().setSource("3 [m^3]");
    s.window.simpleView()->model().Execute();
    auto* list = s.window.simpleView()->rowWidgets().at(0)->findChild<QComboBox*>("cbOutUnit");
    QCOMPARE(list->maxVisibleItems(), 16);
    struct Case {
        const char* typed;
        const char* starts; // what the picked entry's text begins with
    } cases[] = {
        {"microm", "cub.micrometre"},   // after "cub."
        {"millim", "cubic millimetre"}, // the data's own entry, not a generated twin
        {"cub.mic", "cub.micrometre"},  // the whole text still counts
        {"kilom", "cubic kilometre"},   // after "cubic "
        {"litre", "litre"},
    };
    for (const Case& c : cases) {
        list->setFocus();
        QTest::keyClicks(list, c.typed);
        QVERIFY2(list->currentText().startsWith(c.starts), qPrintable(list->currentText()));
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // the next search starts afresh
    }
}

void RoughEdgesTest::theTreeKeepsWhatTheUserOpened() {
    Shell s;
    s.clickTab(1);
    auto* tree = s.window.findChild<QWidget*>("fmAllUnits1")->findChild<QTreeView*>("Tree1");
    const QAbstractItemModel* m = tree->model();
    QVERIFY(m->rowCount() >= 2);
    const QModelIndex first = m->index(0, 0);
    const QModelIndex second = m->index(1, 0);
    tree->setExpanded(second, true); // as a click on its arrow does
    const QModelIndex length = m->index(0, 0, first);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(length).center());
    QCOMPARE(tree->currentIndex(), length);
    QVERIFY(tree->isExpanded(second));
    // Another domain's category: both stay open.
    const QModelIndex other = m->index(0, 0, second);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(other).center());
    QCOMPARE(tree->currentIndex(), other);
    QVERIFY(tree->isExpanded(first));
    QVERIFY(tree->isExpanded(second));
}

void RoughEdgesTest::domainButtonsAreNamedAndReachable() {
    Shell s("UnitFile=default.unt\nMultiTabMode=0\n");
    QWidget* integ = s.window.findChild<QWidget*>("fmIntegConv1");
    auto* bar = integ->findChild<QToolBar*>("tbarDomains");
    QVERIFY(bar);
    auto* tree = integ->findChild<QTreeView*>("Tree1");
    QStringList captions;
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) captions << a->text();
    QCOMPARE(captions.front(), QString("All"));
    QVERIFY(tree->model()->rowCount() > 0);
    for (int d = 0; d < tree->model()->rowCount(); ++d) {
        const QString domain = tree->model()->index(d, 0).data().toString();
        QVERIFY2(captions.contains(domain), qPrintable(domain));
    }
    // The web button is no tool bar widget that its overflow menu would leave out.
    auto* web = integ->findChild<QToolButton*>("sbSearch4Cat");
    QVERIFY(web);
    QVERIFY(!bar->isAncestorOf(web));
    QVERIFY(web->isVisible());
}

QTEST_MAIN(RoughEdgesTest)
#include "roughedges_test.moc"
