/*
 * Tests the panel model: the value box, the unit cell, the target cell, edit mode, key and mouse
 * handling, and the copy texts. The Panel fixture builds it over a one-line abbreviation list that
 * maps deg to the degree sign, plus a precision callback returning 7. The fixture registers itself
 * as the panel's single source listener and counts value changes, whole-source replacements and
 * edit-mode reports. The made helper builds a successful result with any target text. The
 * readTyped helper is a small typed reader that turns µ into u and fails on €. Tests write through
 * setSource, setTarget, userEdited and keyPress. They read back through editText,
 * cell(column,row), Source and Target.
 */
#include "core/text/strutil.h"
#include "core/views/tfmiomodel.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarnel;

namespace {
// Successful result whose text is the given string; the value 1 is never checked by these tests.
ConversionResult made(const std::string& text) {
    ConversionResult r;
    r.ok = true;
    r.value = 1;
    r.text = text;
    return r;
}

// A typed reading small enough to follow: µ is stored as u, and € does not read.
TypedReading readTyped(std::string_view t) {
    TypedReading r;
    r.ok = t.find("€") == std::string_view::npos;
    r.text = std::string(t);
    // Two bytes are replaced because µ takes two bytes in UTF-8; only the first µ in the text is
    // turned into u.
    if (const size_t k = r.text.find("µ"); k != std::string::npos) r.text.replace(k, 2, "u");
    // The error text is filled even when ok is true; the tests look at it only after a text that
    // does not read.
    r.error = "Unknown character";
    return r;
}

class Panel : public ::testing::Test, public SourceListener {
  protected:
    // deg is the stored form and ° the shown one: setSource("5 [deg]") shows [°] in the unit cell
    // while Source() gives back 5 [deg].
    AbbrevList abbr = AbbrevList::fromLines({"deg=°"});
    TfmIOModel io{abbr, [] { return 7; }};
    int valueChanges = 0, modeChanges = 0, replaced = 0;
    void OnSourceChange() override { ++valueChanges; }
    void OnSourceReplaced() override { ++replaced; }
    void SetUp() override {
        io.Init();
        io.listen(*this);
        // Counts every mode switch the panel reports, whichever call caused it.
        io.OnEditModeChange = [this] { ++modeChanges; };
    }
};
} // namespace

TEST_F(Panel, SourceShownInDisplayFormAndReadBackStored) {
    const std::string longSymbol(300, 'a');
    // Each case is written by setSource. edit is the value box, unitCell is cell (1,1) and read is
    // what Source() returns. Spaces are trimmed, * becomes ., and ² becomes ^2. A negative
    // exponent is refused with Wrong degree number. and leaves an empty unit part. A bare 5 reads
    // back as 5[] without a space.
    struct Case {
        std::string written, edit, unitCell, read, error;
    } cases[] = {
        {"5 [deg]", "5", "[°]", "5 [deg]", ""},
        {"  7.5  [ deg / s ]", "7.5", "[°/s]", "7.5 [deg/s]", ""},
        {"3 [m*s²]", "3", "[m.s^2]", "3 [m.s^2]", ""},
        {"3 [m.s^-2]", "3", "[]", "3 []", "Wrong degree number."},
        {"[kg]", "", "[kg]", " [kg]", ""},
        {"5", "5", "", "5[]", ""},
        // No length cut on the unit part: a long symbol survives whole.
        {"1 [" + longSymbol + "]", "1", "[" + longSymbol + "]", "1 [" + longSymbol + "]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Cleared so each case is checked against its own error alone.
        io.clearLastError();
        io.setSource(c.written);
        EXPECT_EQ(io.editText(), c.edit);
        EXPECT_EQ(io.cell(1, 1), c.unitCell);
        EXPECT_EQ(io.Source(), c.read);
        EXPECT_EQ(io.lastError(), c.error);
    }
}

TEST_F(Panel, TargetShownInDisplayForm) {
    // A blank or empty written target marks the target empty and reads back as " []". NAN is
    // dropped only when the source has no value: [kg] with NAN [g] shows " [g]", while 5 keeps NaN
    // [m].
    struct Case {
        std::string source, written, cell, read;
        bool empty;
    } cases[] = {
        {"1 [deg]", "1 [deg]", "1 [°]", "1 [deg]", false},
        {"1 [km]", "", "", " []", true},
        {"1 [km]", " []", "", " []", true},
        // Without a value the engine's NaN is dropped from the target, not otherwise.
        {"[kg]", "NAN [g]", " [g]", " [g]", false},
        {"5", "NaN [m]", "NaN [m]", "NaN [m]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.written);
        io.setSource(c.source);
        io.setTarget(c.written);
        EXPECT_EQ(io.cell(3, 1), c.cell);
        EXPECT_EQ(io.Target(), c.read);
        EXPECT_EQ(io.TargetEmpty(), c.empty);
    }
    io.setSource("2 [deg]");
    // Marking the target as not empty makes its cell and dimension record follow the new source: 2
    // [°], and deg to degree 1.
    io.setTargetEmpty(false);
    EXPECT_EQ(io.cell(3, 1), "2 [°]");
    EXPECT_EQ(io.DimRec(TSrcTrg::Trg).units, (UnitEntries{{"deg", 1}}));
}

TEST_F(Panel, EditModeJoinsAndSplitsTheSource) {
    io.setSource("5 [deg]");
    io.setTarget("0.08726646 [rad]");
    valueChanges = 0;

    // With ModeLocked, setEditMode is ignored and reports nothing. forceEditMode goes past the
    // lock without clearing it. It joins the value and the unit into one edit text, shows X in the
    // sign cell and empties the target.
    io.ModeLocked = true;
    io.setEditMode(true);
    EXPECT_FALSE(io.EditMode());
    EXPECT_EQ(modeChanges, 0);

    io.forceEditMode(true);
    EXPECT_TRUE(io.ModeLocked);
    EXPECT_TRUE(io.EditMode());
    EXPECT_EQ(io.editText(), "5 [deg]");
    EXPECT_EQ(io.Source(), "5 [deg]");
    EXPECT_EQ(io.cell(2, 1), "X");
    EXPECT_EQ(io.editColour(), EditColour::EditMode);
    EXPECT_TRUE(io.TargetEmpty());

    // A text typed in edit mode is one value change. Leaving edit mode splits it back: 6 in the
    // box, [°/s] in the unit cell and = in the sign cell.
    io.userEdited("6 [deg/s]");
    EXPECT_EQ(valueChanges, 1);
    io.forceEditMode(false);
    EXPECT_EQ(io.editText(), "6");
    EXPECT_EQ(io.cell(1, 1), "[°/s]");
    EXPECT_EQ(io.cell(3, 1), "6 [°/s]");
    EXPECT_EQ(io.cell(2, 1), "=");
    EXPECT_EQ(io.editColour(), EditColour::Normal);
    // The switches themselves reconvert nothing; each reports the new mode once.
    EXPECT_EQ(valueChanges, 1);
    EXPECT_EQ(modeChanges, 2);

    // A source with no unit part joins to "5 []", so there are brackets to type into.
    io.setSource("5");
    io.forceEditMode(true);
    EXPECT_EQ(io.editText(), "5 []");
}

TEST_F(Panel, KeysTypedAfterAnEmptyUnitPartStartTheQuantity) {
    io.forceEditMode(true);
    const std::string empty = io.editText();
    ASSERT_EQ(trim(empty), "[]");
    // Typing after the empty unit part that edit mode starts with drops that part and leaves just
    // 5.
    io.userEdited(empty + "5");
    EXPECT_EQ(io.editText(), "5");
    io.userEdited("5 [deg]");
    EXPECT_EQ(io.Source(), "5 [deg]");

    // Typed inside or before a unit part, or after one that holds units, text stays as typed.
    const struct {
        std::string before, typed, after;
    } cases[] = {{"[]", "[k]", "[k]"}, {"[]", "5[]", "5[]"}, {"[m]", "[m]5", "[m]5"}};
    for (const auto& c : cases) {
        io.userEdited(c.before);
        io.userEdited(c.typed);
        EXPECT_EQ(io.editText(), c.after) << c.before << " then " << c.typed;
    }
}

TEST_F(Panel, KeyFilter) {
    // In value mode, digits, e and E, backspace, / and ( pass, while other letters, the comma and
    // ° are swallowed. [ turns edit mode on even when locked. Enter is reported as a toggle in
    // every case, but with the lock in value mode it leaves the mode off. In edit mode every key
    // but Enter passes.
    struct Case {
        bool editMode, locked;
        char32_t key;
        KeyAction action;
        bool inserted, editModeAfter;
    } cases[] = {
        {false, false, U'7', KeyAction::Pass, true, false},
        {false, false, U'e', KeyAction::Pass, true, false},
        {false, false, U'E', KeyAction::Pass, true, false},
        {false, false, U'\b', KeyAction::Pass, true, false},
        {false, false, U'x', KeyAction::Swallow, false, false},
        {false, false, U',', KeyAction::Swallow, false, false},
        {false, false, U'°', KeyAction::Swallow, false, false},
        {false, false, U'[', KeyAction::EditModeOn, false, true},
        // "[" opens the whole text even where the tab keeps value mode.
        {false, true, U'[', KeyAction::EditModeOn, false, true},
        {false, false, U'/', KeyAction::Pass, true, false}, // expressions: 3/4
        {false, false, U'(', KeyAction::Pass, true, false},
        {false, false, U'\r', KeyAction::ToggleEditMode, false, true},
        {false, true, U'\r', KeyAction::ToggleEditMode, false, false},
        {true, false, U'x', KeyAction::Pass, true, true},
        {true, false, U'[', KeyAction::Pass, true, true},
        {true, false, U'\r', KeyAction::ToggleEditMode, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.editMode ? " edit" : " value") +
                     (c.locked ? " locked" : ""));
        io.forceEditMode(c.editMode);
        io.ModeLocked = c.locked;
        EXPECT_EQ(io.filterKey(c.key), c.action);
        EXPECT_EQ(io.keyPress(c.key), c.inserted);
        EXPECT_EQ(io.EditMode(), c.editModeAfter);
        // Reset so one case's lock does not carry into the next.
        io.ModeLocked = false;
    }
}

TEST_F(Panel, BracketOpensTheUnitPartInPlace) {
    struct Case {
        const char* source;
        bool locked;
        const char* keys; // typed after "["; "]" and "\r" as a person types them
        const char* text; // the edit box at the end
        bool editMode;
        const char* read;
    } cases[] = {
        // The old unit part is selected, so typing replaces it; "]" steps over the
        // closing bracket; Enter commits.
        {"250 [N.m]", false, "lbf.ft]\r", "250", false, "250 [lbf.ft]"},
        {"45 [km/h]", true, "mi/h]\r", "45", false, "45 [mi/h]"},
        {"5", true, "m\r", "5", false, "5 [m]"},
        // Without Enter the whole text stays open.
        {"3 [kg]", true, "g", "3 [g]", true, "3 [g]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        io.forceEditMode(false);
        io.setSource(c.source);
        io.ModeLocked = c.locked;
        // [ opens edit mode with the old unit part selected. The loop then plays a line edit: it
        // deletes the selection, steps over ] when filterKey says StepOver, and inserts each
        // accepted key at the caret. It reports each new text through userEdited. Enter is not
        // inserted; it commits and leaves edit mode.
        io.keyPress(U'[');
        ASSERT_TRUE(io.EditMode());
        // What a line edit does: the selection is replaced by what is typed.
        std::string text = io.editText();
        const EditSelection sel = io.editSelection();
        int caret = sel.start;
        text.erase(static_cast<size_t>(sel.start), static_cast<size_t>(sel.length));
        for (const char* k = c.keys; *k; ++k) {
            if (io.filterKey(static_cast<char32_t>(*k), caret) == KeyAction::StepOver) {
                ++caret;
                continue;
            }
            if (!io.keyPress(static_cast<char32_t>(*k), caret)) continue;
            text.insert(static_cast<size_t>(caret), 1, *k);
            ++caret;
            io.userEdited(text);
        }
        EXPECT_EQ(io.editText(), c.text);
        EXPECT_EQ(io.EditMode(), c.editMode);
        EXPECT_EQ(io.Source(), c.read);
        io.ModeLocked = false;
    }
}

TEST_F(Panel, RefusedKeysSayWhy) {
    io.setSource("5 [m]");
    // A swallowed key leaves a tip on how to enter a unit, and the next accepted key clears it.
    EXPECT_EQ(io.filterKey(U'x'), KeyAction::Swallow);
    EXPECT_EQ(io.keyTip(), "Type [ to enter a unit");
    EXPECT_EQ(io.filterKey(U'7'), KeyAction::Pass);
    EXPECT_EQ(io.keyTip(), "");
}

TEST_F(Panel, ValueColourAndReconversionGuard) {
    struct Case {
        const char* text;
        EditColour colour;
    } cases[] = {{"1e5", EditColour::Normal},    {" -2.5E-3 ", EditColour::Normal},
                 {"", EditColour::Normal},       {".5", EditColour::Normal},
                 {"1.5.2", EditColour::Invalid}, {"1,5", EditColour::Invalid},
                 {"e5", EditColour::Invalid},    {"inf", EditColour::Invalid}};
    // Each case follows an "x" so that both edits are changes, which makes two value changes per
    // case. Texts that do not read as a plain number, such as 1,5, e5 or inf, are coloured
    // invalid, while empty text and .5 are normal.
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        io.userEdited("x"); // a different text before, so each case is a change
        io.userEdited(c.text);
        expected += 2;
        EXPECT_EQ(io.editColour(), c.colour);
        EXPECT_EQ(valueChanges, expected);
    }
    {
        // The guard returned by protect silences change reports while it lives; once it leaves
        // scope protege() is false and setSource reports again.
        auto quiet = io.protect();
        io.setSource("9 [km]");
        EXPECT_EQ(valueChanges, expected);
    }
    EXPECT_FALSE(io.protege());
    io.setSource("8 [km]");
    EXPECT_EQ(valueChanges, expected + 1);
}

TEST_F(Panel, OneListenerHearsEveryChange) {
    // A second listener would take the keystrokes from the first without a trace.
    struct Other : SourceListener {
        void OnSourceChange() override {}
        void OnSourceReplaced() override {}
    } other;
    EXPECT_THROW(io.listen(other), std::logic_error);
    // Registering the same listener again is accepted, and both the value box and typeTarget
    // notify it once each.
    io.listen(*this); // the same one again changes nothing
    io.userEdited("3");
    io.typeTarget("");
    EXPECT_EQ(valueChanges, 2);
}

TEST_F(Panel, FlagsComeBackWhenACallbackThrows) {
    io.setSource("5 [km]");
    io.ModeLocked = true;
    // When the repaint callback throws during the switch, the reconversion guard is released and
    // the lock keeps its earlier value.
    io.OnCellsChanged = [] { throw std::runtime_error("repaint failed"); };
    EXPECT_THROW(io.forceEditMode(true), std::runtime_error);
    EXPECT_FALSE(io.protege());
    EXPECT_TRUE(io.ModeLocked);
}

TEST_F(Panel, MouseOnTheGrid) {
    // Each case starts from 5 [km], with an optional shown result of 5000 [m]. In edit mode, a
    // left click on the sign cell (2,1) deletes the units and a right click clears everything. In
    // value mode the sign cell re-executes once through OnReExecute. Right clicks on row 1 open a
    // popup whose copy entries appear only with a result. Row 0 does nothing, and copyBoth always
    // matches copyTarget.
    struct Case {
        bool editMode;
        int col, row;
        bool right;
        std::string target;
        MouseAction::Kind kind;
        bool popup, copyTarget;
        std::string sourceAfter;
    } cases[] = {
        {true, 2, 1, false, "", MouseAction::DeleteUnits, false, false, "5 []"},
        {true, 2, 1, true, "", MouseAction::Clear, false, false, " []"},
        {false, 2, 1, false, "5000 [m]", MouseAction::ReExecute, false, false, "5 [km]"},
        {false, 2, 1, true, "5000 [m]", MouseAction::ReExecute, true, true, "5 [km]"},
        {false, 3, 1, true, "", MouseAction::None, true, false, "5 [km]"},
        {true, 1, 1, true, "5000 [m]", MouseAction::None, true, true, "5 [km]"},
        {false, 3, 0, true, "5000 [m]", MouseAction::None, false, false, "5 [km]"},
    };
    int reExecuted = 0;
    io.OnReExecute = [&] { ++reExecuted; };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row) +
                     (c.right ? " right" : " left") + (c.editMode ? " edit" : " value"));
        // Value mode is set first, so every case gets the same source whatever mode the previous
        // case left.
        io.forceEditMode(false);
        io.setSource("5 [km]");
        io.forceEditMode(c.editMode);
        io.setTarget("");
        if (!c.target.empty()) io.showResult(made(c.target), "m");
        reExecuted = 0;
        const MouseAction a = io.mouseUp(c.col, c.row, c.right);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(reExecuted, c.kind == MouseAction::ReExecute ? 1 : 0);
        EXPECT_EQ(a.popup, c.popup);
        EXPECT_EQ(a.copyTarget, c.copyTarget);
        EXPECT_EQ(a.copyBoth, c.copyTarget);
        EXPECT_EQ(io.Source(), c.sourceAfter);
    }
}

TEST_F(Panel, CopyTextsAndSwapHint) {
    io.setSource("1 [km]");
    io.setTarget("1000 [m]"); // a target written is what a view will convert to
    // A written target is no result, so there is nothing to copy until showResult. copyText(true)
    // gives source = target, and copyText(false) gives the target alone.
    EXPECT_EQ(io.copyText(false), "");
    io.showResult(made("1000 [m]"), "m");
    EXPECT_EQ(io.copyText(true), "1 [km] = 1000 [m]");
    EXPECT_EQ(io.copyText(false), "1000 [m]");
    // Swapping shows <- in the header's sign cell (2,0), and turning it off empties that cell.
    io.setSwapping(true);
    EXPECT_EQ(io.cell(2, 0), "<-");
    io.setSwapping(false);
    EXPECT_EQ(io.cell(2, 0), "");
}

TEST_F(Panel, RefusalShowsNoNumberAndIsNeverCopied) {
    // A refusal shows no number and gives nothing to copy. An unknown unit named by the result
    // adds its place: character 4 of From is where cups begins in "2 [cups]". A hint is appended
    // in brackets. A missing value is state None and shows the target's unit part, not a refusal.
    struct Case {
        const char* source;
        bool ok;
        const char* text;
        const char* error;
        const char* hint;
        const char* unknownUnit;
        TargetState state;
        const char* cell;
        const char* refusal;
    } cases[] = {
        {"1 [km]", true, "1000 [m]", "", "", "", TargetState::Result, "1000 [m]", ""},
        {"2 [cups]", false, "", "Unknown unit - cups", "", "cups", TargetState::Refused, "",
         "Unknown unit - cups, at character 4 of From"},
        // The place comes from the name the result carries, not from its text.
        {"2 [cups]", false, "", "Not what it seems", "", "", TargetState::Refused, "",
         "Not what it seems"},
        {"1 [eV]", false, "", "Units do not match", "try J", "", TargetState::Refused, "",
         "Units do not match (try J)"},
        // No value yet is no error: the target's unit part alone, and nothing to copy.
        {"[km]", false, "", "No value - [km]", "", "", TargetState::None, " [m]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        io.setSource(c.source);
        ConversionResult r = made(c.text);
        r.ok = c.ok;
        r.error = c.error;
        r.hint = c.hint;
        r.unknownUnit = c.unknownUnit;
        io.showResult(r, "m");
        EXPECT_EQ(io.targetState(), c.state);
        EXPECT_EQ(io.cell(3, 1), c.cell);
        EXPECT_EQ(io.refusal(), c.refusal);
        EXPECT_EQ(io.hasResult(), c.ok);
        EXPECT_EQ(io.copyText(true).empty(), !c.ok);
        EXPECT_EQ(io.bothText().empty(), !c.ok);
        EXPECT_EQ(io.mouseUp(3, 1, true).copyTarget, c.ok);
        // The target's units stay for the view that asked for them.
        EXPECT_FALSE(io.TargetEmpty());
    }
}

TEST_F(Panel, PastedQuantityReplacesTheSourceAsAWhole) {
    io.setTypedReader(readTyped);
    // With a typed reader set, typing a whole quantity into the value box replaces the source and
    // notifies OnSourceReplaced once, storing µm as um.
    io.setSource("5 [km]");
    io.userEdited("60 [µm]");
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(io.editText(), "60");
    EXPECT_EQ(io.cell(1, 1), "[um]");
    EXPECT_EQ(io.Source(), "60 [um]");
    // A paste that does not read stays as typed, with its message.
    io.clearLastError();
    io.userEdited("5 [€]");
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(io.editText(), "5 [€]");
    EXPECT_EQ(io.lastError(), "Unknown character");
}

TEST_F(Panel, EditModeReadsTheWholeTextAsTyped) {
    io.setTypedReader(readTyped);
    io.setSource("1 [m]");
    io.forceEditMode(true);
    // In edit mode the whole text goes through the reader, so the source record holds um to degree
    // 1.
    io.userEdited("5 [µm]");
    EXPECT_EQ(io.Source(), "5 [um]");
    EXPECT_EQ(io.sourceRecord().units, (UnitEntries{{"um", 1}}));
    // Enter leaves edit mode only with a text that reads; the message says why not.
    io.userEdited("5 [€]");
    io.clearLastError();
    io.keyPress(U'\r');
    EXPECT_TRUE(io.EditMode());
    EXPECT_EQ(io.lastError(), "Unknown character");
    io.userEdited("5 [µm]");
    io.keyPress(U'\r');
    EXPECT_FALSE(io.EditMode());
    EXPECT_EQ(io.Source(), "5 [um]");
}

TEST(PanelLayout, UnitColumnWidth) {
    // (401-26)/2 is 187.5 and (403-26)/2 is 188.5, and both round to even 188, which is why both
    // widths give 118; a zero width gives 0.
    EXPECT_EQ(TfmIOModel::unitColumnWidth(400, 26, 50), 117);
    EXPECT_EQ(TfmIOModel::unitColumnWidth(401, 26, 50), 118); // 187.5 to even
    EXPECT_EQ(TfmIOModel::unitColumnWidth(403, 26, 50), 118); // 188.5 to even
    EXPECT_EQ(TfmIOModel::unitColumnWidth(0, 26, 50), 0);
}
