#include "gui/views/categorytree.h"

#include "gui/views/categorytreeitemmodel.h"
#include "gui/views/viewhint.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/viewcolours.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace tarnel {

namespace {
/// A tree view whose next layout can be put off: a present that opens or hides many rows
/// then costs one layout, not a search of the laid-out rows per row.
class LazyTreeView : public QTreeView {
  public:
    using QTreeView::QTreeView;
    void layOutLater() { scheduleDelayedItemsLayout(); }
};
} // namespace

CategoryTree::CategoryTree(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    tbarDomains = new QToolBar(this);
    tbarDomains->setObjectName(QStringLiteral("tbarDomains"));
    tbarDomains->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The overflow button takes the focus too: the buttons that do not fit are reached
    // through it. Set here, so that it keeps its place when the tree moves in Tab order.
    if (auto* more = tbarDomains->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setFocusPolicy(Qt::TabFocus);
    sbSearch4Cat = new QToolButton(this);
    sbSearch4Cat->setObjectName(QStringLiteral("sbSearch4Cat"));
    sbSearch4Cat->setText(QStringLiteral("Web"));
    setViewHint(sbSearch4Cat, "Search the web| Search the web for selected category");
    sbSearch4Cat->setEnabled(false); // until a category is selected
    connect(sbSearch4Cat, &QToolButton::clicked, this, &CategoryTree::webSearchClicked);
    layout->addWidget(tbarDomains);

    // The web button sits beside the search box: in the tool bar's overflow menu, which
    // lists actions and not widgets, it could not be reached on a narrow tree.
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(2);
    eSearchCat = new QLineEdit(this);
    eSearchCat->setObjectName(QStringLiteral("eSearchCat"));
    eSearchCat->setPlaceholderText(QStringLiteral("Search categories and units"));
    // The clear button comes with the first focus or text (it shows only with a text):
    // its icon's first look-up reads the icon theme from disk, ~5 ms of every start.
    setViewHint(eSearchCat, "| Keep the categories whose name, unit name or unit symbol "
                            "holds the text (Esc clears)");
    eSearchCat->installEventFilter(this);
    connect(eSearchCat, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) eSearchCat->setClearButtonEnabled(true);
        emit searchChanged(t);
    });
    searchRow->addWidget(eSearchCat, 1);
    searchRow->addWidget(sbSearch4Cat);
    layout->addLayout(searchRow);

    Tree1 = new LazyTreeView(this);
    Tree1->setObjectName(QStringLiteral("Tree1"));
    Tree1->setHeaderHidden(true);
    Tree1->setFrameShape(QFrame::NoFrame);
    Tree1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree1->setMouseTracking(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(font().pointSize());
    Tree1->setFont(arial);
    QFont domainFont = arial;
    domainFont.setBold(true);
    domainFont.setItalic(true);
    fItems = new CategoryTreeItemModel(this);
    fItems->setDomainFont(domainFont);
    Tree1->setModel(fItems);
    layout->addWidget(Tree1, 1);
    connect(Tree1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CategoryTree::selectionChanged);
    connect(Tree1, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { rootOpened(i, true); });
    connect(Tree1, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { rootOpened(i, false); });
    connect(Tree1, &QAbstractItemView::entered, this, [this](const QModelIndex& i) {
        const QString hint = i.data(CategoryTreeItemModel::HintRole).toString();
        if (!hint.isEmpty()) showStatusHint(this, hint);
    });
}

void CategoryTree::rootOpened(const QModelIndex& index, bool open) {
    if (index.parent().isValid()) return;
    const auto d = static_cast<size_t>(index.row());
    if (d < fOpen.size()) fOpen[d] = open;
    // While a search filters the tree, the open domains are the search's.
    if (!fPresenting && eSearchCat->text().trimmed().isEmpty())
        emit domainExpanded(index.row(), open);
}

void CategoryTree::rebuild(const CategoryTreeModel& model) {
    // A hidden tree (a page not shown yet) is built when it shows.
    fPendingModel = &model;
    fPendingBrowser = nullptr;
    if (isVisible()) buildPending();
}

void CategoryTree::present(const CategoryBrowser& browser) {
    fPendingBrowser = &browser;
    if (isVisible()) buildPending();
}

void CategoryTree::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    buildPending();
}

void CategoryTree::buildPending() {
    if (const CategoryTreeModel* model = std::exchange(fPendingModel, nullptr)) build(*model);
    if (const CategoryBrowser* browser = std::exchange(fPendingBrowser, nullptr))
        presentNow(*browser);
}

void CategoryTree::build(const CategoryTreeModel& model) {
    fPresenting = true;
    fItems->setSource(&model);
    // A reset view shows every row, closed.
    const std::vector<int>& first = fItems->firstRows();
    fOpen.assign(first.size() - 1, 0);
    fRootHidden.assign(first.size() - 1, 0);
    fHidden.assign(static_cast<size_t>(first.back()), 0);
    fPresenting = false;
    const QList<QAction*> old = tbarDomains->actions();
    tbarDomains->clear();
    qDeleteAll(old);
    for (const DomainButton& b : model.buttons()) {
        if (b.kind == DomainButton::Separator) {
            tbarDomains->addSeparator();
            continue;
        }
        auto* a = new QAction(qs(b.caption), tbarDomains);
        a->setToolTip(qs(b.hint));
        a->setStatusTip(qs(b.hint));
        const QString key = qs(b.key);
        if (b.kind == DomainButton::More)
            connect(a, &QAction::triggered, this, [this] {
                // The tree at the first domain without a button of its own.
                const int first = int(CategoryTreeModel::kMaxDomainButtons);
                const QModelIndex root = fItems->index(first, 0);
                if (root.isValid()) Tree1->scrollTo(root, QAbstractItemView::PositionAtTop);
                Tree1->setFocus();
            });
        else
            connect(a, &QAction::triggered, this, [this, key] { emit domainButtonClicked(key); });
        tbarDomains->addAction(a);
        if (QWidget* w = tbarDomains->widgetForAction(a)) {
            w->setObjectName(b.kind == DomainButton::All    ? QStringLiteral("tbAll")
                             : b.kind == DomainButton::More ? QStringLiteral("tbMore")
                                                            : QStringLiteral("tbDomain"));
            w->setFocusPolicy(Qt::TabFocus); // a tool bar's buttons take no focus otherwise
        }
    }
    recolour();
}

void CategoryTree::recolour() {
    // Our own palette: the tree view gets its new one only after this widget.
    fItems->setBase(palette().color(QPalette::Base));
}

void CategoryTree::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) recolour();
}

QModelIndex CategoryTree::indexOf(int domain, int category) const {
    const QModelIndex root = fItems->index(domain, 0);
    if (!root.isValid() || category < 0) return root;
    return fItems->index(category, 0, root);
}

void CategoryTree::presentNow(const CategoryBrowser& browser) {
    fPresenting = true;
    const std::vector<bool>& expanded = browser.expanded();
    const TreeMatch selected = browser.selected();
    const bool filtered = browser.searchActive();
    const std::vector<int>& first = fItems->firstRows();
    const int roots = static_cast<int>(fOpen.size());
    std::vector<char> shown(fHidden.size(), filtered ? 0 : 1);
    if (filtered)
        for (const TreeMatch& m : browser.visible())
            if (m.domain >= 0 && m.domain < roots && m.category >= 0 &&
                m.category <
                    first[static_cast<size_t>(m.domain) + 1] - first[static_cast<size_t>(m.domain)])
                shown[static_cast<size_t>(first[static_cast<size_t>(m.domain)] + m.category)] = 1;
    // Only rows whose state changes are handed to the view: a tree of many domains is
    // walked here, never re-laid out row by row.
    bool changed = false;
    auto change = [this, &changed] {
        if (!changed) static_cast<LazyTreeView*>(Tree1)->layOutLater();
        changed = true;
    };
    for (int d = 0; d < roots; ++d) {
        const auto du = static_cast<size_t>(d);
        const QModelIndex root = fItems->index(d, 0);
        bool any = false;
        for (int k = first[du]; k < first[du + 1]; ++k) {
            const auto ku = static_cast<size_t>(k);
            const char hide = shown[ku] ? 0 : 1;
            any = any || !hide;
            if (fHidden[ku] == hide) continue;
            fHidden[ku] = hide;
            change();
            Tree1->setRowHidden(k - first[du], root, hide);
        }
        const char hideRoot = filtered && !any ? 1 : 0;
        if (fRootHidden[du] != hideRoot) {
            fRootHidden[du] = hideRoot;
            change();
            Tree1->setRowHidden(d, QModelIndex(), hideRoot);
        }
        const char open = filtered ? any : (du < expanded.size() && expanded[du]);
        if (fOpen[du] != open) {
            change();
            Tree1->setExpanded(root, open);
            fOpen[du] = open;
        }
    }
    const QModelIndex sel =
        selected.category >= 0 ? indexOf(selected.domain, selected.category) : QModelIndex();
    // The button acts on what the user sees selected, not on a category the search hid.
    sbSearch4Cat->setEnabled(sel.isValid() && browser.selectionVisible());
    if (sel.isValid()) {
        Tree1->setCurrentIndex(sel);
        Tree1->scrollTo(sel);
    } else {
        Tree1->clearSelection();
    }
    fPresenting = false;
}

void CategoryTree::selectionChanged() {
    if (fPresenting) return;
    const QModelIndexList rows = Tree1->selectionModel()->selectedIndexes();
    if (rows.isEmpty()) {
        emit categorySelected(-1, -1);
        return;
    }
    const QModelIndex first = rows.front();
    if (first.parent().isValid()) emit categorySelected(first.parent().row(), first.row());
}

bool CategoryTree::eventFilter(QObject* watched, QEvent* event) {
    if (watched == eSearchCat && event->type() == QEvent::FocusIn)
        eSearchCat->setClearButtonEnabled(true);
    if (watched == eSearchCat && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !eSearchCat->text().isEmpty()) {
        eSearchCat->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarnel
