/*
 * Keeps a tree of items for the enabled domains of the document, with their categories and units.
 * Each item holds its node, plus text and style that shape derives from the node. Paths address
 * items by domain, category and unit row, and at and siblingsOf resolve them recursively through
 * parent paths. Add, remove and paste change the document and the tree together, each wrapped in
 * the listener's before and after calls. Move reorders only the tree, and forWriting turns that
 * order into the item tree that is written. The clipboard holds node handles, replaced by private
 * copies when their node is removed.
 */
#include "core/views/unitedittree.h"

#include "core/text/strutil.h"

#include <sstream>

namespace tarnel {

const char* const UnitEditTree::kCategoryTypes[3] = {"root", "sup", "comp"};
const char* const UnitEditTree::kUnitTypes[3] = {"si-unit", "factor", "rule"};

namespace {
// The colour of a disabled item; shape also compares against it to decide the frame.
constexpr uint32_t kGrey = 0x808080;
// The attributes copyUnit carries over as text; the enabled value and text children are copied
// separately.
constexpr const char* kUnitAttrs[] = {"name",   "type",          "symbol",    "kw",     "comment",
                                      "factor", "in_base_units", "rule_from", "rule_to"};

// True when n is removed itself or lies below it, walking parents up to the null node.
bool inside(pugi::xml_node n, pugi::xml_node removed) {
    for (; n; n = n.parent())
        if (n == removed) return true;
    return false;
}

// Only text and CDATA children are appended; child elements of the source unit are not copied.
void copyUnit(pugi::xml_node src, const IXMLUnitType& dst) {
    for (const char* a : kUnitAttrs)
        dst.setText(a, src.attribute(a).as_string());
    dst.setEnabled(XmlNodeRef({}, src).integer("enabled"));
    for (pugi::xml_node c : src.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            dst.node().append_copy(c);
}

std::string nodeXml(pugi::xml_node n) {
    std::ostringstream os;
    n.print(os, "  ");
    return os.str();
}

ItemNode toItemNode(const EditItem& it) {
    ItemNode n{it.node, {}};
    for (const auto& c : it.children)
        n.children.push_back(toItemNode(c));
    return n;
}

/// Text and look of an item from its node.
void shape(EditItem& it, int level, bool faulty) {
    ItemStyle& s = it.style;
    const pugi::xml_node n = it.node.node();
    if (level == 0) {
        it.text = n.attribute("name").as_string();
        s.bold = s.italic = true;
    } else if (level == 1) {
        IXMLCategoryType c(it.node.doc(), n);
        it.text = c.name() + " (" + c.type() + " type)";
        // Category colours by type index (root, sup, comp). With an unknown type the style keeps
        // whatever colour it had, and a disabled category is grey regardless.
        static const uint32_t colors[3] = {0x640000, 0x000080, 0x000000};
        const int t = typeIndex(c.type(), UnitEditTree::kCategoryTypes);
        if (t >= 0) s.color = colors[t];
        if (c.enabled() == 0) s.color = kGrey;
    } else {
        IXMLUnitType u(it.node.doc(), n);
        it.text = u.name() + " [" + u.symbol() + "]";
        const int t = typeIndex(u.type(), UnitEditTree::kUnitTypes);
        // A unit is black when enabled and grey otherwise. The si-unit type is bold, and the type
        // index picks the icon, which is -1 for an unknown type.
        s.color = u.enabled() != 0 ? 0x000000 : kGrey;
        s.bold = t == 0;
        s.icon = t;
    }
    // The frame marks a disabled item, and stays when a fault paints the text red.
    s.frame = s.color == kGrey;
    if (faulty) s.color = 0xFF0000;
}
} // namespace

int typeIndex(const std::string& value, const char* const (&types)[3]) {
    for (int i = 0; i < 3; ++i)
        if (sameText(value, types[i])) return i;
    return -1;
}

// Disabled domains get no item, so a domain's row in the tree can differ from its place in the
// document; forWriting accounts for this. The listener's reset calls bracket the whole rebuild.
void UnitEditTree::build(const IXMLUnitsDataType& root) {
    if (fListener) fListener->treeAboutToReset();
    fItems.clear();
    for (const auto& d : root.domains().items()) {
        if (d.enabled() == 0) continue;
        EditItem di{d, {}, {}, {}};
        shape(di, 0, false);
        for (const auto& c : d.categories())
            di.children.push_back(makeCategoryItem(c));
        fItems.push_back(std::move(di));
    }
    if (fListener) fListener->treeReset();
}

EditItem UnitEditTree::makeUnitItem(const IXMLUnitType& u) const {
    EditItem it{u, {}, {}, {}};
    shape(it, 2, false);
    return it;
}

EditItem UnitEditTree::makeCategoryItem(const IXMLCategoryType& c) const {
    EditItem it{c, {}, {}, {}};
    shape(it, 1, false);
    for (const auto& u : c.units())
        it.children.push_back(makeUnitItem(u));
    return it;
}

const EditItem* UnitEditTree::item(const ItemPath& p) const {
    // Reuses at's path walk; the pointer is handed back as const.
    return const_cast<UnitEditTree*>(this)->at(p);
}

EditItem* UnitEditTree::at(const ItemPath& p) {
    std::vector<EditItem>* sib = siblingsOf(p);
    const int i = p.row();
    // Yields null for a row outside the siblings or for a path whose parent does not resolve.
    return sib && i >= 0 && i < static_cast<int>(sib->size()) ? &(*sib)[i] : nullptr;
}

std::vector<EditItem>* UnitEditTree::siblingsOf(const ItemPath& p) {
    if (!p.valid()) return nullptr;
    if (p.level() == 0) return &fItems;
    // A unit path resolves its category through at, which resolves the domain through the level 0
    // case.
    EditItem* parent = at(p.parent());
    return parent ? &parent->children : nullptr;
}

int UnitEditTree::childCount(const ItemPath& p) const {
    if (!p.valid()) return static_cast<int>(fItems.size());
    const EditItem* it = item(p);
    return it ? static_cast<int>(it->children.size()) : 0;
}

ItemPath UnitEditTree::pathOf(const XmlNodeRef& n) const {
    if (!n) return {};
    // A linear search over categories and units only, so a domain node, or a node with no item,
    // yields an invalid path.
    for (size_t d = 0; d < fItems.size(); ++d)
        for (size_t c = 0; c < fItems[d].children.size(); ++c) {
            const EditItem& ci = fItems[d].children[c];
            if (ci.node == n) return {int(d), int(c), -1};
            for (size_t u = 0; u < ci.children.size(); ++u)
                if (ci.children[u].node == n) return {int(d), int(c), int(u)};
        }
    return {};
}

void UnitEditTree::refresh(const ItemPath& p, bool faulty) {
    if (EditItem* it = at(p)) {
        shape(*it, p.level(), faulty);
        changed(p);
    }
}

void UnitEditTree::restyleAll(const std::function<bool(const XmlNodeRef&)>& faulty) {
    for (auto& d : fItems)
        for (auto& c : d.children) {
            shape(c, 1, faulty(c.node));
            for (auto& u : c.children)
                shape(u, 2, faulty(u.node));
        }
    // An invalid path tells the listener that every item changed.
    changed({});
}

ItemPath UnitEditTree::insert(const ItemPath& parent, EditItem item) {
    EditItem* p = at(parent);
    // Precondition: the parent must resolve. The item is appended, so a category with 4 units
    // gives the new unit row 4.
    const ItemPath path = parent.child(static_cast<int>(p->children.size()));
    if (fListener) fListener->rowAboutToBeInserted(path);
    p->children.push_back(std::move(item));
    if (fListener) fListener->rowInserted();
    return path;
}

ItemPath UnitEditTree::add(const ItemPath& parent) {
    EditItem* it = at(parent);
    // Only domains (level 0) and categories (level 1) take children; a unit or an unresolved path
    // yields an invalid path.
    if (!it || parent.level() > 1) return {};
    if (parent.level() == 0) {
        IXMLCategoryType c = IXMLDomainType(it->node.doc(), it->node.node()).add();
        c.setName("New category");
        c.setEnabled(1);
        c.setComment("");
        return insert(parent, makeCategoryItem(c));
    }
    IXMLUnitType u = IXMLCategoryType(it->node.doc(), it->node.node()).add();
    u.setName("New Unit");
    u.setEnabled(1);
    u.setFactor("");
    u.setRule_from("");
    u.setRule_to("");
    u.setComment("");
    u.setIn_base_units("");
    return insert(parent, makeUnitItem(u));
}

void UnitEditTree::remove(const ItemPath& p) {
    std::vector<EditItem>* sib = siblingsOf(p);
    if (!sib || p.level() < 1 || !at(p)) return;
    pugi::xml_node n = (*sib)[p.row()].node.node();
    // The clipboard keeps a copy of its own, so the node can still be pasted.
    for (XmlNodeRef* clp : {&fClpUnit, &fClpCat}) {
        // Only a clipboard entry at or below the removed node is copied; a copied category keeps
        // its units for a later paste.
        if (!*clp || !inside(clp->node(), n)) continue;
        auto priv = std::make_shared<pugi::xml_document>();
        pugi::xml_node copy = priv->append_copy(clp->node());
        *clp = XmlNodeRef(priv, copy);
    }
    if (fListener) fListener->rowAboutToBeRemoved(p);
    // The item leaves the tree before its node leaves the document, and both happen between the
    // listener's two calls.
    sib->erase(sib->begin() + p.row());
    n.parent().remove_child(n);
    if (fListener) fListener->rowRemoved();
}

ItemPath UnitEditTree::move(const ItemPath& p, int delta) {
    std::vector<EditItem>* sib = siblingsOf(p);
    const int from = p.row(), to = from + delta;
    // A move past either end, or a move of a domain, changes nothing and returns the same path.
    // Because items are swapped, a delta larger than 1 exchanges two items rather than shifting
    // those in between.
    if (!sib || p.level() < 1 || to < 0 || to >= static_cast<int>(sib->size())) return p;
    if (fListener) fListener->rowAboutToMove(p, to);
    std::swap((*sib)[from], (*sib)[to]);
    if (fListener) fListener->rowMoved();
    return p.parent().child(to);
}

std::string UnitEditTree::copy(const ItemPath& p) {
    const EditItem* it = item(p);
    if (!it || p.level() < 1) return {};
    // Exactly one of the two handles is set and the other cleared, so paste decides by which one
    // holds a node.
    fClpUnit = p.level() == 2 ? it->node : XmlNodeRef();
    fClpCat = p.level() == 1 ? it->node : XmlNodeRef();
    return nodeXml(it->node.node());
}

ItemPath UnitEditTree::paste(const ItemPath& target) {
    EditItem* it = at(target);
    if (!it) return {};
    // A unit pastes only onto a category and a category only onto a domain; any other target gives
    // an invalid path.
    if (fClpUnit && target.level() == 1) {
        IXMLUnitType u = IXMLCategoryType(it->node.doc(), it->node.node()).add();
        copyUnit(fClpUnit.node(), u);
        return insert(target, makeUnitItem(u));
    }
    if (fClpCat && target.level() == 0) {
        IXMLCategoryType c = IXMLDomainType(it->node.doc(), it->node.node()).add();
        pugi::xml_node src = fClpCat.node();
        c.setName(src.attribute("name").as_string());
        c.setType(src.attribute("type").as_string());
        c.setEnabled(XmlNodeRef({}, src).integer("enabled"));
        c.setComment(src.attribute("comment").as_string());
        // Each unit of the source category is rebuilt with copyUnit under the new category.
        for (pugi::xml_node su : src.children("unit"))
            copyUnit(su, c.add());
        return insert(target, makeCategoryItem(c));
    }
    return {};
}

ItemTree UnitEditTree::forWriting(const IXMLUnitsDataType& root) const {
    ItemTree out;
    size_t shown = 0;
    for (const auto& d : root.domains().items()) {
        // Shown domains keep their document order, so one running index walks the items alongside
        // the document. A domain that is not the next shown item, such as a disabled one, is
        // written from the document at its place.
        if (shown < fItems.size() && fItems[shown].node == d) {
            out.push_back(toItemNode(fItems[shown++]));
            continue;
        }
        out.push_back(itemNodeOf(d));
    }
    return out;
}

} // namespace tarnel
