#include "gui/views/categorytree.h"

#include "gui/widgets/qtext.h"

#include "gui/views/viewhint.h"
#include "gui/widgets/viewcolours.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnel {

namespace {
constexpr int kDomainRole = Qt::UserRole;
constexpr int kCategoryRole = Qt::UserRole + 1;
constexpr int kHintRole = Qt::UserRole + 2;
constexpr int kColourRole = Qt::UserRole + 3; // the kind's colour before it is made readable
constexpr int kImageRole = Qt::UserRole + 4;

/// The images of the category kinds: a disc (root), a square (sup), a triangle (comp).
QPixmap kindPixmap(TreeCategory::Image image, QColor colour, qreal ratio) {
    QPixmap pm(QSize(14, 14) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(130));
    p.setBrush(colour.lighter(image == TreeCategory::imgComp ? 250 : 160));
    switch (image) {
    case TreeCategory::imgRoot:
        p.drawEllipse(QRectF(2, 2, 10, 10));
        break;
    case TreeCategory::imgSup:
        p.drawRect(QRectF(2.5, 2.5, 9, 9));
        break;
    case TreeCategory::imgComp:
        p.drawPolygon(QPolygonF({QPointF(7, 2), QPointF(12.5, 12), QPointF(1.5, 12)}));
        break;
    default:
        break;
    }
    p.end();
    return pm;
}

/// Painted for ordinary and for doubled pixels: sharp on a scaled desktop as well.
QIcon kindIcon(TreeCategory::Image image, QColor colour) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(kindPixmap(image, colour, ratio));
    return icon;
}
} // namespace

CategoryTree::CategoryTree(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    tbarDomains = new QToolBar(this);
    tbarDomains->setObjectName(QStringLiteral("tbarDomains"));
    tbarDomains->setToolButtonStyle(Qt::ToolButtonTextOnly);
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
    eSearchCat->setClearButtonEnabled(true);
    setViewHint(eSearchCat, "| Keep the categories whose name, unit name or unit symbol "
                            "holds the text (Esc clears)");
    eSearchCat->installEventFilter(this);
    connect(eSearchCat, &QLineEdit::textChanged, this,
            [this](const QString& t) { emit searchChanged(t); });
    searchRow->addWidget(eSearchCat, 1);
    searchRow->addWidget(sbSearch4Cat);
    layout->addLayout(searchRow);

    Tree1 = new QTreeWidget(this);
    Tree1->setObjectName(QStringLiteral("Tree1"));
    Tree1->setHeaderHidden(true);
    Tree1->setFrameShape(QFrame::NoFrame);
    Tree1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree1->setMouseTracking(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(font().pointSize());
    Tree1->setFont(arial);
    layout->addWidget(Tree1, 1);
    connect(Tree1, &QTreeWidget::itemSelectionChanged, this, &CategoryTree::selectionChanged);
    auto expandedSignal = [this](bool open) {
        return [this, open](QTreeWidgetItem* it) {
            // While a search filters the tree, the open domains are the search's.
            if (!it->parent() && eSearchCat->text().trimmed().isEmpty())
                emit domainExpanded(Tree1->indexOfTopLevelItem(it), open);
        };
    };
    connect(Tree1, &QTreeWidget::itemExpanded, this, expandedSignal(true));
    connect(Tree1, &QTreeWidget::itemCollapsed, this, expandedSignal(false));
    connect(Tree1, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* it, int) {
        const QString hint = it->data(0, kHintRole).toString();
        if (!hint.isEmpty()) showStatusHint(this, hint);
    });
}

void CategoryTree::rebuild(const CategoryTreeModel& model) {
    const QSignalBlocker block(Tree1);
    Tree1->clear();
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
                if (QTreeWidgetItem* root = Tree1->topLevelItem(first))
                    Tree1->scrollToItem(root, QAbstractItemView::PositionAtTop);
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
    // The overflow button too: the buttons that do not fit are reached through it.
    if (auto* more = tbarDomains->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setFocusPolicy(Qt::TabFocus);
    QFont domainFont = Tree1->font();
    domainFont.setBold(true);
    domainFont.setItalic(true);
    for (size_t d = 0; d < model.domains().size(); ++d) {
        const TreeDomain& dom = model.domains()[d];
        auto* root = new QTreeWidgetItem(Tree1, {qs(dom.name)});
        root->setFont(0, domainFont);
        root->setData(0, kDomainRole, static_cast<int>(d));
        root->setData(0, kCategoryRole, -1);
        root->setFlags(Qt::ItemIsEnabled);
        for (size_t c = 0; c < dom.categories.size(); ++c) {
            const TreeCategory& cat = dom.categories[c];
            auto* child = new QTreeWidgetItem(root, {qs(cat.text)});
            child->setData(0, kColourRole, QColor::fromRgb(cat.colour));
            child->setData(0, kImageRole, static_cast<int>(cat.image));
            child->setData(0, kDomainRole, static_cast<int>(d));
            child->setData(0, kCategoryRole, static_cast<int>(c));
            child->setData(0, kHintRole, qs(cat.hint));
        }
    }
    recolour();
}

void CategoryTree::recolour() {
    // Our own palette: the tree widget gets its new one only after this widget.
    const QColor base = palette().color(QPalette::Base);
    for (int d = 0; d < Tree1->topLevelItemCount(); ++d)
        for (int c = 0; c < Tree1->topLevelItem(d)->childCount(); ++c) {
            QTreeWidgetItem* child = Tree1->topLevelItem(d)->child(c);
            const QColor colour =
                readableAgainst(child->data(0, kColourRole).value<QColor>(), base);
            child->setForeground(0, colour);
            child->setIcon(
                0, kindIcon(static_cast<TreeCategory::Image>(child->data(0, kImageRole).toInt()),
                            colour));
        }
}

void CategoryTree::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) recolour();
}

QTreeWidgetItem* CategoryTree::item(int domain, int category) const {
    QTreeWidgetItem* root = Tree1->topLevelItem(domain);
    if (!root || category < 0) return root;
    return root->child(category);
}

void CategoryTree::present(const CategoryBrowser& browser) {
    const QSignalBlocker block(Tree1);
    const std::vector<bool>& expanded = browser.expanded();
    const TreeMatch selected = browser.selected();
    const bool filtered = browser.searchActive();
    const int roots = Tree1->topLevelItemCount();
    std::vector<std::vector<bool>> shown(static_cast<size_t>(roots));
    for (int d = 0; d < roots; ++d)
        shown[static_cast<size_t>(d)].assign(
            static_cast<size_t>(Tree1->topLevelItem(d)->childCount()), !filtered);
    if (filtered)
        for (const TreeMatch& m : browser.visible())
            if (QTreeWidgetItem* it = item(m.domain, m.category); it && m.category >= 0)
                shown[static_cast<size_t>(m.domain)][static_cast<size_t>(m.category)] = true;
    for (int d = 0; d < roots; ++d) {
        QTreeWidgetItem* root = Tree1->topLevelItem(d);
        bool any = false;
        for (int c = 0; c < root->childCount(); ++c) {
            const bool on = shown[static_cast<size_t>(d)][static_cast<size_t>(c)];
            root->child(c)->setHidden(!on);
            any = any || on;
        }
        root->setHidden(filtered && !any);
        const bool open =
            filtered ? any
                     : (d < static_cast<int>(expanded.size()) && expanded[static_cast<size_t>(d)]);
        root->setExpanded(open);
    }
    QTreeWidgetItem* sel =
        selected.category >= 0 ? item(selected.domain, selected.category) : nullptr;
    // The button acts on what the user sees selected, not on a category the search hid.
    sbSearch4Cat->setEnabled(sel != nullptr && browser.selectionVisible());
    if (sel) {
        Tree1->setCurrentItem(sel);
        Tree1->scrollToItem(sel);
    } else {
        Tree1->clearSelection();
    }
}

void CategoryTree::selectionChanged() {
    const QList<QTreeWidgetItem*> items = Tree1->selectedItems();
    if (items.isEmpty()) {
        emit categorySelected(-1, -1);
        return;
    }
    const int c = items.front()->data(0, kCategoryRole).toInt();
    if (c >= 0) emit categorySelected(items.front()->data(0, kDomainRole).toInt(), c);
}

bool CategoryTree::eventFilter(QObject* watched, QEvent* event) {
    if (watched == eSearchCat && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !eSearchCat->text().isEmpty()) {
        eSearchCat->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarnel
