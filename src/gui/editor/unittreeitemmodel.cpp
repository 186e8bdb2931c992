/*
 * Shows the core's edit tree to Qt views as a one-column item model and turns the tree's listener
 * callbacks into Qt's begin and end row signals. An index keeps its parent's node as its internal
 * id. reindex rebuilds the map from those ids back to item paths, so pathOf and indexOf can
 * convert in both directions. Each "about to" callback opens a Qt change using the path as it is
 * before the change. The matching "done" callback reindexes before closing the change, so the
 * view's next queries already see the new paths. data reads text and style from the tree on every
 * call.
 */
#include "gui/editor/unittreeitemmodel.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace tarnel {

// Draws on a transparent 12 by 12 pixmap: a square for 0, a circle for 1 and a triangle for
// anything else. type indexes the three-entry colour table directly, so it must be 0, 1 or 2.
QIcon UnitTreeItemModel::typeIcon(int type) {
    static const QColor colors[3] = {QColor(0, 0, 160), QColor(0, 120, 0), QColor(160, 90, 0)};
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setBrush(colors[type]);
    p.setPen(Qt::NoPen);
    if (type == 0)
        p.drawRect(2, 2, 8, 8);
    else if (type == 1)
        p.drawEllipse(2, 2, 8, 8);
    else
        p.drawPolygon(QPolygon({QPoint(6, 1), QPoint(11, 10), QPoint(1, 10)}));
    return QIcon(pm);
}

// The three icons are drawn once here rather than on every data() call, and reindex fills the
// parent map before any view asks for an index.
UnitTreeItemModel::UnitTreeItemModel(const UnitEditTree& tree, QFont font, QObject* parent)
    : QAbstractItemModel(parent), fTree(tree), fFont(std::move(font)) {
    for (int i = 0; i < 3; ++i)
        fIcons[i] = typeIcon(i);
    reindex();
}

// An index's internal id is its parent's node (0 for a domain): nodes stay where they
// are while items move, so an index the view keeps still finds its parent afterwards.
quintptr UnitTreeItemModel::idOf(const ItemPath& parent) const {
    // An empty or unknown path gives 0, so all top-level rows share the id 0.
    const EditItem* it = fTree.item(parent);
    return it ? reinterpret_cast<quintptr>(it->node.node().internal_object()) : 0;
}

// Ids with no entry, including 0, give the empty path, which stands for the invisible root.
ItemPath UnitTreeItemModel::parentOf(quintptr id) const {
    const auto it = fParents.find(id);
    return it == fParents.end() ? ItemPath{} : it->second;
}

// Records each domain and each of its children under its node's id. Rows shift while nodes stay
// put: after domain 0 is deleted, old domain 1's node maps to {0}. This is why every structural
// change ends with a reindex.
void UnitTreeItemModel::reindex() {
    fParents.clear();
    const auto& items = fTree.items();
    for (int d = 0; d < int(items.size()); ++d) {
        fParents[idOf({d})] = {d};
        for (int c = 0; c < int(items[d].children.size()); ++c)
            fParents[idOf({d, c})] = {d, c};
    }
}

// The index stores its parent's id, not its own. For row 2 under domain {1}, the id is idOf({1}),
// and pathOf later rebuilds {1}.child(2). Parents with a level above 1 get no children.
QModelIndex UnitTreeItemModel::index(int row, int column, const QModelIndex& parent) const {
    const ItemPath up = pathOf(parent);
    if (column != 0 || row < 0 || row >= fTree.childCount(up) || up.level() > 1) return {};
    return createIndex(row, column, idOf(up));
}

// A top-level child carries id 0, which maps to the empty path, and indexOf turns that into the
// invalid root index.
QModelIndex UnitTreeItemModel::parent(const QModelIndex& child) const {
    return child.isValid() ? indexOf(parentOf(child.internalId())) : QModelIndex();
}

int UnitTreeItemModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children.
    if (parent.column() > 0) return 0;
    const ItemPath p = pathOf(parent);
    return p.level() > 1 ? 0 : fTree.childCount(p);
}

int UnitTreeItemModel::columnCount(const QModelIndex&) const {
    return 1;
}

// Uses the same row and parent-id encoding as index(), so both give equal indexes for one item; an
// invalid or dangling path gives the invalid index.
QModelIndex UnitTreeItemModel::indexOf(const ItemPath& p) const {
    if (!p.valid() || !fTree.item(p)) return {};
    return createIndex(p.row(), 0, idOf(p.parent()));
}

ItemPath UnitTreeItemModel::pathOf(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    return parentOf(index.internalId()).child(index.row());
}

// An index whose path no longer names an item yields an empty QVariant for every role.
QVariant UnitTreeItemModel::data(const QModelIndex& index, int role) const {
    const EditItem* it = fTree.item(pathOf(index));
    if (!it) return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(it->text);
    case Qt::FontRole: {
        // Starts from the constructor's font and changes only bold and italic, per item.
        QFont f = fFont;
        f.setBold(it->style.bold);
        f.setItalic(it->style.italic);
        return f;
    }
    case Qt::ForegroundRole:
        return QBrush(QColor::fromRgb(it->style.color));
    case Qt::DecorationRole:
        // A style icon outside 0 to 2 shows no icon.
        return it->style.icon >= 0 && it->style.icon < 3 ? fIcons[it->style.icon] : QVariant();
    case FrameRole:
        return it->style.frame;
    default:
        return {};
    }
}

void UnitTreeItemModel::treeAboutToReset() {
    beginResetModel();
}

void UnitTreeItemModel::treeReset() {
    // The map must be rebuilt before endResetModel, because the view queries indexes as soon as
    // the reset ends.
    reindex();
    endResetModel();
}

void UnitTreeItemModel::rowAboutToBeInserted(const ItemPath& item) {
    // The path is given before the insertion, and exactly one row is announced.
    beginInsertRows(indexOf(item.parent()), item.row(), item.row());
}

void UnitTreeItemModel::rowInserted() {
    reindex();
    endInsertRows();
}

void UnitTreeItemModel::rowAboutToBeRemoved(const ItemPath& item) {
    beginRemoveRows(indexOf(item.parent()), item.row(), item.row());
}

void UnitTreeItemModel::rowRemoved() {
    reindex();
    endRemoveRows();
}

// Moving within one parent, row 1 to toRow 3 passes 4 to Qt, while row 3 to toRow 1 passes 1.
void UnitTreeItemModel::rowAboutToMove(const ItemPath& item, int toRow) {
    const QModelIndex parent = indexOf(item.parent());
    // Qt names the row the item goes before, counted before the move.
    beginMoveRows(parent, item.row(), item.row(), parent, toRow > item.row() ? toRow + 1 : toRow);
}

void UnitTreeItemModel::rowMoved() {
    reindex();
    endMoveRows();
}

// A valid path refreshes that one row; an invalid path refreshes every row through allChanged from
// the root.
void UnitTreeItemModel::itemsChanged(const ItemPath& item) {
    if (item.valid()) {
        const QModelIndex i = indexOf(item);
        emit dataChanged(i, i);
        return;
    }
    allChanged({});
}

// Emits one range covering all rows of a parent and recurses only from the root into the top-level
// rows; a parent with no rows emits nothing.
void UnitTreeItemModel::allChanged(const QModelIndex& parent) {
    const int rows = rowCount(parent);
    if (rows == 0) return;
    emit dataChanged(index(0, 0, parent), index(rows - 1, 0, parent));
    if (pathOf(parent).level() < 1)
        for (int r = 0; r < rows; ++r)
            allChanged(index(r, 0, parent));
}

} // namespace tarnel
