#pragma once
// The uniform face of the tab views' models: the shell initialises them, the tab protocol
// tells them when the active tab changes, runs them and passes the panel's source changes
// to the one that is active.

#include "core/views/sourcelistener.h"
#include "core/views/tabs.h"

namespace tarnel {

class UnitModule : public SourceListener {
  public:
    /// Builds what the view derives from the unit data; again after every reload.
    virtual void Init() = 0;
    /// The active tab changed from oldPage to newPage.
    virtual void PageChanging(TPageType oldPage, TPageType newPage) = 0;
    /// Full recomputation from the panel's texts.
    virtual void Execute() = 0;
    /// A view rebuilds from a replaced source as from scratch.
    void OnSourceReplaced() override { Execute(); }
};

} // namespace tarnel
