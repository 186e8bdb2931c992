/*
 * Holds the loaded document and the editor's selection, and sends each action to the tree, the
 * panels and the validation list while keeping fModified, fPanel and fButtons in step. Loading
 * goes Execute → BuildTree, which replaces the document and resets every holder of old nodes.
 * Panel edits pass through stored, which marks the document modified and refreshes the selected
 * item only when the panel really wrote to its node. Saving runs CheckBeforeSave (an optional
 * re-parse of the XML page text, then validation of enabled items) before write; Done writes the
 * loaded file, while SaveAs only writes, with its check being a separate CheckBeforeSave call.
 */
#include "core/views/uniteditmodel.h"

#include "core/text/em.h"
#include "core/text/strutil.h"
#include "core/text/textfile.h"
#include "core/unitdata/unitsreader.h"
#include "core/unitdata/unitswriter.h"
#include "core/views/unitsfilebytes.h"

#include <algorithm>
#include <unordered_set>

namespace tarnel {

const char* const TfrmUnitEditModel::kCategoryTypeLabels[3] = {
    "root dimension", "supplemental dimension", "compound dimension"};
const char* const TfrmUnitEditModel::kUnitTypeLabels[3] = {"core-unit (SI)", "factor conversion",
                                                           "rule conversion"};
const char* const TfrmUnitEditModel::kValidationConfirmed =
    "V a l i d a t i o n   c o n f i r m e d .";
const char* const TfrmUnitEditModel::kDoneRefused =
    "There are errors in the enabled units/cats of the data file, you're about to save.\n\n"
    "If you wish to save your changes, make sure that all incorrect units/cats are disabled";

// Filter mode is turned off even when the parse then fails; the name, text, clipboard and modified
// flag change only after a successful parse.
std::optional<std::string> TfrmUnitEditModel::Execute(const std::string& unitsFilename) {
    if (!fileExists(unitsFilename)) throw EM("No unit file. " + unitsFilename);
    std::string text = readUnitsFileText(unitsFilename);
    setFilterMode(false);
    if (auto err = BuildTree(text)) return err;
    fFilename = unitsFilename;
    fLoadedText = std::move(text);
    // Emptied so that the Paste button offers nothing copied before this load.
    fTree.clearClipboard();
    fModified = false;
    return std::nullopt;
}

std::string TfrmUnitEditModel::caption() const {
    return "Unit File Editor  ( " + fFilename + " )";
}

std::string TfrmUnitEditModel::discardQuestion() const {
    return "Discard your changes to " + fFilename + "?";
}

// A parse failure returns before anything is touched; on success the checks and panels, which
// refer to old nodes, are dropped and the selection cleared, so the caller must select again.
std::optional<std::string> TfrmUnitEditModel::BuildTree(const std::string& text) {
    UnitsParse p = parseUnitsText(text);
    if (!p.doc) return p.error;
    fDoc = p.doc;
    fChecks.clear();
    fPanels.release();
    fSelected = {};
    fPanel = fFilterMode ? EditPanel::Filter : EditPanel::None;
    fButtons = {};
    fTree.build(root());
    fPanels.setKeywords(readCommaText(root().description().keywords()));
    return std::nullopt;
}

// The first child of the first top-level item, when the tree has one.
ItemPath TfrmUnitEditModel::initialSelection() const {
    return fTree.item({0, 0}) ? ItemPath{0, 0} : ItemPath{};
}

// Turning filter mode off restores the panel of a selection that still resolves, through Select;
// otherwise no panel is shown.
void TfrmUnitEditModel::setFilterMode(bool on) {
    fFilterMode = on;
    if (on) {
        fPanel = EditPanel::Filter;
        fButtons = {};
    } else if (fTree.item(fSelected)) {
        Select(fSelected);
    } else {
        fPanel = EditPanel::None;
    }
}

// Ignored in filter mode or for a path with no item; level 1 shows the category panel, level 2 the
// unit panel with its parent category.
void TfrmUnitEditModel::Select(const ItemPath& p) {
    if (fFilterMode || !fTree.item(p)) return;
    fSelected = p;
    if (p.level() == 1) {
        fPanels.showCategory(fTree.item(p)->node);
        fPanel = EditPanel::Category;
    } else if (p.level() == 2) {
        fPanels.showUnit(fTree.item(p)->node, fTree.item(p.parent())->node);
        fPanel = EditPanel::Unit;
    } else {
        // A domain has no panel; nothing may be stored into a category shown before.
        fPanel = EditPanel::None;
        fPanels.release();
    }
    setButtons();
}

// In filter mode the selection and the Filter panel stay.
void TfrmUnitEditModel::Deselect() {
    if (fFilterMode) return;
    fSelected = {};
    fPanel = EditPanel::None;
    fButtons = {};
    fPanels.release();
}

// Level 0 offers Add and pasting a copied category; a category or unit offers delete, cut and
// copy, with Add and pasting a unit only on a category. Up and Down follow the row: the third of
// three children gets no Down (2 < 3 - 1 fails).
void TfrmUnitEditModel::setButtons() {
    TreeButtons b;
    const int level = fSelected.level();
    if (level == 0) {
        b.add = true;
        b.paste = fTree.clipboardHoldsCategory();
    } else if (level > 0 && fTree.item(fSelected)) {
        const int idx = fSelected.row();
        b.add = level == 1;
        b.del = b.cut = b.copy = true;
        b.up = idx > 0;
        b.down = idx < fTree.childCount(fSelected.parent()) - 1;
        b.paste = level == 1 && fTree.clipboardHoldsUnit();
    }
    fButtons = b;
}

// The panels return false while being filled or without a node, so showing an item never counts as
// an edit.
void TfrmUnitEditModel::stored(bool didStore) {
    if (!didStore) return;
    fModified = true;
    fTree.refresh(fSelected);
}

void TfrmUnitEditModel::setCategoryFields(const CategoryFields& f) {
    stored(fPanels.setCategoryFields(f));
}

void TfrmUnitEditModel::setUnitFields(const UnitFields& f) {
    stored(fPanels.setUnitFields(f));
}

void TfrmUnitEditModel::changeUnitType(int index) {
    stored(fPanels.changeUnitType(index));
}

// Only Copy and Cut return text; the others leave their result in selected().
std::string TfrmUnitEditModel::apply(TreeAction action) {
    switch (action) {
    case TreeAction::Add:
        Add();
        return {};
    case TreeAction::Delete:
        Delete();
        return {};
    case TreeAction::Up:
        Up();
        return {};
    case TreeAction::Down:
        Down();
        return {};
    case TreeAction::Cut:
        return Cut();
    case TreeAction::Copy:
        return Copy();
    case TreeAction::Paste:
        Paste();
        return {};
    }
    return {};
}

ItemPath TfrmUnitEditModel::Add() {
    const ItemPath parent = fSelected;
    // Only an existing item of level 0 or 1 takes a child; Deselect releases the panels before the
    // tree changes, and the new item is then selected.
    if (!fTree.item(parent) || parent.level() > 1) return fSelected;
    Deselect();
    const ItemPath added = fTree.add(parent);
    fModified = true;
    Select(added);
    return fSelected;
}

// Must run before the tree removes the item: panels holding a node inside it are released and its
// errors forgotten.
void TfrmUnitEditModel::dropHolders(const ItemPath& p) {
    const pugi::xml_node removed = fTree.item(p)->node.node();
    if (fPanels.releaseInside(removed)) fPanel = fFilterMode ? EditPanel::Filter : EditPanel::None;
    fChecks.forgetInside(removed);
}

ItemPath TfrmUnitEditModel::Delete() {
    const ItemPath p = fSelected;
    if (p.level() < 1 || !fTree.item(p)) return fSelected;
    dropHolders(p);
    Deselect();
    fTree.remove(p);
    fModified = true;
    // The previous sibling is selected, e.g. row 1 after deleting row 2; deleting row 0 leaves
    // nothing selected.
    if (p.row() > 0) Select(p.parent().child(p.row() - 1));
    return fSelected;
}

ItemPath TfrmUnitEditModel::Up() {
    if (fSelected.level() < 1 || fSelected.row() == 0) return fSelected;
    // The tree returns the moved item's new path, which is selected so the panel follows the node.
    Select(fTree.move(fSelected, -1));
    fModified = true;
    return fSelected;
}

ItemPath TfrmUnitEditModel::Down() {
    // Refused for the last child, where row + 1 reaches the sibling count.
    if (fSelected.level() < 1 || fSelected.row() + 1 >= fTree.childCount(fSelected.parent()))
        return fSelected;
    Select(fTree.move(fSelected, +1));
    fModified = true;
    return fSelected;
}

std::string TfrmUnitEditModel::Copy() {
    std::string text = fTree.copy(fSelected);
    // The clipboard's new content may change the Paste button.
    setButtons();
    return text;
}

std::string TfrmUnitEditModel::Cut() {
    std::string text = Copy();
    // Only a successful copy deletes, so nothing is lost without its text.
    if (!text.empty()) Delete();
    return text;
}

ItemPath TfrmUnitEditModel::Paste() {
    const ItemPath p = fTree.paste(fSelected);
    if (p.valid()) {
        fModified = true;
        setButtons(); // the parent may now have a last child to move down to
    }
    return p;
}

bool TfrmUnitEditModel::Validate(bool enabledOnly, const ProgressFn& progress) {
    // With no document nothing is checked and it reports success; otherwise every item is restyled
    // by the fresh fault list.
    if (!fDoc) return true;
    const bool ok = fChecks.run(root(), enabledOnly, progress);
    fTree.restyleAll([this](const XmlNodeRef& n) { return fChecks.isFaulty(n); });
    return ok;
}

std::string TfrmUnitEditModel::hoverText(const ItemPath& p, bool& isError) const {
    isError = false;
    const EditItem* it = fTree.item(p);
    // A missing item or a domain gives one space; a faulty item gives its error, else its comment
    // attribute.
    if (!it || p.level() == 0) return " ";
    const std::string message = fChecks.messageOf(it->node);
    isError = !message.empty();
    if (isError) return " Error: " + message + " !";
    return " " + std::string(it->node.node().attribute("comment").as_string());
}

std::string TfrmUnitEditModel::writerText() {
    if (!fDoc) return {};
    return WriteUnitsData(root(), fTree.forWriting(root()));
}

TfrmUnitEditModel::SaveResult TfrmUnitEditModel::CheckBeforeSave(const std::string* xmlPageText,
                                                                 const ProgressFn& progress) {
    if (!fDoc) return {false, "No unit file."};
    // The page text is rebuilt first so validation sees what will be written; its parse error is
    // returned as the refusal.
    if (xmlPageText)
        if (auto err = BuildTree(*xmlPageText)) return {false, *err};
    if (!Validate(true, progress)) return {false, kDoneRefused};
    return {true, {}};
}

TfrmUnitEditModel::SaveResult TfrmUnitEditModel::write(const std::string* xmlPageText,
                                                       const std::string& path) {
    // Any std::exception from saving becomes the message, and fModified is cleared only after
    // success.
    try {
        saveUnitsFile(xmlPageText ? *xmlPageText : writerText(), path);
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
    fModified = false;
    return {true, {}};
}

TfrmUnitEditModel::SaveResult TfrmUnitEditModel::Done(const std::string* xmlPageText,
                                                      const ProgressFn& progress) {
    SaveResult r = CheckBeforeSave(xmlPageText, progress);
    return r.ok ? write(xmlPageText, fFilename) : r;
}

TfrmUnitEditModel::SaveResult TfrmUnitEditModel::SaveAs(const std::string& path,
                                                        const std::string* xmlPageText) {
    SaveResult r = write(xmlPageText, path);
    // The edited file changes only when the write succeeded.
    if (r.ok) fFilename = path;
    return r;
}

std::vector<std::string> TfrmUnitEditModel::filterDomains() const {
    std::vector<std::string> out;
    for (const auto& d : fTree.items())
        out.push_back(d.text);
    return out;
}

int TfrmUnitEditModel::SwitchEnabled(const std::vector<bool>& domains,
                                     const std::vector<bool>& keywords, bool all, bool enable) {
    std::vector<std::string> checked;
    const auto& list = fPanels.keywords();
    // Keyword flags pair with the panels' list by index; the shorter list bounds the pairing, and
    // no checked keyword means no change.
    for (size_t i = 0; i < list.size() && i < keywords.size(); ++i)
        if (keywords[i]) checked.push_back(list[i]);
    if (checked.empty()) return 0;
    std::unordered_set<const void*> switched;
    const auto& items = fTree.items();
    for (size_t d = 0; d < items.size() && d < domains.size(); ++d) {
        if (!domains[d]) continue;
        for (const auto& ci : items[d].children)
            for (const auto& ui : ci.children) {
                IXMLUnitType u(ui.node.doc(), ui.node.node());
                const std::vector<std::string> kw = readCommaText(u.kw());
                auto found = [&](const std::string& k) {
                    return std::find(kw.begin(), kw.end(), k) != kw.end();
                };
                // Keywords are compared exactly; with checked "length" and "SI", a unit listing
                // only "length" matches when all is false but not when it is true.
                const bool match = all ? std::all_of(checked.begin(), checked.end(), found)
                                       : std::any_of(checked.begin(), checked.end(), found);
                if (!match) continue;
                u.setEnabled(enable ? 1 : 0);
                // Units are gathered by node identity, so the count holds each unit once.
                switched.insert(ui.node.node().internal_object());
            }
    }
    // Nothing switched leaves the document unmodified.
    if (switched.empty()) return 0;
    fModified = true;
    // A switched unit loses its red mark; the others keep theirs.
    fTree.restyleAll([&](const XmlNodeRef& n) {
        return !switched.count(n.node().internal_object()) && fChecks.isFaulty(n);
    });
    return static_cast<int>(switched.size());
}

} // namespace tarnel
