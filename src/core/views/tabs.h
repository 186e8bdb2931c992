#pragma once
// The five tabs of the multi-tab layout, named once: their order on the tab bar, the kind
// of view each shows and its caption.

namespace tarnel {

/// The tabs in their order on the tab bar; the value is the tab's index.
enum Tab : int { SimpleTab, AllUnitsTab, BaseTab, EditTab, HistoryTab, TabCount };

/// The kinds of view, in tab order after ptNone.
enum class TPageType { ptNone, ptSimple, ptAll, ptBase, ptEdit, ptLog };

/// The view kind of a tab index; any index that is no tab is ptNone.
inline TPageType pageOfTab(int index) {
    return index >= SimpleTab && index < TabCount ? static_cast<TPageType>(index + 1)
                                                  : TPageType::ptNone;
}

/// The caption on the tab bar.
inline const char* tabCaption(Tab tab) {
    static const char* const captions[TabCount] = {" Simple", " All Units", " Base", " Edit",
                                                   " History"};
    return captions[tab];
}

} // namespace tarnel
