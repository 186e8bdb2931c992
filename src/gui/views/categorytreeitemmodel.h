#pragma once
// The category tree as a Qt item model read straight from a CategoryTreeModel: domains
// are the roots, their categories the children. Nothing is kept per node, so a file of
// many domains costs the tree no more than the core already holds; the colours made
// readable and the kind icons are kept once per distinct colour.

#include "core/views/categorytreemodel.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QFont>
#include <QIcon>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tarnel {

class CategoryTreeItemModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    /// The status-bar hint of a category while hovering.
    static constexpr int HintRole = Qt::UserRole + 2;

    explicit CategoryTreeItemModel(QObject* parent = nullptr);

    /// Shows this tree (after its build); it must outlive its use here or be replaced.
    /// The rows are the tree's at this call: a tree rebuilt in place keeps its old shape
    /// here until it is set again, so the view never meets rows it was not told of.
    void setSource(const CategoryTreeModel* tree);
    /// Each domain's first category in one numbering of all categories, and their
    /// count at the end (domains + 1 entries).
    const std::vector<int>& firstRows() const { return fFirst; }
    /// The background the kinds' colours must stay readable on.
    void setBase(const QColor& base);
    void setDomainFont(const QFont& font) { fDomainFont = font; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The category at this index; null for a domain or an invalid index.
    const TreeCategory* category(const QModelIndex& index) const;

  private:
    QColor readable(uint32_t colour) const;
    QIcon icon(TreeCategory::Image image, const QColor& colour) const;

    const CategoryTreeModel* fTree = nullptr;
    std::vector<int> fFirst{0};
    QColor fBase = Qt::white;
    QFont fDomainFont;
    mutable std::unordered_map<uint32_t, QColor> fReadable; // by the kind's 0xRRGGBB
    mutable std::unordered_map<uint64_t, QIcon> fIcons;     // by image and readable colour
};

} // namespace tarnel
