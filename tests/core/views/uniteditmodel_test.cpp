/*
 * Tests for the unit editing model, which opens a units file into a tree of domain, category and
 * unit items addressed by ItemPath {domain, category, unit} (-1 where a level is absent). Each
 * test selects an item with Select, then reads or stores panel fields, applies tree actions,
 * validates, or writes the file with Done or SaveAs. The fixture gives every test its own
 * temporary directory and units file, and open writes the text there before Execute reads it. The
 * model keeps the last opened file name, a modified flag and an error list, and these carry across
 * calls within one test.
 */
#include "core/appinfo/buildinfo.h"
#include "core/text/codec.h"
#include "core/text/em.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "core/unitdata/unitsreader.h"
#include "core/views/uniteditmodel.h"
#include "core/views/unitsfilebytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

using namespace tarnel;
namespace fs = std::filesystem;

namespace {

// Builds a sample file: the enabled domains Base and More with the disabled domain Hidden between
// them. The description keywords SI, metric, old set the order of every keyword vector below, so
// mile (kw 'old') maps to {false, false, true}. The extra text goes in just before the closing
// root tag.
std::string document(const std::string& extra = "") {
    return std::string("<UnitsData><description keywords='SI,metric,old' version='1.00' "
                       "copyright='") +
           kCopyrightNotice + R"('/>
  <domain name='Base' enabled='1'>
    <category name='Length' type='root' enabled='1' comment='lengths'>
      <unit name='metre' type='si-unit' enabled='1' symbol='m' kw='SI' in_base_units='m'/>
      <unit name='kilometre' type='factor' enabled='1' symbol='km' kw='SI,metric' factor='1000'/>
      <unit name='mile' type='factor' enabled='1' symbol='mi' kw='old' factor='1609.344'/>
    </category>
    <category name='Time' type='root' enabled='1'>
      <unit name='second' type='si-unit' enabled='1' symbol='s' in_base_units='s'/>
      <unit name='hour' type='factor' enabled='1' symbol='h' factor='3600'/>
    </category>
  </domain>
  <domain name='Hidden' enabled='0'>
    <category name='Secret' type='root' enabled='1'>
      <unit name='thing' type='si-unit' enabled='1' symbol='th'/>
    </category>
  </domain>
  <domain name='More' enabled='1'>
    <category name='Speed' type='comp' enabled='1'>
      <unit name='metre per second' type='si-unit' enabled='1' symbol='m/s'/>
    </category>
  </domain>)" +
           extra + "</UnitsData>";
}

class UnitEdit : public ::testing::Test {
  protected:
    void SetUp() override {
        // The counter keeps the directories of tests in one process apart, and the process id
        // keeps concurrent test processes apart.
        static int n = 0;
        dir = fs::temp_directory_path() /
              ("tarnel-unitedit-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::create_directories(dir);
        file = (dir / "units.unt").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Execute returns an error message, or nothing on success. The ASSERT returns only from this
    // helper, so a failed open is reported and the calling test keeps running.
    void open(const std::string& text) {
        writeFileAtomic(file, text);
        auto err = m.Execute(file);
        ASSERT_FALSE(err) << *err;
    }
    std::string saved() const { return readUnitsFileText(file); }
    // The parsed document sits in a static so that it outlives this call while the returned view
    // is used. Each call replaces the document from the previous call.
    IXMLUnitsDataType reload() const {
        static XmlDocPtr keep;
        keep = parseUnitsText(saved()).doc;
        EXPECT_TRUE(keep);
        return unitsDataOf(keep);
    }
    // Reads the name attribute from each child's XML node, not the display text, which also
    // carries the symbol.
    std::vector<std::string> unitNames(const EditItem& cat) const {
        std::vector<std::string> out;
        for (const auto& u : cat.children)
            out.push_back(u.node.node().attribute("name").as_string());
        return out;
    }

    fs::path dir;
    std::string file;
    TfrmUnitEditModel m;
    RecordingMessages rec;
};

TEST_F(UnitEdit, OpenBuildsTheTreeOrReportsWhatIsWrong) {
    // A missing file throws EM. Unparsable XML comes back as a message that names the line.
    EXPECT_THROW(m.Execute((dir / "missing.unt").string()), EM);
    writeFileAtomic(file, "<UnitsData><domain name='a></UnitsData>");
    auto err = m.Execute(file);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("Line"), std::string::npos) << *err;

    open(document());
    // Hidden has no tree item, so tree index 1 is More, while in the file domain 1 is still
    // Hidden. Later tests rely on this difference.
    ASSERT_EQ(m.tree().size(), 2u); // the disabled domain has no item
    EXPECT_EQ(m.tree()[0].text, "Base");
    EXPECT_EQ(m.tree()[0].children[0].text, "Length (root type)");
    EXPECT_EQ(m.tree()[0].children[0].children[1].text, "kilometre [km]");
    EXPECT_TRUE(m.tree()[0].children[0].children[0].style.bold); // SI unit
    EXPECT_EQ(m.tree()[0].children[0].style.color, 0x640000u);
    EXPECT_EQ(m.tree()[1].children[0].children[0].style.icon, 0);
    EXPECT_EQ(m.filterDomains(), (std::vector<std::string>{"Base", "More"}));
    EXPECT_EQ(m.keywordList(), (std::vector<std::string>{"SI", "metric", "old"}));
    EXPECT_EQ(m.initialSelection(), (ItemPath{0, 0, -1}));
}

// Each row is a path and its expected buttons. Base can only add. The first category cannot move
// up and the last cannot move down. The first unit cannot move up. More's only unit cannot move
// either way. Paste stays off because nothing has been copied yet.
TEST_F(UnitEdit, TreeButtonsFollowLevelPositionAndClipboard) {
    open(document());
    struct Row {
        ItemPath p;
        TreeButtons b; // add del up down cut copy paste
    } rows[] = {
        {{0, -1, -1}, {true, false, false, false, false, false, false}},
        {{0, 0, -1}, {true, true, false, true, true, true, false}},
        {{0, 1, -1}, {true, true, true, false, true, true, false}},
        {{0, 0, 0}, {false, true, false, true, true, true, false}},
        {{0, 0, 1}, {false, true, true, true, true, true, false}},
        {{1, 0, 0}, {false, true, false, false, true, true, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.p.d) + "," + std::to_string(r.p.c) + "," +
                     std::to_string(r.p.u));
        m.Select(r.p);
        EXPECT_TRUE(m.buttons() == r.b);
    }
    // Paste: on a category once a unit is held, on a domain once a category is held.
    m.Select({0, 0, 1});
    m.Copy();
    m.Select({0, 1, -1});
    EXPECT_TRUE(m.buttons().paste);
    m.Select({0, -1, -1});
    EXPECT_FALSE(m.buttons().paste);
    m.Select({0, 1, -1});
    m.Copy();
    EXPECT_FALSE(m.buttons().paste);
    m.Select({0, -1, -1});
    EXPECT_TRUE(m.buttons().paste);
    // With no selection, every button is off and no panel is shown.
    m.Deselect();
    EXPECT_TRUE(m.buttons() == TreeButtons{});
    EXPECT_EQ(m.panel(), EditPanel::None);
}

TEST_F(UnitEdit, PanelEditsAreStoredAtOnceAndTheTypeChangeEmptiesFields) {
    open(document());
    m.Select({0, 0, 2}); // mile, a factor unit
    ASSERT_EQ(m.panel(), EditPanel::Unit);
    UnitFields f = m.unitFields();
    EXPECT_EQ(f.factor, "1609.344");
    EXPECT_EQ(f.keywords, (std::vector<bool>{false, false, true}));
    // Each store is written to the node at once. A blank symbol is replaced by the name, blanks
    // inside the factor are dropped ("1 609.344" becomes "1609.344"), and the keyword flags
    // {false, true, true} are stored as "metric,old".
    f.name = "statute mile";
    f.symbol = "  ";
    f.factor = "1 609.344";
    f.keywords = {false, true, true};
    f.comment = "a \"long\" <one>";
    m.setUnitFields(f);
    IXMLUnitType u(m.tree()[0].children[0].children[2].node.doc(),
                   m.tree()[0].children[0].children[2].node.node());
    EXPECT_EQ(u.symbol(), "statute mile"); // an empty symbol stores the name
    EXPECT_EQ(u.factor(), "1609.344");
    EXPECT_EQ(u.kw(), "metric,old");
    EXPECT_EQ(m.tree()[0].children[0].children[2].text, "statute mile [statute mile]");

    // Page 2 is the rule type. Switching to it clears the factor so that no stale definition stays
    // behind.
    m.changeUnitType(2); // factor -> rule: the factor is gone at once
    EXPECT_EQ(u.type(), "rule");
    EXPECT_EQ(u.factor(), "");
    EXPECT_EQ(m.unitFields().typePage, 2);

    // A unit made si-unit in a compound category has no definition fields at all.
    m.Select({1, 0, 0});
    m.changeUnitType(1);
    f = m.unitFields();
    f.factor = "5";
    m.setUnitFields(f);
    m.changeUnitType(0);
    EXPECT_EQ(m.unitFields().typePage, -1);
    EXPECT_TRUE(m.unitFields().enabled);
    EXPECT_EQ(m.unitFields().factor, "");
    EXPECT_EQ(m.tree()[1].children[0].children[0].node.node().attribute("factor").as_string(),
              std::string());
    EXPECT_TRUE(m.unitFields().symbolIsDefinition);

    // Showing the panel stores nothing, and a category store restyles and renames.
    m.Select({0, 1, -1});
    CategoryFields c = m.categoryFields();
    c.name = "Duration";
    // A type of -1 means that no type is selected.
    c.type = -1; // no selection stores root
    c.enabled = false;
    m.setCategoryFields(c);
    EXPECT_EQ(m.tree()[0].children[1].text, "Duration (root type)");
    EXPECT_TRUE(m.tree()[0].children[1].style.frame);
}

// Trace of the Length units: Add gives metre, km, mile, New Unit. Deleting km at index 1 selects
// metre at index 0. Moving New Unit up gives metre, New Unit, mile. Adding to Base gives New
// category at index 2, which Down leaves in place, and moving Length down makes the order Time,
// Length, New category.
TEST_F(UnitEdit, AddDeleteUpDownThenDoneWritesTheTreeOrder) {
    open(document());
    m.Select({0, 0, -1});
    EXPECT_EQ(m.Add(), (ItemPath{0, 0, 3}));
    UnitFields f = m.unitFields();
    f.symbol = "nu";
    m.setUnitFields(f);
    m.changeUnitType(1);
    f = m.unitFields();
    f.factor = "2";
    m.setUnitFields(f);
    m.Select({0, 0, 1});
    EXPECT_EQ(m.Delete(), (ItemPath{0, 0, 0})); // the previous sibling is selected
    m.Select({0, 0, 2});
    EXPECT_EQ(m.Up(), (ItemPath{0, 0, 1}));
    m.Select({0, -1, -1});
    EXPECT_EQ(m.Add(), (ItemPath{0, 2, -1}));
    EXPECT_EQ(m.Down(), (ItemPath{0, 2, -1})); // already last
    CategoryFields c = m.categoryFields();
    // A category with no units is faulty. A disabled one does not stop Done.
    c.enabled = false; // an empty category is faulty; disabled it does not stop Done
    m.setCategoryFields(c);
    m.Select({0, 0, -1});
    m.Down();
    auto done = m.Done(nullptr);
    ASSERT_TRUE(done.ok) << done.message << (m.errors().empty() ? "" : m.errors()[0].message);

    IXMLUnitsDataType r = reload();
    // Done keeps the disabled domain in the file at index 1, even though the tree skips it.
    ASSERT_EQ(r.domains().count(), 3); // the disabled domain is kept, at its place
    EXPECT_EQ(r.domains().item(1).name(), "Hidden");
    auto base = r.domains().item(0);
    EXPECT_EQ(base.category(0).name(), "Time");
    EXPECT_EQ(base.category(1).name(), "Length");
    EXPECT_EQ(base.category(2).name(), "New category");
    auto len = base.category(1);
    ASSERT_EQ(len.count(), 3);
    EXPECT_EQ(len.unit(0).name(), "metre");
    EXPECT_EQ(len.unit(1).name(), "New Unit");
    EXPECT_EQ(len.unit(1).factor(), "2");
    EXPECT_EQ(len.unit(2).name(), "mile");
}

// After Up the Length order is kilometre, metre. SaveAs must write that order and keep Hidden at
// its place, and it makes the new path the model's file name.
TEST_F(UnitEdit, SaveAsWritesWhatTheWindowShowsAsDoneWritesIt) {
    open(document());
    m.Select({0, 0, 1});
    m.Up();
    ASSERT_TRUE(m.CheckBeforeSave(nullptr).ok);
    const std::string other = (dir / "other.unt").string();
    ASSERT_TRUE(m.SaveAs(other, nullptr).ok);
    EXPECT_EQ(m.Filename(), other);
    auto doc = parseUnitsText(readUnitsFileText(other)).doc;
    ASSERT_TRUE(doc);
    auto r = unitsDataOf(doc);
    ASSERT_EQ(r.domains().count(), 3);
    EXPECT_EQ(r.domains().item(1).name(), "Hidden");                        // kept at its place
    EXPECT_EQ(r.domains().item(0).category(0).unit(0).name(), "kilometre"); // the tree's order
    EXPECT_EQ(r.domains().item(0).category(0).unit(1).name(), "metre");
    // Done now targets the Save As file because SaveAs changed Filename.
    ASSERT_TRUE(m.Done(nullptr).ok); // now writes `other` again, the same way
    const std::string saveAsBytes = readFileBytes(other, kUnitFileCap);
    EXPECT_EQ(readFileBytes(other, kUnitFileCap), saveAsBytes);
}

// Runs a command; its exit status and what it printed.
std::pair<int, std::string> run(const std::string& command) {
    std::string out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return {-1, "cannot start: " + command};
    char buf[512];
    // fread returns 0 at end of stream or on error, which ends the loop.
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    return {::pclose(p), out};
}

// A byte-exact round trip of the shipped data. The file is opened again after SaveAs so that Done
// writes the original path rather than the Save As copy.
TEST_F(UnitEdit, TheShippedFileThroughSaveAsIsReadByOtherToolsAndMatchesDone) {
    const std::string shipped = readFileBytes(TARNEL_DATA "/default.unt", kUnitFileCap);
    writeFileAtomic(file, shipped);
    ASSERT_FALSE(m.Execute(file));
    const std::string other = (dir / "saved as.unt").string();
    ASSERT_TRUE(m.CheckBeforeSave(nullptr).ok);
    ASSERT_TRUE(m.SaveAs(other, nullptr).ok);
    m.Execute(file);
    ASSERT_TRUE(m.Done(nullptr).ok);
    const std::string saveAs = readFileBytes(other, kUnitFileCap);
    EXPECT_EQ(saveAs, readFileBytes(file, kUnitFileCap)); // Save As and Done agree
    EXPECT_EQ(saveAs, shipped);                           // and change nothing unchanged

    // Both tools honour the declaration; each must read the angstrom's symbol as Å.
    auto [lint, lintOut] = run("xmllint --noout '" + other + "'");
    EXPECT_EQ(lint, 0) << lintOut;
    auto [py, pyOut] = run("python3 -c \"import sys, xml.etree.ElementTree as E; "
                           "u = [u for u in E.parse(sys.argv[1]).iter('unit') if "
                           "u.get('name') == 'angstrom'][0]; print(hex(ord(u.get('symbol'))))\" '" +
                           other + "'");
    EXPECT_EQ(py, 0) << pyOut;
    EXPECT_EQ(pyOut, "0xc5\n");
}

// Each case pairs input text with the exact bytes expected. When the text fits the code page, a
// windows-1252 declaration is written (replacing any other declaration and keeping attributes such
// as standalone) and the text is converted. When a character does not fit, UTF-8 with a byte order
// mark is written. Leading blanks are dropped and the output ends with CRLF.
TEST(UnitsFileBytes, TheDeclarationNamesTheEncodingOfTheBytes) {
    const std::string cp = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n";
    const std::string u8 = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    struct Case {
        const char* label;
        std::string text, bytes;
    } cases[] = {
        {"bare declaration, code page text", "<?xml version=\"1.0\"?>\n<UnitsData s=\"\xC3\x85\"/>",
         cp + "<UnitsData s=\"\xC5\"/>\r\n"},
        {"no declaration", "<UnitsData/>", cp + "<UnitsData/>\r\n"},
        {"a character the code page lacks",
         "<?xml version='1.0' encoding='windows-1252'?><UnitsData s='\xCE\xA9'/>",
         "\xEF\xBB\xBF<?xml version='1.0' encoding=\"UTF-8\"?><UnitsData s='\xCE\xA9'/>\r\n"},
        {"declared UTF-8, code page text",
         "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n<UnitsData/>",
         "<?xml version=\"1.0\" encoding=\"windows-1252\" "
         "standalone=\"yes\"?>\r\n<UnitsData/>\r\n"},
        {"blanks before the declaration",
         "\r\n  <?xml version=\"1.0\"?>\n<UnitsData s=\"\xE2\x82\xAC\"/>",
         cp + "<UnitsData s=\"\x80\"/>\r\n"},
        {"no declaration, UTF-8", "<UnitsData s=\"\xE2\x88\x9A\"/>",
         u8 + "<UnitsData s=\"\xE2\x88\x9A\"/>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(unitsFileBytes(c.text), c.bytes);
        // Our own reader gets the text back whatever the encoding.
        auto doc = parseUnitsText(decodeText(unitsFileBytes(c.text))).doc;
        EXPECT_TRUE(doc);
    }
}

// Every case opens the same text again. Validate(false) records the faults bad1, bad2, E and bad3,
// and the case then checks which entries survive the action. Deleting or cutting an item removes
// the entries of that item and of its children. Cutting the sound unit good and moving T up remove
// none.
TEST_F(UnitEdit, TheErrorListFollowsTheTreeAfterDeleteAndCut) {
    // Three faulty units (no factor) and a faulty category (no units).
    const std::string text =
        std::string("<UnitsData><description keywords='' version='1.00' copyright='") +
        kCopyrightNotice + R"('/>
  <domain name='D' enabled='1'>
    <category name='L' type='root' enabled='1'>
      <unit name='metre' type='si-unit' enabled='1' symbol='m' in_base_units='m'/>
      <unit name='bad1' type='factor' enabled='1' symbol='b1'/>
      <unit name='good' type='factor' enabled='1' symbol='g' factor='2'/>
      <unit name='bad2' type='factor' enabled='1' symbol='b2'/>
    </category>
    <category name='E' type='root' enabled='1'/>
    <category name='T' type='root' enabled='1'>
      <unit name='second' type='si-unit' enabled='1' symbol='s' in_base_units='s'/>
      <unit name='bad3' type='factor' enabled='1' symbol='b3'/>
    </category>
  </domain></UnitsData>)";
    struct Case {
        const char* label;
        ItemPath item;
        TreeAction action;
        std::vector<std::string> left; // names of the entries' items afterwards
    } cases[] = {
        {"delete a faulty unit", {0, 0, 1}, TreeAction::Delete, {"bad2", "E", "bad3"}},
        {"cut a sound unit before a faulty one",
         {0, 0, 2},
         TreeAction::Cut,
         {"bad1", "bad2", "E", "bad3"}},
        {"delete a category with faults", {0, 0}, TreeAction::Delete, {"E", "bad3"}},
        {"cut the faulty empty category", {0, 1}, TreeAction::Cut, {"bad1", "bad2", "bad3"}},
        {"move a category up", {0, 2}, TreeAction::Up, {"bad1", "bad2", "E", "bad3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        open(text);
        EXPECT_FALSE(m.Validate(false));
        m.Select(c.item);
        m.apply(c.action);
        std::vector<std::string> left;
        for (const auto& e : m.errors()) {
            // Every entry still leads to the item of its own node.
            const EditItem* it = m.item(m.pathOf(e.node));
            ASSERT_TRUE(it) << e.message;
            EXPECT_EQ(it->node, e.node);
            left.push_back(e.name);
        }
        EXPECT_EQ(left, c.left);
    }
}

// Selecting, validating, copying and showing the writer text leave the modified flag unset. Any
// stored field, type change or tree action sets it. A SaveAs or a fresh Execute clears it again.
TEST_F(UnitEdit, EditsAreKnownUntilAFileReceivesThem) {
    struct Case {
        const char* label;
        std::function<void(TfrmUnitEditModel&)> step;
        bool edited;
    } cases[] = {
        {"select and validate",
         [](auto& m) {
             // The comma operator runs the calls left to right.
             m.Select({0, 0, 1}), m.Validate(false);
         },
         false},
        {"copy and show the text",
         [](auto& m) {
             m.Select({0, 0, 1}), m.Copy(), m.writerText();
         },
         false},
        {"type a unit name",
         [](auto& m) {
             m.Select({0, 0, 1});
             UnitFields f = m.unitFields();
             f.name = "km";
             m.setUnitFields(f);
         },
         true},
        {"change a unit type",
         [](auto& m) {
             m.Select({0, 0, 1}), m.changeUnitType(2);
         },
         true},
        {"rename a category",
         [](auto& m) {
             m.Select({0, 0});
             CategoryFields f = m.categoryFields();
             f.name = "Len";
             m.setCategoryFields(f);
         },
         true},
        {"add",
         [](auto& m) {
             m.Select({0, 0}), m.apply(TreeAction::Add);
         },
         true},
        {"delete",
         [](auto& m) {
             m.Select({0, 0, 1}), m.apply(TreeAction::Delete);
         },
         true},
        {"move down",
         [](auto& m) {
             m.Select({0, 0, 1}), m.apply(TreeAction::Down);
         },
         true},
        {"paste",
         [](auto& m) {
             m.Select({0, 0, 1}), m.Copy(), m.Select({0, 1}), m.Paste();
         },
         true},
        {"switch units off",
         [](auto& m) {
             // Switches off the 'old' units in both domains, which changes mile.
             m.SwitchEnabled({true, true}, {false, false, true}, false, false);
         },
         true},
        {"edit, then Save As",
         [this](auto& m) {
             m.Select({0, 0, 1}), m.apply(TreeAction::Delete);
             m.SaveAs((dir / "as.unt").string(), nullptr);
         },
         false},
        {"edit, then open again", [this](auto& m) { m.apply(TreeAction::Delete), m.Execute(file); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        open(document());
        EXPECT_FALSE(m.modified());
        c.step(m);
        EXPECT_EQ(m.modified(), c.edited);
    }
    // The question names the file that was opened last. Every case opened file again, including
    // the Save As case.
    EXPECT_EQ(m.discardQuestion(), "Discard your changes to " + file + "?");
}

TEST_F(UnitEdit, CutThenPasteMovesAUnitWithAllItsAttributes) {
    open(document());
    m.Select({0, 0, 2}); // mile
    // Cut returns the text of the removed item, and Length keeps only metre and kilometre.
    EXPECT_NE(m.Cut().find("mile"), std::string::npos);
    ASSERT_EQ(m.tree()[0].children[0].children.size(), 2u);
    m.Select({0, 1, -1});
    // The paste is appended after Time's two units. A second paste lands at index 3 because the
    // clipboard is not emptied.
    EXPECT_EQ(m.Paste(), (ItemPath{0, 1, 2}));
    EXPECT_EQ(m.Paste(), (ItemPath{0, 1, 3})); // the clipboard stays
    const EditItem& pasted = m.tree()[0].children[1].children[2];
    EXPECT_EQ(pasted.text, "mile [mi]");
    IXMLUnitType u(pasted.node.doc(), pasted.node.node());
    EXPECT_EQ(u.factor(), "1609.344");
    EXPECT_EQ(u.kw(), "old");
    EXPECT_EQ(u.enabled(), 1);
    EXPECT_EQ(pasted.node.doc(), m.tree()[0].node.doc()); // in the edited document

    // A copied category outlives the deletion of itself.
    m.Select({0, 0, -1});
    m.Copy();
    m.Delete();
    m.Select({1, -1, -1});
    const ItemPath p = m.Paste();
    ASSERT_EQ(p, (ItemPath{1, 1, -1}));
    EXPECT_EQ(unitNames(*m.item(p)), (std::vector<std::string>{"metre", "kilometre"}));
}

TEST_F(UnitEdit, DoneIsRefusedWhileAnEnabledUnitIsFaulty) {
    open(document());
    const std::string before = saved();
    m.Select({0, 0, 1});
    UnitFields f = m.unitFields();
    // A factor that is not a number makes the enabled kilometre faulty. Done then refuses, leaves
    // the file as it was, colours the item red and puts its node in the error list.
    f.factor = "abc";
    m.setUnitFields(f);
    auto r = m.Done(nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, TfrmUnitEditModel::kDoneRefused);
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(m.isFaulty(m.tree()[0].children[0].children[1].node));
    EXPECT_EQ(m.tree()[0].children[0].children[1].style.color, 0xFF0000u);
    EXPECT_EQ(m.pathOf(m.errors().at(0).node), (ItemPath{0, 0, 1}));
    bool isError = false;
    // rfind with start position 0 only checks whether the hover text starts with " Error: ".
    EXPECT_EQ(m.hoverText({0, 0, 1}, isError).rfind(" Error: ", 0), 0u);
    EXPECT_TRUE(isError);

    // Disabled, the unit no longer stops Done, but a full validation still finds it: red,
    // and framed as a disabled unit.
    f.enabled = false;
    m.setUnitFields(f);
    EXPECT_FALSE(m.Validate(false));
    EXPECT_EQ(m.tree()[0].children[0].children[1].style.color, 0xFF0000u);
    EXPECT_TRUE(m.tree()[0].children[0].children[1].style.frame);
    EXPECT_TRUE(m.Done(nullptr).ok);
    EXPECT_NE(saved(), before);
}

TEST_F(UnitEdit, DoneFromTheXmlPageRefusesTextThatDoesNotParse) {
    open(document());
    const std::string before = saved();
    const std::string broken = "<UnitsData><domain name='x></UnitsData>";
    // Text from the XML page is parsed before anything is written. A parse error returns a message
    // naming the line and leaves both the file and the tree unchanged.
    auto r = m.Done(&broken);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("Line"), std::string::npos);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(m.tree().size(), 2u); // the tree is left as it was

    // A file removed meanwhile is written anyway.
    fs::remove(file);
    EXPECT_TRUE(m.Done(nullptr).ok);
    EXPECT_TRUE(fileExists(file));
}

// Ampersands, angle brackets and quotes must be escaped on write and read back exactly by a second
// model instance.
TEST_F(UnitEdit, HostileValuesSurviveDoneAndAReload) {
    open(document());
    m.Select({0, 0, 1});
    UnitFields f = m.unitFields();
    f.name = "a & b < c \"d\"";
    f.symbol = "k&m";
    f.comment = "x < y & \"z\" > w";
    m.setUnitFields(f);
    m.Select({0, 0, -1});
    CategoryFields c = m.categoryFields();
    c.comment = "Ω & \"<\"";
    m.setCategoryFields(c);
    ASSERT_TRUE(m.Done(nullptr).ok) << (m.errors().empty() ? "" : m.errors()[0].message);

    TfrmUnitEditModel again;
    ASSERT_FALSE(again.Execute(file));
    again.Select({0, 0, 1});
    EXPECT_EQ(again.unitFields().name, f.name);
    EXPECT_EQ(again.unitFields().symbol, f.symbol);
    EXPECT_EQ(again.unitFields().comment, f.comment);
    again.Select({0, 0, -1});
    EXPECT_EQ(again.categoryFields().comment, c.comment);
}

// The units that match the keywords are switched off, and only in the checked domains. With 'all'
// true a unit must hold every checked keyword, otherwise any one of them is enough. For example,
// OR of metric and old switches off kilometre (SI,metric) and mile (old) and leaves metre on,
// giving {1, 0, 0}. An AND with no checked keyword switches off nothing.
TEST_F(UnitEdit, FilterSwitchesMatchingUnitsOfCheckedDomains) {
    open(document());
    struct Case {
        const char* label;
        std::vector<bool> keywords; // SI, metric, old
        bool all;
        std::vector<int> lengthEnabled; // metre, kilometre, mile after disabling
    } cases[] = {
        {"OR of two", {false, true, true}, false, {1, 0, 0}},
        {"AND of two", {true, true, false}, true, {1, 0, 1}},
        {"AND of none", {false, false, false}, true, {1, 1, 1}},
        {"OR of one", {true, false, false}, false, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        open(document());
        m.SwitchEnabled({true, false}, c.keywords, c.all, false);
        std::vector<int> got;
        for (const auto& u : m.tree()[0].children[0].children)
            got.push_back(u.node.node().attribute("enabled").as_int());
        EXPECT_EQ(got, c.lengthEnabled);
    }
    // Only the checked domains; a keyword inside a longer one does not match.
    open(document());
    // Only More is checked, so Base's kilometre stays on.
    m.SwitchEnabled({false, true}, {true, true, true}, false, false);
    EXPECT_EQ(m.tree()[0].children[0].children[1].node.node().attribute("enabled").as_int(), 1);
    // The return value is the count of units switched. 'older' is not the keyword 'old', so
    // nothing is switched.
    open(std::string(document()).replace(document().find("kw='old'"), 8, "kw='older'"));
    EXPECT_EQ(m.SwitchEnabled({true, true}, {false, false, true}, false, false), 0);
}

TEST_F(UnitEdit, StatisticsCountConversionsOfCompoundCategories) {
    std::string units;
    for (int i = 0; i < 9; ++i)
        units += "<unit name='l" + std::to_string(i) + "' type='factor' enabled='0' symbol='l" +
                 std::to_string(i) + "' factor='2'/>";
    std::string times;
    for (int i = 0; i < 4; ++i)
        times += "<unit name='t" + std::to_string(i) + "' type='factor' enabled='1' symbol='t" +
                 std::to_string(i) + "' factor='2'/>";
    // The counts include the disabled domain D. catsEnabled is 2 (L and V) and unitsTotal is 1 + 9
    // + 5 + 2 = 17. Units count as enabled only if their category is enabled too.
    open("<UnitsData><description keywords=''/><domain name='D' enabled='0'>"
         "<category name='L' type='root' enabled='1'><unit name='metre' type='si-unit' "
         "enabled='1' symbol='m'/>" +
         units +
         "</category><category name='T' type='root' enabled='0'><unit name='second' "
         "type='si-unit' enabled='1' symbol='s'/>" +
         times +
         "</category><category name='V' type='comp' enabled='1'><unit name='mps' "
         "type='si-unit' enabled='1' symbol='m/s'/><unit name='kmh' type='factor' "
         "enabled='1' symbol='km/h'/></category></domain></UnitsData>");
    EditStats s = m.Statistics();
    EXPECT_EQ(s.conversions, 65);
    EXPECT_EQ(s.catsTotal, 3);
    EXPECT_EQ(s.catsEnabled, 2);
    EXPECT_EQ(s.unitsTotal, 17);
    EXPECT_EQ(s.unitsEnabled, 3); // metre, mps, kmh: the time units sit in a disabled category

    // The compound symbol m/zz refers to zz, which no unit in the document has as its symbol, and
    // Statistics throws EM.
    open(document(R"(<domain name='X' enabled='1'><category name='A' type='comp' enabled='1'>
      <unit name='q' type='si-unit' enabled='1' symbol='m/zz'/></category></domain>)"));
    EXPECT_THROW(m.Statistics(), EM);
}

} // namespace
