/*
 * Keeps the browsing state over a CategoryTreeModel. build rebuilds the tree, resets the open
 * flags and selection, and applies the stored search text to the new tree. Selection and
 * visibility are checked against the tree and the search result list. searchSpelling supplies the
 * typed reading of a unit part that the search also matches.
 */
#include "core/views/categorybrowser.h"

#include "core/text/strutil.h"

namespace tarnel {

void CategoryBrowser::build(const TCats& db, CategoryTreeModel::Labels labels,
                            TypedForm typedForm) {
    fTree.build(db, labels);
    ++fBuilds;
    fTypedForm = std::move(typedForm);
    fExpanded.assign(fTree.domains().size(), false);
    if (!fExpanded.empty()) fExpanded[0] = true;
    fSelected = {};
    // The search text survives a rebuild; only its matches are computed again.
    setSearchText(fSearch);
}

void CategoryBrowser::domainButtonClicked(const std::string& hint) {
    fExpanded = fTree.expandedAfter(hint);
}

void CategoryBrowser::setExpanded(int domain, bool open) {
    if (domain >= 0 && domain < static_cast<int>(fExpanded.size()))
        fExpanded[static_cast<size_t>(domain)] = open;
}

const TreeCategory* CategoryBrowser::selectedCategory() const {
    return fTree.category(fSelected.domain, fSelected.category);
}

const TreeCategory* CategoryBrowser::select(int domain, int category) {
    const TreeCategory* node = fTree.category(domain, category);
    // An invalid pair clears the selection rather than keeping the old one.
    fSelected = node ? TreeMatch{domain, category, -1} : TreeMatch{};
    return node;
}

bool CategoryBrowser::selectionVisible() const {
    if (!selectedCategory()) return false;
    // Without an active search, any selected category counts as visible.
    return !searchActive() || visibleMatch(fSelected) != nullptr;
}

void CategoryBrowser::setSearchText(const std::string& text) {
    fSearch = text;
    fVisible = fTree.search(text, fTypedForm ? fTypedForm(text) : std::string());
}

bool CategoryBrowser::searchActive() const {
    return !trim(fSearch).empty();
}

const TreeMatch* CategoryBrowser::visibleMatch(const TreeMatch& node) const {
    for (const TreeMatch& m : fVisible)
        if (m.domain == node.domain && m.category == node.category) return &m;
    return nullptr;
}

int CategoryBrowser::foundUnit(const TreeMatch& node) const {
    if (!searchActive()) return -1;
    const TreeMatch* m = visibleMatch(node);
    return m ? m->unit : -1;
}

CategoryBrowser::TypedForm searchSpelling(ConverterSession& session) {
    // The lambda holds a reference to the session, so it must not be called once the session is
    // destroyed.
    return [&session](std::string_view text) {
        const TypedReading r = session.conversion().typed().unitPart(text);
        return r.ok ? r.text : std::string();
    };
}

} // namespace tarnel
