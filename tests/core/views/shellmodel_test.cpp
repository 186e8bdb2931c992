#include "core/views/shellmodel.h"

#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tarnel;

namespace {
// The shell over real models and a unit file of its own in a temporary folder.
struct Shell : ::testing::Test {
    void SetUp() override {
        dir.write("units.unt", readFileBytes(TARNEL_FIXTURES "/engine.unt"));
        ASSERT_TRUE(session.load());
        session.onReload([this] { ++reloads; });
        io.Init();
        shell.OnShowTab = [this](Tab t) { shownTab = t; };
        shell.reinit();
        shell.start();
        shell.setLayout();
    }
    void setMulti(bool multi) {
        session.options().OptList.setValue("MultiTabMode", multi ? "1" : "0");
        shell.setLayout();
    }
    /// The caption of the Simple view's first numerator row, "" without one.
    std::string firstRow() {
        const auto rows = shell.simple().rows(false);
        return rows.empty() ? "" : rows[0]->catCaption();
    }

    test::TempDir dir;
    RecordingMessages shown;
    ConverterSession session{shown, dir.file("units.unt")};
    TfmIOModel io{session.abbreviations(), [this] { return session.prec(); }};
    ShellModel shell{session, io, shown, dir.file("TarnelUC.log"), [] { return " now  "; }};
    Tab shownTab = TabCount;
    int reloads = 0;
};
} // namespace

TEST_F(Shell, StartsOnTheEditTabAndTheIntegratedLayoutHearsThePanel) {
    EXPECT_EQ(shell.currentTab(), EditTab);
    EXPECT_EQ(shownTab, EditTab);
    // The option is off in a session without settings: one page, and typing reaches it.
    ASSERT_FALSE(shell.multiTab());
    EXPECT_EQ(shell.tabs().activeView(), &shell.integrated());
    shell.hostExecute("5 [km]");
    io.userEdited("7");
    EXPECT_EQ(io.Source(), "7 [km]");
    EXPECT_TRUE(io.hasResult());
    EXPECT_EQ(io.resultValue(), 7);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(Shell, HostExecuteChoosesTabAndEditMode) {
    struct Case {
        bool multi;
        const char* dim;
        Tab tab;
        bool editMode;
        const char* row; // the Simple view's first row afterwards
    } cases[] = {
        // A quantity with a unit part converts on Simple; anything else is composed.
        {true, "5 [km]", SimpleTab, false, "  Length"},
        {true, "5", EditTab, true, ""},
        {true, "", EditTab, true, ""},
        {true, "2 [kg]", SimpleTab, false, "  Mass"},
        // The integrated layout has no tabs: the tab stays, its rows convert.
        {false, "2 [kg]", EditTab, false, "  Mass"},
        {false, "5 [km]", EditTab, false, "  Length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.multi ? "tabs " : "one page ") + c.dim);
        shell.reinit(); // the rows gone
        shell.start();  // back on Edit
        setMulti(c.multi);
        shell.hostExecute(c.dim);
        EXPECT_EQ(shell.currentTab(), c.tab);
        EXPECT_EQ(shownTab, c.tab);
        EXPECT_EQ(io.EditMode(), c.editMode);
        if (*c.row) EXPECT_EQ(io.Source(), c.dim);
        EXPECT_EQ(firstRow(), c.row);
        // What is typed next reaches the view on screen.
        SourceListener* expected =
            c.multi ? static_cast<SourceListener*>(&shell.tabs().view(c.tab)) : &shell.integrated();
        EXPECT_EQ(shell.tabs().activeView(), expected);
    }
}

TEST_F(Shell, WhatFollowsAnOptionsChange) {
    struct Case {
        bool wasMulti, multi;
        Tab tabBefore;
        bool editModeBefore;
        const char* target; // "" for none
        Tab tabAfter;
        bool editModeAfter;
    } cases[] = {
        // Into the tabs: Edit without a target, else Simple in value mode.
        {false, true, EditTab, false, "", EditTab, true},
        {false, true, EditTab, true, "5000 [m]", SimpleTab, false},
        // Staying in the tabs: the tab on show is entered again.
        {true, true, BaseTab, false, "5000 [m]", BaseTab, false},
        {true, true, AllUnitsTab, false, "", AllUnitsTab, false},
        // Out of the tabs: the one page converts the source, in value mode.
        {true, false, BaseTab, false, "5000 [m]", BaseTab, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wasMulti) + " -> " + std::to_string(c.multi) + " from " +
                     tabCaption(c.tabBefore) + ", target " + c.target);
        setMulti(c.wasMulti);
        io.forceEditMode(c.editModeBefore);
        if (c.wasMulti) shell.tabChanged(c.tabBefore);
        io.setSource("5 [km]");
        io.setTarget(c.target);
        const ShellModel::OptionsBefore before = shell.beforeOptions();
        setMulti(c.multi);
        shell.optionsApplied(before);
        EXPECT_EQ(shell.currentTab(), c.tabAfter);
        if (c.multi) {
            EXPECT_EQ(shell.tabs().activeView(), &shell.tabs().view(c.tabAfter));
            EXPECT_EQ(io.EditMode(), c.editModeAfter);
        } else {
            EXPECT_EQ(shell.tabs().activeView(), &shell.integrated());
            EXPECT_EQ(firstRow(), "  Length");
            EXPECT_TRUE(io.hasResult());
        }
    }
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(Shell, TheUnitDataLoadsAgainOnlyWhenItsFileChanged) {
    ShellModel::OptionsBefore before = shell.beforeOptions();
    shell.optionsApplied(before);
    EXPECT_EQ(reloads, 0);
    // Edited in place (the unit file editor saves under the same name).
    dir.write("units.unt", readFileBytes(dir.file("units.unt")) + "\n");
    shell.optionsApplied(before);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(shown.texts.empty());
    // A file gone meanwhile is reported, and the data in memory stays.
    before = shell.beforeOptions();
    std::remove(dir.file("units.unt").c_str());
    shell.optionsApplied(before);
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_NE(shown.texts[0].find("units.unt"), std::string::npos) << shown.texts[0];
    EXPECT_TRUE(session.loaded());
}

TEST_F(Shell, APastedQuantityStartsTheViewOnScreenOver) {
    struct Case {
        bool multi;
        Tab tab;
        const char* row; // after pasting a mass over a length
    } cases[] = {
        {true, SimpleTab, "  Mass"},
        {true, HistoryTab, "  Length"}, // the History converts nothing
        {false, EditTab, "  Mass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multi) + " " + tabCaption(c.tab));
        setMulti(c.multi);
        shell.hostExecute("5 [km]");
        ASSERT_EQ(firstRow(), "  Length");
        if (c.multi) shell.tabChanged(c.tab);
        io.userEdited("3 [kg]");
        EXPECT_EQ(io.Source(), "3 [kg]");
        EXPECT_EQ(firstRow(), c.row);
    }
}

TEST_F(Shell, NoToTheAllUnitsQuestionKeepsTheOldTabAndItsView) {
    setMulti(true);
    session.options().OptList.setValue("PromptB4Delete", "1");
    shell.hostExecute("2 [km.h]");
    ASSERT_EQ(shell.currentTab(), SimpleTab);
    shown.answer = false;
    shell.tabChanged(AllUnitsTab);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shell.currentTab(), SimpleTab);
    EXPECT_EQ(shownTab, SimpleTab);
    EXPECT_EQ(shell.tabs().activeView(), &shell.simple());
    io.userEdited("4");
    EXPECT_EQ(io.resultValue(), 4);
    // The next change leaves Simple, not the All Units tab it never reached.
    shell.tabChanged(BaseTab);
    EXPECT_EQ(shell.tabs().activeView(), &shell.base());
}

TEST_F(Shell, CtrlAndHelpFollowTheLayoutAndTab) {
    struct Case {
        bool multi;
        Tab tab;
        bool swaps;
        int help;
    } cases[] = {
        {true, SimpleTab, true, 3213},   {true, AllUnitsTab, true, 3214},
        {true, BaseTab, false, 3215},    {true, HistoryTab, false, 3217},
        {false, SimpleTab, false, 3211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multi) + " " + tabCaption(c.tab));
        setMulti(c.multi);
        io.setSource("5 [km]");
        if (c.multi) shell.tabChanged(c.tab);
        shell.ctrlDown();
        EXPECT_EQ(io.Swapping(), c.swaps);
        shell.ctrlUp();
        EXPECT_FALSE(io.Swapping());
        EXPECT_EQ(shell.helpContext(), c.help);
    }
}

TEST(ShellOptions, ValidationOnRequest) {
    using P = std::vector<std::string>;
    EXPECT_TRUE(ShellModel::validationRequested(P{"-vld"}));
    EXPECT_TRUE(ShellModel::validationRequested(P{"file.unt", "-VLD"}));
    EXPECT_FALSE(ShellModel::validationRequested(P{}));
    EXPECT_FALSE(ShellModel::validationRequested(P{"-vldx", "vld"}));
}
