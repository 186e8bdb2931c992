#pragma once
// The From/To panel without widgets. Views read and write the source and target here in
// stored form; the cells hold what the grid shows, in display form. Writing the edit box
// text runs the source change step just as the edit box's change event does, so
// `protege` is what keeps a view's own writes from reconverting. Messages of the unit
// notation (a typing error in the unit part) are kept in lastError() for a status line
// instead of being shown once per keystroke.

#include "core/engine/conversionservice.h"
#include "core/notation/abbreviations.h"
#include "core/notation/typedtext.h"
#include "core/views/flagguard.h"
#include "core/views/sourcelistener.h"

#include <functional>
#include <limits>
#include <string>

namespace tarnel {

enum class TSrcTrg { Src, Trg };

/// What the edit box does with a typed character.
enum class KeyAction { Pass, Swallow, ToggleEditMode, EditModeOn, StepOver };

/// Where the caret stands in the edit box and what it selects, in characters.
struct EditSelection {
    int start = 0, length = 0;
};

/// The edit box colour: normal, not a number (tooltip background), edit mode (pale green).
enum class EditColour { Normal, Invalid, EditMode };

/// What To shows: nothing converted (empty, or only the target's unit part while the
/// source has no value), a result, or a refusal (an empty cell; the message in refusal()).
enum class TargetState { None, Result, Refused };

/// What a mouse release on the grid does.
struct MouseAction {
    enum Kind { None, Clear, DeleteUnits, ReExecute } kind = None;
    bool popup = false;      // pop the Copy Source / Target / Both menu up at the pointer
    bool copyTarget = false; // "Copy Target" enabled
    bool copyBoth = false;   // "Copy Both" enabled
};

class TfmIOModel {
  public:
    using Notify = std::function<void()>;

    /// `prec` gives the precision option when a number has to be printed.
    TfmIOModel(const AbbrevList& abbr, std::function<int()> prec);

    /// Clears ModeLocked; the panel starts in value mode.
    void Init();

    /// A grid cell (column, row) as shown.
    std::string cell(int col, int row) const;
    const std::string& editText() const { return fEditText; }
    EditColour editColour() const { return fEditColour; }
    /// The sign cell "X" on the tooltip background (edit mode) or "=" on white.
    bool signCellEditColours() const { return fEditMode; }

    /// The source in stored form; read once per change, not per call.
    const std::string& Source() const { return fSource; }
    void setSource(const std::string& v);
    std::string Target() const;
    void setTarget(const std::string& v);
    bool TargetEmpty() const;
    void setTargetEmpty(bool empty);
    TDimRec DimRec(TSrcTrg st) const;
    /// The source as read when it last changed.
    const TDimRec& sourceRecord() const { return fSourceRec; }

    /// How text the user typed is read into stored form (the conversion service's typed
    /// reading); without one, typed text is stored as the notation reads it.
    void setTypedReader(std::function<TypedReading(std::string_view)> reader);
    /// How a target unit part typed in To is read (brackets optional).
    void setTargetReader(std::function<TypedReading(std::string_view)> reader);
    /// A view's conversion of the source to the target it asked for (`target`, stored):
    /// a result shows its text; a refusal empties the cell and keeps its message; with no
    /// value typed yet the cell shows the target's unit part alone.
    void showResult(const ConversionResult& r, const std::string& target);
    TargetState targetState() const { return fTargetState; }
    /// The last refusal with its hint; "" unless targetState() is Refused.
    const std::string& refusal() const { return fRefusal; }
    /// True only for a conversion that was made: what Copy, Copy Both and the History take.
    bool hasResult() const { return fTargetState == TargetState::Result; }
    /// The result's value at full precision (the cell shows it rounded); NaN without one.
    double resultValue() const {
        return hasResult() ? fResultValue : std::numeric_limits<double>::quiet_NaN();
    }
    void setDimRec(TSrcTrg st, const TDimRec& r);

    /// The target's unit part typed in To (stored, no brackets); "" while the view's own
    /// controls choose the target.
    const std::string& typedTarget() const { return fTypedTarget; }
    /// What a view converts to: the typed target when there is one, else its own choice.
    const std::string& targetFor(const std::string& viewTarget) const {
        return fTypedTarget.empty() ? viewTarget : fTypedTarget;
    }
    /// Enter in To: the unit part typed (brackets optional) becomes the typed target and
    /// the view on screen converts to it; blank text drops it. A text that does not read
    /// changes nothing and leaves its message in lastError().
    bool typeTarget(const std::string& text);
    /// A History entry's target put back: held as typed until a view shows it with its
    /// own controls (typedTargetShown), so a pair comes back whatever its units.
    void restoreTarget(const std::string& target);
    /// The view's controls now show the typed target's units: a put-back one is theirs.
    void typedTargetShown();
    /// A unit the user picked for the target in a view replaces the typed target.
    void dropTypedTarget();
    /// Whether To takes typing: only where a view converts to a chosen target (not on
    /// Base, Edit or History) and not while the whole source text is being edited.
    bool targetTypable() const { return fTargetTypable && !fEditMode; }
    void setTargetTypable(bool typable);
    /// What To's box holds when the user starts typing: the target's unit part, as shown.
    std::string targetUnitsText() const;

    bool EditMode() const { return fEditMode; }
    /// Does nothing while ModeLocked is set or when the mode is already w.
    void setEditMode(bool w);
    /// Sets the mode even when locked (the lock is put back afterwards).
    void forceEditMode(bool w);
    bool Swapping() const { return fSwapping; }
    /// Shows or hides the "<-" hint.
    void setSwapping(bool s);

    /// Edit mode only: the source keeps its value and loses its unit part.
    void DeleteUnits();
    /// Edit mode only: the source loses value and unit part.
    void Clear();

    /// The edit box's change event for a text the user typed or pasted.
    void userEdited(const std::string& text);
    /// The key filter's decision for a typed character (Enter is '\r' or '\n'); `caret`
    /// is the caret's place in the edit box, -1 when unknown.
    KeyAction filterKey(char32_t c, int caret = -1) const;
    /// Applies the key filter; true when the character goes into the edit box.
    bool keyPress(char32_t c, int caret = -1);
    /// What the edit box selects after "[" opened the whole text: the old unit part, so
    /// typing replaces it; after Enter, nothing. The widget reads it after each key.
    const EditSelection& editSelection() const { return fSelection; }
    /// Tab in the edit box: commits whole-text editing that "[" opened (as Enter does);
    /// true when it did, and focus may move on.
    bool commitEdit();
    /// Why the last key was refused, for a short tip under the box; "" when none.
    const std::string& keyTip() const { return fKeyTip; }
    /// The grid's mouse release on cell (col, row); runs Clear, DeleteUnits or
    /// OnReExecute and answers what the widget still has to do.
    MouseAction mouseUp(int col, int row, bool rightButton);

    /// "Copy Both": source " = " target, in stored form; "" without a result.
    std::string bothText() const;
    /// The main window's Copy: the pair with CopyBoth, else the target alone; "" without
    /// a result, so a refusal is never copied.
    std::string copyText(bool copyBoth) const;

    /// Width of the unit column: half the grid beside the sign column, less the value
    /// column and a margin; never negative.
    static int unitColumnWidth(int gridWidth, int signWidth, int valueWidth);

    /// The last message of the unit notation, empty when none since clearLastError().
    const std::string& lastError() const { return fLastError; }
    void clearLastError() { fLastError.clear(); }

    /// While the guard lives, edit box changes fire nothing.
    FlagGuard protect() { return FlagGuard(fProtege, true); }
    bool protege() const { return fProtege; }

    /// Binds the one listener of the source's changes (the tab protocol, or in a test the
    /// view under test). Binding another later is a programming error (logic_error).
    void listen(SourceListener& listener);

    bool ModeLocked = false;
    Notify OnEditModeChange;
    Notify OnReExecute;
    /// The shown data changed: the widget lays out and repaints.
    Notify OnCellsChanged;

  private:
    /// The value of a notation result; a refusal becomes lastError().
    template <class T> T noted(Result<T> r) const;
    std::string display(const std::string& t) const;
    std::string store(const std::string& t) const;
    TDimRec parse(const std::string& t) const;
    void setEditBox(const std::string& text);
    void setUnitCell(const std::string& storedUnits);
    std::string targetCell(const std::string& v) const;
    /// ", at character N of From" (or To) where the unknown unit `name` stands; "" for none.
    std::string unknownUnitPlace(const std::string& name) const;
    /// Reads the source from the edit box (and the unit cell in value mode).
    void readSource();
    bool pasted(const std::string& text);
    void sourceChanged();
    /// Tells the listener: the source changed, or with `replaced` a whole quantity
    /// replaced it.
    void tellListener(bool replaced = false) const;
    void changed() const;

    const AbbrevList& fAbbr;
    SourceListener* fListener = nullptr;
    std::function<int()> fPrec;
    std::function<TypedReading(std::string_view)> fTyped;
    std::function<TypedReading(std::string_view)> fTargetReader;
    std::string fEditText, fUnitCell, fTargetCell;
    std::string fUnitsStored; // the unit cell in stored form, without brackets
    UnitEntries fUnitEntries; // the same, read
    bool fHasUnitPart = false;
    std::string fSource;
    TDimRec fSourceRec;
    std::string fTarget;         // stored
    std::string fTypedTarget;    // stored unit part typed in To; "" for none
    bool fTypedRestored = false; // the typed target came from the History, not the keys
    bool fTargetTypable = false;
    std::string fReadError;        // why the whole text typed in edit mode does not read
    bool fOpenedByBracket = false; // "[" opened edit mode on a tab that stays in value mode
    EditSelection fSelection;
    mutable std::string fKeyTip;
    TargetState fTargetState = TargetState::None;
    std::string fRefusal;
    double fResultValue = 0;
    EditColour fEditColour = EditColour::Normal;
    bool fEditMode = false;
    bool fSwapping = false;
    bool fProtege = false;
    mutable std::string fLastError;
};

} // namespace tarnel
