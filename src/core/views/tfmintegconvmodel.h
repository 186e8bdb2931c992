#pragma once
// The integrated converter as data: the From/To panel and the Simple view's rows on one
// side, the category tree on the other. Here the panel's edit mode is switched freely,
// and a category picked in the tree multiplies its SI unit into the numerator or the
// denominator of the source, merged with a unit of the same category already there.
// In its layout it is the active view: the tab protocol passes it the panel's changes.

#include "core/session/convertersession.h"
#include "core/views/categorybrowser.h"
#include "core/views/sourcelistener.h"
#include "core/views/tfmiomodel.h"

#include <functional>
#include <string>
#include <vector>

namespace tarnel {

class TfmSimpleModel;

class TfmIntegConvModel : public SourceListener {
  public:
    using Notify = std::function<void()>;

    TfmIntegConvModel(ConverterSession& session, TfmIOModel& io, TfmSimpleModel& sm);

    /// Takes the panel over (value mode, mode unlocked) and builds the tree afresh.
    void Init();
    /// Builds tree and buttons again without touching the panel (after a reload).
    void buildTree();
    /// Shows src as the source without reconverting on the way, then converts.
    void Execute(const std::string& src);

    /// The integrated layout is on screen: the panel's mode changes concern this frame.
    bool Active = false;

    /// The Edit button.
    void setEditDown(bool down);
    bool editDown() const { return fEditDown; }
    bool nomerEnabled() const { return fNomerEnabled; }

    /// The tree, what is open, the selection and the search.
    const CategoryBrowser& browser() const { return fBrowser; }
    void domainButtonClicked(const std::string& hint);
    /// The user opened or closed a domain.
    void setExpanded(int domain, bool open);
    /// The tree selection; an invalid node unselects.
    void selectNode(int domain, int category);
    void setSearchText(const std::string& text);

    /// The selected category's SI unit into the numerator (+1) or the denominator (-1),
    /// merged with a unit of the same category already there. A source the engine
    /// refuses is the message of the result.
    Result<> include(int sign);

    /// The panel's source changed: reconvert, rebuilding the rows when its units changed.
    void OnSourceChange() override;
    /// A whole quantity replaced the source: start over with it.
    void OnSourceReplaced() override { Execute(fIO.Source()); }

    /// Right-hand part's width ÷ frame width.
    double SplitRatio = 0.41;
    int pageWidth(int frameWidth) const;
    void splitterMoved(int pageWidth, int frameWidth);

    std::string LastCat;

    /// The panel changed its pair through this frame: the History view records it.
    Notify OnLogIt;
    /// Buttons, tree or selection changed.
    Notify OnChanged;
    /// Runs when Init shows the tree page (the widget selects it).
    Notify OnShowCategories;

  private:
    void editModeChanged();
    void executeSimple();
    void changed() const;

    ConverterSession& fSession;
    TfmIOModel& fIO;
    TfmSimpleModel& fSm;
    CategoryBrowser fBrowser;
    std::string fRowsUnits; // the source's unit part the Simple rows were built for
    bool fEditDown = false;
    bool fNomerEnabled = false;
};

} // namespace tarnel
