// The category tree widget over a small generated file: what the view shows and hides for
// the browser's state, the signals a user's clicks give and the ones a present does not,
// and the data each node carries (text, domain font, colour, icon, hover hint).

#include "../shared/generatedunits.h"
#include "core/engine/tconvert.h"
#include "core/evaluator/tparser.h"
#include "core/views/categorybrowser.h"
#include "gui/views/categorytree.h"
#include "gui/views/categorytreeitemmodel.h"

#include <QIcon>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace tarnel;

namespace {
// D0 of 100 categories, D1 of 5 (Cat 100 … Cat 104) and an empty domain E.
std::string document() {
    std::string text = generated::generatedDocument(2100);
    text.insert(text.rfind("</UnitsData>"), "<domain name=\"E\" enabled=\"1\" comment=\"e\"/>\n");
    return text;
}

struct Fixture {
    TParser parser;
    TConvert engine{parser};
    CategoryBrowser browser;
    CategoryTree tree;
    explicit Fixture(bool shown = true) {
        engine.LoadFromString(document());
        browser.build(engine, CategoryTreeModel::TypeLabels);
        tree.resize(300, 400);
        if (shown) tree.show();
        tree.rebuild(browser.tree());
        tree.present(browser);
    }
    QTreeView* view() const { return tree.tree(); }
    QModelIndex at(int d, int c = -1) const {
        const QModelIndex root = view()->model()->index(d, 0);
        return c < 0 ? root : view()->model()->index(c, 0, root);
    }
    /// Shown rows as "domain/category" (a domain alone when it has no category shown).
    QStringList shown() const {
        QStringList out;
        const QAbstractItemModel* m = view()->model();
        for (int d = 0; d < m->rowCount(); ++d) {
            if (view()->isRowHidden(d, {})) continue;
            bool any = false;
            for (int c = 0; c < m->rowCount(at(d)); ++c)
                if (!view()->isRowHidden(c, at(d))) {
                    out << QString("%1/%2").arg(d).arg(c);
                    any = true;
                }
            if (!any) out << QString::number(d);
        }
        return out;
    }
};

struct StatusTips : QObject {
    QStringList texts;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StatusTip) texts << static_cast<QStatusTipEvent*>(e)->tip();
        return false;
    }
};
} // namespace

class CategoryTreeTest : public QObject {
    Q_OBJECT
  private slots:
    void nodesCarryTheirData();
    void searchHidesAndRestores();
    void userActionsSignalButPresentsDoNot();
    void hoverShowsTheHint();
    void aTreeRebuiltInPlaceKeepsItsShapeUntilRebuild();
    void aHiddenTreeShowsTheLastStateWhenShown();
    void theSearchBoxOffersItsClearButton();
};

void CategoryTreeTest::nodesCarryTheirData() {
    Fixture f;
    QCOMPARE(f.view()->objectName(), QString("Tree1"));
    const QAbstractItemModel* m = f.view()->model();
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->rowCount(f.at(0)), 100);
    QCOMPARE(m->rowCount(f.at(1)), 5);
    QCOMPARE(m->rowCount(f.at(2)), 0);
    QCOMPARE(m->rowCount(f.at(1, 0)), 0);
    QCOMPARE(f.at(1, 4).parent(), f.at(1));
    QVERIFY(!m->index(5, 0, f.at(1)).isValid());
    QCOMPARE(f.at(2).data().toString(), QString("E"));
    const QFont domainFont = f.at(0).data(Qt::FontRole).value<QFont>();
    QVERIFY(domainFont.bold() && domainFont.italic());
    QVERIFY(!f.at(0, 0).data(Qt::FontRole).isValid());
    QCOMPARE(f.at(1, 2).data().toString(), QString("Cat 102 (comp type)"));
    QVERIFY(!f.at(1, 2).data(CategoryTreeItemModel::HintRole).toString().isEmpty());
    QVERIFY(!f.at(1, 2).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(f.at(1, 2).data(Qt::ForegroundRole).value<QColor>().isValid());
    // Domains are opened, never selected.
    QVERIFY(!(m->flags(f.at(0)) & Qt::ItemIsSelectable));
    QVERIFY(m->flags(f.at(0, 0)) & Qt::ItemIsSelectable);
}

void CategoryTreeTest::searchHidesAndRestores() {
    Fixture f;
    const QStringList all = f.shown();
    QCOMPARE(all.size(), 106);                              // 105 categories and the empty domain
    const std::string symbol = generated::symbolOf(104, 3); // a unit of Cat 104 only
    f.browser.setSearchText(symbol);
    f.tree.present(f.browser);
    QCOMPARE(f.shown(), QStringList{"1/4"});
    QVERIFY(f.view()->isExpanded(f.at(1)));
    // A rebuild while the search is on (a new file) filters the new tree as well.
    f.tree.rebuild(f.browser.tree());
    f.tree.present(f.browser);
    QCOMPARE(f.shown(), QStringList{"1/4"});
    f.browser.setSearchText("");
    f.tree.present(f.browser);
    QCOMPARE(f.shown(), all);
    QVERIFY(!f.view()->isExpanded(f.at(1))); // back to the domains the user opened: none
    f.browser.setSearchText(symbol);
    f.tree.present(f.browser);
    QCOMPARE(f.shown(), QStringList{"1/4"});
}

void CategoryTreeTest::userActionsSignalButPresentsDoNot() {
    Fixture f;
    QSignalSpy selected(&f.tree, &CategoryTree::categorySelected);
    QSignalSpy expanded(&f.tree, &CategoryTree::domainExpanded);
    auto* web = f.tree.findChild<QToolButton*>("sbSearch4Cat");
    QVERIFY(!web->isEnabled());
    f.browser.select(1, 3);
    f.browser.setExpanded(0, true);
    f.tree.present(f.browser);
    QCOMPARE(f.view()->currentIndex(), f.at(1, 3));
    QVERIFY(f.view()->isExpanded(f.at(0)));
    QVERIFY(web->isEnabled());
    QCOMPARE(selected.count(), 0);
    QCOMPARE(expanded.count(), 0);
    // The user: a click on another category, closing and opening a domain.
    f.view()->setCurrentIndex(f.at(0, 7));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.front(), (QList<QVariant>{0, 7}));
    f.view()->collapse(f.at(0));
    f.view()->expand(f.at(0));
    QCOMPARE(expanded.count(), 2);
    QCOMPARE(expanded.at(0), (QList<QVariant>{0, false}));
    QCOMPARE(expanded.at(1), (QList<QVariant>{0, true}));
    // While a search filters the tree, its opening and closing is the search's own.
    f.tree.searchBox()->setText(QString::fromStdString(generated::symbolOf(104, 3)));
    f.browser.setSearchText(generated::symbolOf(104, 3));
    f.tree.present(f.browser);
    f.view()->collapse(f.at(1));
    QCOMPARE(expanded.count(), 2);
    // The selection the search hid leaves the web button off.
    QVERIFY(!web->isEnabled());
    f.browser.select(1, 4);
    f.tree.present(f.browser);
    QVERIFY(web->isEnabled());
    QVERIFY(f.view()->isExpanded(f.at(1))); // the search opens what it shows
}

void CategoryTreeTest::hoverShowsTheHint() {
    Fixture f;
    StatusTips tips;
    f.tree.installEventFilter(&tips);
    QVERIFY(f.view()->hasMouseTracking());
    emit f.view()->entered(f.at(1, 2));
    emit f.view()->entered(f.at(1)); // a domain has no hint of its own
    QCOMPARE(tips.texts.size(), 1);
    QVERIFY(!tips.texts.front().isEmpty());
}

void CategoryTreeTest::aTreeRebuiltInPlaceKeepsItsShapeUntilRebuild() {
    Fixture f;
    f.browser.select(1, 4);
    f.tree.present(f.browser);
    // Another file loaded: its views present (on the change notice) before their rebuild.
    f.engine.LoadFromString(generated::emptyDomainsDocument(1));
    f.browser.build(f.engine, CategoryTreeModel::TypeLabels);
    QCOMPARE(f.view()->model()->rowCount(), 3);
    QCOMPARE(f.view()->model()->rowCount(f.at(0)), 100);
    QVERIFY(!f.at(0, 0).data().isValid()); // no longer there to show
    f.tree.present(f.browser);
    f.view()->grab(); // painted with the old rows and the new data
    f.tree.rebuild(f.browser.tree());
    f.tree.present(f.browser);
    QCOMPARE(f.view()->model()->rowCount(), 1);
    QCOMPARE(f.at(0).data().toString(), QString("D0"));
    QCOMPARE(f.shown(), QStringList{"0"});
}

// A hidden tree (a page not shown yet) is built on its first show, from the last rebuild
// and the last present, whatever came between: it then shows what a tree shown all along
// shows.
void CategoryTreeTest::aHiddenTreeShowsTheLastStateWhenShown() {
    Fixture hidden(false), shown;
    for (Fixture* f : {&hidden, &shown}) {
        f->browser.select(1, 3);
        f->browser.setExpanded(1, true);
        f->tree.present(f->browser);
        f->browser.setSearchText(generated::symbolOf(104, 3));
        f->tree.present(f->browser);
    }
    QCOMPARE(hidden.view()->model()->rowCount(), 0);
    QSignalSpy selected(&hidden.tree, &CategoryTree::categorySelected);
    hidden.tree.show();
    QCOMPARE(hidden.shown(), QStringList{"1/4"});
    QCOMPARE(hidden.shown(), shown.shown());
    for (Fixture* f : {&hidden, &shown}) {
        f->browser.setSearchText("");
        f->tree.present(f->browser);
    }
    QCOMPARE(hidden.shown(), shown.shown());
    QCOMPARE(hidden.view()->currentIndex(), hidden.at(1, 3));
    for (int d = 0; d < 3; ++d)
        QCOMPARE(hidden.view()->isExpanded(hidden.at(d)), shown.view()->isExpanded(shown.at(d)));
    QVERIFY(hidden.view()->isExpanded(hidden.at(1)));
    QCOMPARE(selected.count(), 0);
}

// The clear button comes once the box has the focus or a text.
void CategoryTreeTest::theSearchBoxOffersItsClearButton() {
    Fixture typed, focused;
    typed.tree.searchBox()->setText("Cat");
    QVERIFY(typed.tree.searchBox()->isClearButtonEnabled());
    focused.tree.activateWindow();
    focused.tree.searchBox()->setFocus();
    QTRY_VERIFY(focused.tree.searchBox()->isClearButtonEnabled());
}

QTEST_MAIN(CategoryTreeTest)
#include "categorytree_test.moc"
