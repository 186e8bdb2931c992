#pragma once
// The unit file editor as plain data: it loads the document, keeps the selection, the
// panel shown and the tree buttons, and joins the tree with its node clipboard, the
// Category and Unit panels, the error list, saving, the filter and the statistics.
// It also knows whether the document holds edits that no file has received yet.

#include "core/views/uniteditpanels.h"
#include "core/views/uniteditstatistics.h"
#include "core/views/unitedittree.h"
#include "core/views/uniteditvalidation.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct TreeButtons {
    bool add = false, del = false, up = false, down = false, cut = false, copy = false,
         paste = false;
    bool operator==(const TreeButtons& o) const {
        return add == o.add && del == o.del && up == o.up && down == o.down && cut == o.cut &&
               copy == o.copy && paste == o.paste;
    }
};

enum class EditPanel { None, Category, Unit, Filter };

class TfrmUnitEditModel {
  public:
    static const char* const kCategoryTypeLabels[3];
    static const char* const kUnitTypeLabels[3];
    static const char* const kValidationConfirmed;
    static const char* const kDoneRefused;

    /// Loads the file. Throws EM "No unit file. " + path when it does not exist; a text
    /// that does not parse gives the parser's message (the editor must not open).
    std::optional<std::string> Execute(const std::string& unitsFilename);
    /// Parses the text and rebuilds the tree; on a parse error returns the parser's
    /// message and leaves everything as it was.
    std::optional<std::string> BuildTree(const std::string& text);

    const std::string& Filename() const { return fFilename; }
    std::string caption() const;
    const std::string& loadedText() const { return fLoadedText; }
    bool loaded() const { return bool(fDoc); }
    IXMLUnitsDataType root() const { return unitsDataOf(fDoc); }

    /// True once the document holds edits that were not saved.
    bool modified() const { return fModified; }
    /// Edits made elsewhere (the XML page's text) count as unsaved edits.
    void noteEdited() { fModified = true; }
    /// The question asked before unsaved edits are dropped.
    std::string discardQuestion() const;

    const UnitEditTree& treeModel() const { return fTree; }
    void setTreeListener(UnitTreeListener* l) { fTree.setListener(l); }
    const std::vector<EditItem>& tree() const { return fTree.items(); }
    const EditItem* item(const ItemPath& p) const { return fTree.item(p); }
    const std::vector<std::string>& keywordList() const { return fPanels.keywords(); }
    /// The item to expand and select after a load: the first category, if any.
    ItemPath initialSelection() const;

    // Selection and panels. While the filter mode is on, selecting changes nothing.
    void setFilterMode(bool on);
    bool filterMode() const { return fFilterMode; }
    void Select(const ItemPath& p);
    void Deselect();
    const ItemPath& selected() const { return fSelected; }
    EditPanel panel() const { return fPanel; }
    TreeButtons buttons() const { return fButtons; }
    const CategoryFields& categoryFields() const { return fPanels.categoryFields(); }
    const UnitFields& unitFields() const { return fPanels.unitFields(); }

    // Panel edits: each stores at once (unless a panel is being filled).
    void setCategoryFields(const CategoryFields& f);
    void setUnitFields(const UnitFields& f);
    /// The Unit Type drop-down: shows the type's page, empties what the type has no field
    /// for and stores the unit.
    void changeUnitType(int index);

    /// A tree tool bar button on the selected item. Returns the node's XML text for the
    /// system clipboard (Copy and Cut), else "". `selected()` tells what to select next.
    std::string apply(TreeAction action);
    ItemPath Add();
    ItemPath Delete();
    ItemPath Up();
    ItemPath Down();
    std::string Copy();
    std::string Cut();
    /// The pasted item's path (it is not selected); invalid when nothing was pasted.
    ItemPath Paste();

    // Validation and saving.
    /// Validates; true when no errors. Marks the faulty items either way. `progress`
    /// hears of each category as it is checked.
    bool Validate(bool enabledOnly, const ProgressFn& progress = {});
    const std::vector<ValidationEntry>& errors() const { return fChecks.errors(); }
    bool isFaulty(const XmlNodeRef& n) const { return fChecks.isFaulty(n); }
    /// The path of an error entry's node; invalid when it has no item.
    ItemPath pathOf(const XmlNodeRef& n) const { return fTree.pathOf(n); }
    /// The status bar text for hovering over an item.
    std::string hoverText(const ItemPath& p, bool& isError) const;

    /// The file text from the tree: what the XML page shows and every save writes.
    std::string writerText();

    struct SaveResult {
        bool ok = false;
        std::string message; // the refusal or failure to show
    };
    /// Done. `xmlPageText` is set when the XML page is active: that text is parsed and
    /// validated first and saved as it is. Nothing is written on any error.
    SaveResult Done(const std::string* xmlPageText, const ProgressFn& progress = {});
    /// Validation step of Save As (before the file dialog).
    SaveResult CheckBeforeSave(const std::string* xmlPageText, const ProgressFn& progress = {});
    /// Writes the file of Save As as Done writes it, and makes it the edited file.
    SaveResult SaveAs(const std::string& path, const std::string* xmlPageText);

    // Filter and statistics.
    std::vector<std::string> filterDomains() const;
    /// Enables (or disables) the units of the checked domains that match the checked
    /// keywords; `all` selects AND instead of OR. Returns the number of units switched.
    int SwitchEnabled(const std::vector<bool>& domains, const std::vector<bool>& keywords, bool all,
                      bool enable);
    /// Throws EM "problem with <symbol> unit" for a compound category that no root
    /// category explains.
    EditStats Statistics() const { return unitEditStatistics(fDoc); }

  private:
    void setButtons();
    /// Drops every holder of nodes inside the item before it is removed.
    void dropHolders(const ItemPath& p);
    void stored(bool didStore);
    SaveResult write(const std::string* xmlPageText, const std::string& path);

    XmlDocPtr fDoc;
    std::string fFilename;
    std::string fLoadedText;
    bool fModified = false;
    UnitEditTree fTree;
    UnitEditPanels fPanels;
    UnitEditValidation fChecks;

    bool fFilterMode = false;
    ItemPath fSelected;
    EditPanel fPanel = EditPanel::None;
    TreeButtons fButtons;
};

} // namespace tarnel
