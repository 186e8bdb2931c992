#include "core/views/tfmiomodel.h"

#include "core/text/messages.h"
#include "core/text/strutil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tarnel {

TfmIOModel::TfmIOModel(const AbbrevList& abbr, std::function<int()> prec)
    : fAbbr(abbr), fPrec(std::move(prec)) {
    readSource();
}

void TfmIOModel::Init() {
    ModeLocked = false;
    changed();
}

// The one place where the notation's messages are caught: they become lastError()
// rather than a message box for every keystroke.
template <class T> T TfmIOModel::noted(Result<T> r) const {
    if (!r.ok()) fLastError = r.message();
    return std::move(r).value();
}

std::string TfmIOModel::display(const std::string& t) const {
    return noted(DisplayField(t, fAbbr, fPrec()));
}

std::string TfmIOModel::store(const std::string& t) const {
    return noted(StoreField(t, fAbbr, fPrec()));
}

TDimRec TfmIOModel::parse(const std::string& t) const {
    return noted(ParseField(t));
}

void TfmIOModel::changed() const {
    if (OnCellsChanged) OnCellsChanged();
}

void TfmIOModel::listen(SourceListener& listener) {
    // One listener for the panel's life: a second one would silently take the keystrokes
    // from the first.
    if (fListener && fListener != &listener)
        throw std::logic_error("the From/To panel already has its listener");
    fListener = &listener;
}

void TfmIOModel::tellListener(bool replaced) const {
    if (!fListener) return;
    if (replaced)
        fListener->OnSourceReplaced();
    else
        fListener->OnSourceChange();
}

std::string TfmIOModel::cell(int col, int row) const {
    if (row == 0) {
        if (col == 0) return " F r o m";
        if (col == 2) return fSwapping ? "<-" : "";
        if (col == 3) return " T o";
        return "";
    }
    if (row != 1) return "";
    switch (col) {
    case 0:
        return fEditText;
    case 1:
        return fUnitCell;
    case 2:
        return fEditMode ? "X" : "=";
    case 3:
        return fTargetCell;
    default:
        return "";
    }
}

void TfmIOModel::setTypedReader(std::function<TypedReading(std::string_view)> reader) {
    fTyped = std::move(reader);
    readSource();
}

void TfmIOModel::setTargetReader(std::function<TypedReading(std::string_view)> reader) {
    fTargetReader = std::move(reader);
}

bool TfmIOModel::typeTarget(const std::string& text) {
    std::string units;
    if (!trimView(text).empty()) {
        if (fTargetReader) {
            const TypedReading r = fTargetReader(text);
            if (!r.ok) {
                fLastError = r.error;
                return false;
            }
            // Abbreviations the user set read as their units, as in the From box.
            units = store("1 [" + r.text + "]");
            if (!UnitsOfField(units)) units = r.text;
        } else {
            units = trim(text);
            if (units.find('[') != std::string::npos && !UnitsOfField(units)) units.clear();
        }
    }
    fTypedTarget = units;
    fTypedRestored = false;
    // The view on screen converts to it, as for a value keystroke.
    tellListener();
    return true;
}

void TfmIOModel::restoreTarget(const std::string& target) {
    setTarget(target);
    std::string units = Target();
    fTypedTarget = UnitsOfField(units) ? trim(units) : std::string();
    fTypedRestored = !fTypedTarget.empty();
}

void TfmIOModel::typedTargetShown() {
    if (fTypedRestored) dropTypedTarget();
}

void TfmIOModel::dropTypedTarget() {
    fTypedTarget.clear();
    fTypedRestored = false;
}

void TfmIOModel::setTargetTypable(bool typable) {
    if (typable == fTargetTypable) return;
    fTargetTypable = typable;
    changed();
}

std::string TfmIOModel::targetUnitsText() const {
    std::string units = fTypedTarget.empty() ? Target() : "[" + fTypedTarget + "]";
    if (!UnitsOfField(units)) return "";
    // As the unit cell shows units: abbreviated where the user set abbreviations.
    UnitEntries entries;
    if (!ParseUnits(units, entries)) return units;
    for (auto& u : entries)
        u.UnitStr = fAbbr.AbbrevOf(u.UnitStr);
    return UnitListText(entries);
}

void TfmIOModel::readSource() {
    fReadError.clear();
    if (fEditMode) {
        // The whole text is the user's: read as typed, so nothing is dropped unsaid.
        fSource = fEditText;
        bool expression = false;
        if (fTyped && !trimView(fEditText).empty()) {
            const TypedReading r = fTyped(fEditText);
            if (r.ok)
                fSource = r.text;
            else
                fLastError = fReadError = r.error;
            // One quantity whose value was computed: an expression ("3/4 [cup]").
            expression =
                r.ok && r.computed && std::count(fEditText.begin(), fEditText.end(), '[') == 1;
        }
        fSourceRec = parse(fSource);
        if (expression) {
            // The value's text stays as typed, so the History and Copy keep what the
            // user wrote; the number is the reading's.
            fSourceRec.ValuStr = trim(std::string_view(fEditText).substr(0, fEditText.find('[')));
            fSource = DimRecText(fSourceRec, fPrec());
        }
        return;
    }
    fSourceRec = TDimRec{};
    fSourceRec.ValuStr = trim(fEditText);
    fSourceRec.Valu = realOrNaN(fSourceRec.ValuStr);
    if (std::isnan(fSourceRec.Valu) && fTyped && !fSourceRec.ValuStr.empty()) {
        // A small expression (3/4): its value as the typed reading finds it; the text
        // stays as typed.
        const TypedReading r = fTyped(fSourceRec.ValuStr + " [" + fUnitsStored + "]");
        if (r.ok) fSourceRec.Valu = ValueOfField(r.text);
    }
    if (!fHasUnitPart) {
        fSource = fEditText + "[]";
        return;
    }
    // Value mode: the unit part was read when it was written; only the number is new.
    fSourceRec.UnitsStr = fUnitsStored;
    fSourceRec.units = fUnitEntries;
    fSource = DimRecText(fSourceRec, fPrec());
}

void TfmIOModel::setUnitCell(const std::string& text) {
    const size_t p = text.find('[');
    fHasUnitPart = p != std::string::npos;
    if (!fHasUnitPart) {
        fUnitCell.clear();
        fUnitsStored.clear();
        fUnitEntries.clear();
        return;
    }
    TDimRec r = parse("1 " + trim(std::string_view(text).substr(p)));
    fUnitEntries = r.units;
    fUnitsStored = UnitListText(r.units);
    for (auto& u : r.units)
        u.UnitStr = fAbbr.AbbrevOf(u.UnitStr);
    const std::string shown = UnitListText(r.units);
    fUnitCell = r.units.empty() && !shown.empty() ? "[]" : "[" + shown + "]";
}

void TfmIOModel::setSource(const std::string& v) {
    if (fEditMode) {
        setEditBox(v);
        return;
    }
    const size_t p = v.find('[');
    // The unit cell is written before the edit box: its change event may reconvert, and
    // must then see the new unit part with the new value.
    setUnitCell(v);
    const std::string value = p == std::string::npos ? v : trim(std::string_view(v).substr(0, p));
    if (value == fEditText) readSource(); // the edit box reports no change; the units did
    setEditBox(value);
    changed();
}

std::string TfmIOModel::Target() const {
    return fTarget;
}

std::string TfmIOModel::targetCell(const std::string& v) const {
    std::string t = display(v);
    if (trim(fSourceRec.ValuStr).empty()) {
        // No value given: the engine's "NAN" says nothing the user wants to see.
        const std::string up = upperAscii(t);
        const size_t k = up.find("NAN");
        if (k != std::string::npos) t.erase(k, 3);
    }
    if (trim(t) == "[]") t.clear();
    return t;
}

void TfmIOModel::setTarget(const std::string& v) {
    fTargetCell = targetCell(v);
    fTarget = store(fTargetCell);
    // A target written as it stands is what a view will convert to, not a result.
    fTargetState = TargetState::None;
    fRefusal.clear();
    changed();
}

void TfmIOModel::showResult(const ConversionResult& r, const std::string& target) {
    if (r.ok) {
        fTargetCell = targetCell(r.text);
        fTarget = r.text; // already stored: read once, for the cell
        fTargetState = TargetState::Result;
        fResultValue = r.value;
        fRefusal.clear();
        changed();
        return;
    }
    const std::string units = " [" + target + "]";
    if (fHasUnitPart && trim(fSourceRec.ValuStr).empty()) {
        setTarget(units); // nothing typed yet is no error: the unit part alone
        return;
    }
    fTargetCell.clear();
    fTarget = store(units);
    fTargetState = TargetState::Refused;
    fRefusal = r.hint.empty() ? r.error : r.error + " (" + r.hint + ")";
    fRefusal += unknownUnitPlace(r.unknownUnit);
    changed();
}

std::string TfmIOModel::unknownUnitPlace(const std::string& name) const {
    if (name.empty()) return "";
    // Where the eye finds it: the box that holds it, counted in characters from 1.
    const auto place = [&name](const std::string& text, const char* box,
                               size_t hidden) -> std::string {
        const size_t open = text.find('[');
        if (open == std::string::npos) return "";
        size_t at = open;
        while ((at = text.find(name, at + 1)) != std::string::npos) {
            // A whole symbol: not the end of a longer one ("m" in "mm").
            const size_t end = at + name.size();
            const char before = text[at - 1], after = end < text.size() ? text[end] : ']';
            if (std::strchr("[./ ", before) && std::strchr("]./^ ", after))
                return std::string(", at character ") +
                       std::to_string(toU32(text.substr(0, at)).size() + 1 - hidden) + " of " + box;
        }
        return "";
    };
    const std::string from = place(fEditMode ? fEditText : fEditText + " " + fUnitCell, "From", 0);
    // To's box holds the unit part without its brackets.
    return !from.empty() ? from : place("[" + fTypedTarget + "]", "To", 1);
}

bool TfmIOModel::TargetEmpty() const {
    const std::string t = trim(Target());
    return t.empty() || t == "[]";
}

void TfmIOModel::setTargetEmpty(bool empty) {
    setTarget(empty ? std::string() : Source());
}

TDimRec TfmIOModel::DimRec(TSrcTrg st) const {
    return st == TSrcTrg::Src ? fSourceRec : parse(Target());
}

void TfmIOModel::setDimRec(TSrcTrg st, const TDimRec& r) {
    const std::string t = DimRecText(r, fPrec());
    if (st == TSrcTrg::Src)
        setSource(t);
    else
        setTarget(t);
}

void TfmIOModel::setEditMode(bool w) {
    if (ModeLocked || w == fEditMode) return;
    {
        FlagGuard quiet(fProtege, true);
        fEditMode = w;
        if (w) {
            fEditColour = EditColour::EditMode;
            setTarget("");
            const std::string u = fHasUnitPart ? "[" + fUnitsStored + "]" : "[]";
            // One blank between value and unit part, however many the value ended with.
            const size_t end = fEditText.find_last_not_of(' ');
            setEditBox((end == std::string::npos ? std::string() : fEditText.substr(0, end + 1)) +
                       " " + u);
        } else {
            fEditColour = EditColour::Normal;
            const std::string read = fSource; // the text as typed, read
            setSource(read);                  // splits value and unit part
            setTarget(Source());
        }
    }
    changed();
    if (OnEditModeChange) OnEditModeChange();
}

void TfmIOModel::forceEditMode(bool w) {
    FlagGuard unlocked(ModeLocked, false);
    setEditMode(w);
}

void TfmIOModel::setSwapping(bool s) {
    fSwapping = s;
    changed();
}

void TfmIOModel::DeleteUnits() {
    if (!fEditMode) return;
    TDimRec d = DimRec(TSrcTrg::Src);
    d.units.clear();
    setDimRec(TSrcTrg::Src, d);
}

void TfmIOModel::Clear() {
    if (!fEditMode) return;
    TDimRec d = DimRec(TSrcTrg::Src);
    d.units.clear();
    d.ValuStr.clear();
    d.Valu = std::numeric_limits<double>::quiet_NaN();
    setDimRec(TSrcTrg::Src, d);
}

void TfmIOModel::setEditBox(const std::string& text) {
    if (text == fEditText) return; // an edit box reports no change for the same text
    fEditText = text;
    readSource();
    sourceChanged();
}

void TfmIOModel::userEdited(const std::string& text) {
    if (!fEditMode && pasted(text)) return;
    // An empty unit part alone is a place to type, not text: keys typed after it (where
    // the caret stands when the window opens on Edit) start the quantity instead.
    const std::string was = trim(fEditText);
    if (fEditMode && was == "[]" && text.size() > fEditText.size() &&
        text.compare(0, fEditText.size(), fEditText) == 0) {
        setEditBox(trim(std::string_view(text).substr(fEditText.size())));
        return;
    }
    setEditBox(text);
}

bool TfmIOModel::pasted(const std::string& text) {
    // A whole quantity pasted into the value box becomes the source as a whole.
    if (text.find('[') == std::string::npos) return false;
    std::string stored = text;
    if (fTyped) {
        const TypedReading r = fTyped(text);
        if (!r.ok) {
            fLastError = r.error;
            return false; // shown as typed, in the colour of a wrong number
        }
        stored = r.text;
    }
    {
        const FlagGuard quiet(fProtege, true);
        setSource(stored);
    }
    tellListener(true);
    return true;
}

void TfmIOModel::sourceChanged() {
    changed();
    if (fProtege) return;
    if (!fEditMode) {
        // A number or an expression that reads is no error.
        const std::string t = trim(fEditText);
        fEditColour =
            !t.empty() && std::isnan(fSourceRec.Valu) ? EditColour::Invalid : EditColour::Normal;
    }
    tellListener();
}

KeyAction TfmIOModel::filterKey(char32_t c, int caret) const {
    fKeyTip.clear();
    if (c == U'\r' || c == U'\n') return KeyAction::ToggleEditMode;
    if (fEditMode) {
        // "]" just before the closing bracket steps over it instead of doubling it.
        if (c == U']' && caret >= 0) {
            const std::u32string t = toU32(fEditText);
            if (static_cast<size_t>(caret) < t.size() && t[static_cast<size_t>(caret)] == U']')
                return KeyAction::StepOver;
        }
        return KeyAction::Pass;
    }
    if (c == U'[') return KeyAction::EditModeOn;
    // A number, or a small expression of numbers.
    const bool number = c == U'\b' || c == U'+' || c == U'-' || c == U'.' ||
                        (c >= U'0' && c <= U'9') || c == U'E' || c == U'e' || c == U'/' ||
                        c == U'*' || c == U'(' || c == U')' || c == U'^' || c == U' ';
    if (!number) fKeyTip = "Type [ to enter a unit";
    return number ? KeyAction::Pass : KeyAction::Swallow;
}

bool TfmIOModel::keyPress(char32_t c, int caret) {
    switch (filterKey(c, caret)) {
    case KeyAction::Pass:
        return true;
    case KeyAction::StepOver: // the widget moves the caret
    case KeyAction::Swallow:
        return false;
    case KeyAction::ToggleEditMode:
        // A text that does not read stays open for mending, its message in view.
        if (fEditMode && !fReadError.empty()) {
            fLastError = fReadError;
            return false;
        }
        if (fEditMode && fOpenedByBracket) {
            commitEdit();
            return false;
        }
        setEditMode(!fEditMode);
        fSelection = {};
        return false;
    case KeyAction::EditModeOn: {
        // Whole-text editing in place, even where the tab keeps value mode: the caret
        // between the brackets and the old unit part selected, so typing replaces it.
        const bool locked = ModeLocked;
        forceEditMode(true);
        fOpenedByBracket = locked;
        const std::u32string t = toU32(fEditText);
        const size_t open = t.rfind(U'['), close = t.rfind(U']');
        if (open != std::u32string::npos && close != std::u32string::npos && close > open)
            fSelection = {static_cast<int>(open + 1), static_cast<int>(close - open - 1)};
        return false;
    }
    }
    return false;
}

bool TfmIOModel::commitEdit() {
    if (!fEditMode) return false;
    if (!fReadError.empty()) {
        fLastError = fReadError;
        return false;
    }
    if (!fOpenedByBracket && ModeLocked) return false; // the Edit tab composes in edit mode
    fOpenedByBracket = false;
    fSelection = {};
    forceEditMode(false);
    // The view on screen starts over: the unit part may be new.
    tellListener(true);
    return true;
}

MouseAction TfmIOModel::mouseUp(int col, int row, bool rightButton) {
    MouseAction a;
    const bool sign = col == 2 && row == 1;
    if (sign && fEditMode) {
        a.kind = rightButton ? MouseAction::Clear : MouseAction::DeleteUnits;
        if (rightButton)
            Clear();
        else
            DeleteUnits();
        return a;
    }
    if (sign && OnReExecute) {
        a.kind = MouseAction::ReExecute;
        OnReExecute();
    }
    if (rightButton && row == 1) {
        a.popup = true;
        a.copyTarget = hasResult();
        a.copyBoth = a.copyTarget;
    }
    return a;
}

std::string TfmIOModel::bothText() const {
    return hasResult() ? Source() + " = " + Target() : std::string();
}

std::string TfmIOModel::copyText(bool copyBoth) const {
    if (!hasResult()) return "";
    return copyBoth ? bothText() : Target();
}

int TfmIOModel::unitColumnWidth(int gridWidth, int signWidth, int valueWidth) {
    // Halves go to even, as the layout always did.
    const int half = static_cast<int>(std::nearbyint((gridWidth - signWidth) / 2.0));
    const int w = half - valueWidth - 20;
    return w > 0 ? w : 0;
}

} // namespace tarnel
