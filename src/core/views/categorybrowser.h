#pragma once
// Browsing the category tree: the tree itself, which domains are open, the selected
// category, the search text and the categories it keeps. All Units and the integrated
// converter each own one, so both views expand, select and filter the same way.

#include "core/session/convertersession.h"
#include "core/views/categorytreemodel.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class CategoryBrowser {
  public:
    /// The stored form of a typed unit part ("um" for "µm"), "" when it has none.
    using TypedForm = std::function<std::string(std::string_view)>;

    /// Rebuilds the tree from the database; the first domain opens, nothing is selected.
    /// The search reads its text also as a unit part through typedForm.
    void build(const TCats& db, CategoryTreeModel::Labels labels, TypedForm typedForm = {});

    const CategoryTreeModel& tree() const { return fTree; }
    /// Counts the builds: a widget rebuilds its tree when the count is not the one it
    /// showed.
    int builds() const { return fBuilds; }
    /// One flag per domain: open.
    const std::vector<bool>& expanded() const { return fExpanded; }
    /// A click on a domain tool button (by its hint) opens that domain only, or all.
    void domainButtonClicked(const std::string& hint);
    /// The user opened or closed a domain; the browser keeps it so until told otherwise.
    void setExpanded(int domain, bool open);

    /// The selected category node ({-1, -1} when none).
    TreeMatch selected() const { return fSelected; }
    const TreeCategory* selectedCategory() const;
    /// Selects the node, or unselects for an invalid one; answers the node selected.
    const TreeCategory* select(int domain, int category);
    /// A selection the search does not hide.
    bool selectionVisible() const;

    void setSearchText(const std::string& text);
    const std::string& searchText() const { return fSearch; }
    /// A search filters the tree when its text is not blank.
    bool searchActive() const;
    const std::vector<TreeMatch>& visible() const { return fVisible; }
    /// The unit through which the search found the node (an index into its category's
    /// units), or -1 when no search is active or the node's name matched.
    int foundUnit(const TreeMatch& node) const;

  private:
    const TreeMatch* visibleMatch(const TreeMatch& node) const;

    CategoryTreeModel fTree;
    TypedForm fTypedForm;
    std::vector<bool> fExpanded;
    TreeMatch fSelected;
    std::string fSearch;
    std::vector<TreeMatch> fVisible;
    int fBuilds = 0;
};

/// The session's reading of a typed unit part, for the search.
CategoryBrowser::TypedForm searchSpelling(ConverterSession& session);

} // namespace tarnel
