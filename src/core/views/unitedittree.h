#pragma once
// The unit file editor's tree of domains, categories and units over the parsed document,
// and its node clipboard. Each item holds its node; the tree's order (changed by Up and
// Down) is the order the file is written in. A listener hears of every change before and
// after it is made, so a view of the tree follows without rebuilding or mirroring it.
//
// Node lifetime: a node removed from the document leaves no holder here (the clipboard
// keeps a copy of its own), so no handle dangles.

#include "core/unitdata/itemtree.h"
#include "core/unitdata/unitsdata.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarnel {

/// Where an item sits: d (domain), then c (category), then u (unit); -1 for unused.
struct ItemPath {
    int d = -1, c = -1, u = -1;
    int level() const { return d < 0 ? -1 : c < 0 ? 0 : u < 0 ? 1 : 2; }
    bool valid() const { return d >= 0; }
    /// The position among its siblings.
    int row() const { return u >= 0 ? u : c >= 0 ? c : d; }
    /// The item one level up; invalid for a domain.
    ItemPath parent() const { return u >= 0 ? ItemPath{d, c, -1} : ItemPath{c >= 0 ? d : -1}; }
    /// The child at `row` of this item (of the root when this path is invalid).
    ItemPath child(int row) const {
        return !valid() ? ItemPath{row} : c < 0 ? ItemPath{d, row} : ItemPath{d, c, row};
    }
    bool operator==(const ItemPath& o) const { return d == o.d && c == o.c && u == o.u; }
};

struct ItemStyle {
    bool bold = false;
    bool italic = false;
    uint32_t color = 0x000000; // 0xRRGGBB
    bool frame = false;        // disabled categories and units stand out with a frame
    int icon = -1;             // unit type index; -1 for none
};

struct EditItem {
    XmlNodeRef node;
    std::string text;
    ItemStyle style;
    std::vector<EditItem> children;
};

/// The buttons of the tree tool bar that act on the selected item.
enum class TreeAction { Add, Delete, Up, Down, Cut, Copy, Paste };

/// Told of every change of the tree, the "about to" call before the change is made.
class UnitTreeListener {
  public:
    virtual ~UnitTreeListener() = default;
    virtual void treeAboutToReset() {}
    virtual void treeReset() {}
    virtual void rowAboutToBeInserted(const ItemPath& item) = 0;
    virtual void rowInserted() = 0;
    virtual void rowAboutToBeRemoved(const ItemPath& item) = 0;
    virtual void rowRemoved() = 0;
    virtual void rowAboutToMove(const ItemPath& item, int toRow) = 0;
    virtual void rowMoved() = 0;
    /// Text or style of the items changed: one item, or all when `item` is invalid.
    virtual void itemsChanged(const ItemPath& item) = 0;
};

class UnitEditTree {
  public:
    static const char* const kCategoryTypes[3];
    static const char* const kUnitTypes[3];

    void setListener(UnitTreeListener* listener) { fListener = listener; }

    /// The items of the enabled domains of the document, in document order.
    void build(const IXMLUnitsDataType& root);
    const std::vector<EditItem>& items() const { return fItems; }
    const EditItem* item(const ItemPath& p) const;
    /// The number of children of an item (of the root when `p` is invalid).
    int childCount(const ItemPath& p) const;
    /// The path of a node's item; invalid when it has no item.
    ItemPath pathOf(const XmlNodeRef& n) const;

    /// Rebuilds an item's text and style from its node.
    void refresh(const ItemPath& p, bool faulty = false);
    /// Restyles every category and unit item; `faulty` tells which to paint red.
    void restyleAll(const std::function<bool(const XmlNodeRef&)>& faulty);

    /// Appends a new category (on a domain) or unit (on a category); its path.
    ItemPath add(const ItemPath& parent);
    /// Removes a category or unit from the tree and the document.
    void remove(const ItemPath& p);
    /// Moves an item among its siblings in the tree only; its new path.
    ItemPath move(const ItemPath& p, int delta);

    /// Puts a category or unit into the node clipboard; its XML text.
    std::string copy(const ItemPath& p);
    /// Pastes the clipboard under the item; the pasted item's path, invalid when the
    /// clipboard holds nothing that fits there.
    ItemPath paste(const ItemPath& target);
    bool clipboardHoldsUnit() const { return bool(fClpUnit); }
    bool clipboardHoldsCategory() const { return bool(fClpCat); }
    void clearClipboard() { fClpUnit = fClpCat = {}; }

    /// The shown domains in the tree's order, and the domains the tree cannot show at
    /// their place in the document, so saving keeps them.
    ItemTree forWriting(const IXMLUnitsDataType& root) const;

  private:
    EditItem* at(const ItemPath& p);
    std::vector<EditItem>* siblingsOf(const ItemPath& p);
    EditItem makeUnitItem(const IXMLUnitType& u) const;
    EditItem makeCategoryItem(const IXMLCategoryType& c) const;
    ItemPath insert(const ItemPath& parent, EditItem item);
    void changed(const ItemPath& p) {
        if (fListener) fListener->itemsChanged(p);
    }

    std::vector<EditItem> fItems; // enabled domains only
    XmlNodeRef fClpUnit, fClpCat;
    UnitTreeListener* fListener = nullptr;
};

/// The index of a type value in a list of three, compared case-free; -1 when absent.
int typeIndex(const std::string& value, const char* const (&types)[3]);

} // namespace tarnel
