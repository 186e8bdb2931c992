#pragma once
// The editor's tree as a Qt item model over the core's UnitEditTree: texts, fonts,
// colours, frames and type icons come from the core's items, and the core's change
// notices become the model's row signals, so the view follows every Add, Delete, move
// and paste without the widget touching the view's rows.

#include "core/views/unitedittree.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QIcon>

#include <unordered_map>

namespace tarnel {

class UnitTreeItemModel : public QAbstractItemModel, public UnitTreeListener {
    Q_OBJECT
  public:
    /// Data role telling whether the item is drawn with a frame (a disabled item).
    static constexpr int FrameRole = Qt::UserRole + 1;

    /// The 12 by 12 icon of a unit type (0 si-unit, 1 factor, 2 rule).
    static QIcon typeIcon(int type);

    UnitTreeItemModel(const UnitEditTree& tree, QFont font, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QModelIndex indexOf(const ItemPath& p) const;
    ItemPath pathOf(const QModelIndex& index) const;

    void treeAboutToReset() override;
    void treeReset() override;
    void rowAboutToBeInserted(const ItemPath& item) override;
    void rowInserted() override;
    void rowAboutToBeRemoved(const ItemPath& item) override;
    void rowRemoved() override;
    void rowAboutToMove(const ItemPath& item, int toRow) override;
    void rowMoved() override;
    void itemsChanged(const ItemPath& item) override;

  private:
    void allChanged(const QModelIndex& parent);
    quintptr idOf(const ItemPath& parent) const;
    ItemPath parentOf(quintptr id) const;
    void reindex();

    const UnitEditTree& fTree;
    QFont fFont;
    QIcon fIcons[3];
    std::unordered_map<quintptr, ItemPath> fParents; // domains and categories by node
};

} // namespace tarnel
