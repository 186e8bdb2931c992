/*
 * Presents a CategoryTreeModel to Qt views as a two-level tree without storing anything per node.
 * setSource records where each domain's categories begin in one running count, and index and
 * parent put a node's place in its internal id: 0 for a domain row, the domain's row + 1 for a
 * category, so parent() recovers the domain from the id alone. data reads names, hints and colours
 * from the source tree on every call and passes colours through two caches, one for readable
 * colours and one for kind icons. setBase empties both caches and tells the views to repaint the
 * categories.
 */
#include "gui/views/categorytreeitemmodel.h"

#include "gui/widgets/qtext.h"
#include "gui/widgets/viewcolours.h"

#include <QPainter>
#include <QPixmap>

namespace tarnel {

namespace {
// A root's internal id; a category's is its domain's row + 1.
constexpr quintptr kRootId = 0;

/// The images of the category kinds: a disc (root), a square (sup), a triangle (comp).
QPixmap kindPixmap(TreeCategory::Image image, QColor colour, qreal ratio) {
    // The pixmap has ratio times as many pixels but keeps a device pixel ratio, so the drawing
    // below stays in 14 × 14 logical units at either ratio.
    QPixmap pm(QSize(14, 14) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(130));
    // The outline is a darker shade of the colour and the fill a lighter one, with the comp
    // triangle lightened more than the other shapes.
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
} // namespace

CategoryTreeItemModel::CategoryTreeItemModel(QObject* parent) : QAbstractItemModel(parent) {}

void CategoryTreeItemModel::setSource(const CategoryTreeModel* tree) {
    beginResetModel();
    fTree = tree;
    const size_t domains = tree ? tree->domains().size() : 0;
    // Running totals with one extra entry: domains of 3, 0 and 2 categories give {0, 3, 3, 5}, so
    // there are 3 roots, domain 1 has 0 rows and there are 5 categories in all. A null tree leaves
    // {0}, which means no roots.
    fFirst.assign(domains + 1, 0);
    for (size_t d = 0; d < domains; ++d)
        fFirst[d + 1] = fFirst[d] + static_cast<int>(tree->domains()[d].categories.size());
    endResetModel();
}

void CategoryTreeItemModel::setBase(const QColor& base) {
    // An unchanged base keeps both caches and sends no signal.
    if (base == fBase) return;
    fBase = base;
    fReadable.clear();
    fIcons.clear();
    // Only domains with categories hold anything whose colour changed.
    for (size_t d = 0; d + 1 < fFirst.size(); ++d) {
        const int n = fFirst[d + 1] - fFirst[d];
        if (n == 0) continue;
        const QModelIndex root = index(static_cast<int>(d), 0);
        // Only the category rows of each domain are reported, and only for the foreground and
        // decoration roles, because domain rows use no kind colour.
        emit dataChanged(index(0, 0, root), index(n - 1, 0, root),
                         {Qt::ForegroundRole, Qt::DecorationRole});
    }
}

QModelIndex CategoryTreeItemModel::index(int row, int column, const QModelIndex& parent) const {
    // A row past rowCount gives an invalid index. A category as parent has rowCount 0, so it can
    // never yield a grandchild, and the id built below always comes from a domain row.
    if (!fTree || column != 0 || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, 0, kRootId);
    // For example, row 4 under domain 2 gets id 3, and parent() turns that back into row 2 with
    // the root id.
    return createIndex(row, 0, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex CategoryTreeItemModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kRootId) return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kRootId);
}

int CategoryTreeItemModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(fFirst.size()) - 1;
    if (parent.internalId() != kRootId) return 0;
    const auto d = static_cast<size_t>(parent.row());
    // A domain row outside the counts has no children rather than reading past fFirst.
    return d + 1 < fFirst.size() ? fFirst[d + 1] - fFirst[d] : 0;
}

int CategoryTreeItemModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool CategoryTreeItemModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

const TreeCategory* CategoryTreeItemModel::category(const QModelIndex& index) const {
    if (!fTree || !index.isValid() || index.internalId() == kRootId) return nullptr;
    return fTree->category(static_cast<int>(index.internalId() - 1), index.row());
}

Qt::ItemFlags CategoryTreeItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Domains can be opened but not selected, so a selection only ever holds a category.
    if (index.internalId() == kRootId) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QColor CategoryTreeItemModel::readable(uint32_t colour) const {
    auto it = fReadable.find(colour);
    if (it == fReadable.end())
        it = fReadable.emplace(colour, readableAgainst(QColor::fromRgb(colour), fBase)).first;
    return it->second;
}

QIcon CategoryTreeItemModel::icon(TreeCategory::Image image, const QColor& colour) const {
    // The image goes in the high 32 bits and the colour's 32-bit ARGB value in the low 32 bits, so
    // each pair has its own key.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(image)) << 32) | colour.rgb();
    auto it = fIcons.find(key);
    if (it == fIcons.end()) {
        // Painted for ordinary and for doubled pixels: sharp on a scaled desktop as well.
        QIcon made;
        // Pixmaps are painted at ratios 1 and 2.
        for (qreal ratio : {1.0, 2.0})
            made.addPixmap(kindPixmap(image, colour, ratio));
        it = fIcons.emplace(key, made).first;
    }
    return it->second;
}

QVariant CategoryTreeItemModel::data(const QModelIndex& index, int role) const {
    if (!fTree || !index.isValid()) return {};
    if (index.internalId() == kRootId) {
        const auto d = static_cast<size_t>(index.row());
        // A domain row beyond the tree's domains returns an empty value instead of indexing out of
        // range.
        if (d >= fTree->domains().size()) return {};
        if (role == Qt::DisplayRole) return qs(fTree->domains()[d].name);
        if (role == Qt::FontRole) return fDomainFont;
        return {};
    }
    const TreeCategory* cat = category(index);
    if (!cat) return {};
    switch (role) {
    case Qt::DisplayRole:
        return qs(cat->text);
    case Qt::ForegroundRole:
        return readable(cat->colour);
    case Qt::DecorationRole:
        // The icon is keyed by the readable colour, not the raw one, so it changes along with the
        // text colour when the base changes.
        return icon(cat->image, readable(cat->colour));
    case HintRole:
        return qs(cat->hint);
    default:
        return {};
    }
}

} // namespace tarnel
