// Unit data files are untrusted: no DTD or external entity is loaded, and huge or deeply
// nested documents load (ignoring what is not a domain, category or unit) or are refused.
// Values at the ends of the double range are refused rather than printed as results.
#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "core/unitdata/itemtree.h"
#include "core/unitdata/tcats.h"
#include "core/unitdata/unitsreader.h"
#include "core/unitdata/unitswriter.h"
#include "core/unitdata/validation.h"
#include "core/views/categorytreemodel.h"
#include "generatedunits.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarnel;

TEST(HostileInput, NoExternalEntityIsEverRead) {
    tarnel::test::TempDir t;
    t.write("secret.txt", "TOPSECRET");
    const std::string doc =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE UnitsData [<!ENTITY x SYSTEM \"file://" +
        t.file("secret.txt") +
        "\"> <!ENTITY y \"expanded\">]>\n<UnitsData><domain name=\"&x;&y;\" "
        "enabled=\"1\"/></UnitsData>";
    const UnitsParse p = parseUnitsText(doc);
    if (p.doc) {
        const std::string name = unitsDataOf(p.doc).domains().item(0).name();
        EXPECT_EQ(name.find("TOPSECRET"), std::string::npos);
        EXPECT_EQ(name.find("expanded"), std::string::npos);
    } else {
        EXPECT_EQ(p.error.rfind("XML parse error", 0), 0u) << p.error;
    }
}

TEST(HostileInput, AMillionNestedElementsOrAttributes) {
    std::string nested = "<UnitsData><domain name=\"d\" enabled=\"1\"><category name=\"c\" "
                         "type=\"root\" enabled=\"1\"><unit name=\"m\" type=\"si-unit\" "
                         "enabled=\"1\" symbol=\"m\" in_base_units=\"m\"/>";
    for (int i = 0; i < 1000000; ++i)
        nested += "<a>";
    for (int i = 0; i < 1000000; ++i)
        nested += "</a>";
    nested += "</category></domain></UnitsData>";

    std::string attrs =
        "<UnitsData><domain name=\"d\" enabled=\"1\"><category name=\"c\" "
        "type=\"root\" enabled=\"1\"><unit name=\"m\" type=\"si-unit\" enabled=\"1\" "
        "symbol=\"m\"";
    for (int i = 0; i < 1000000; ++i)
        attrs += " a" + std::to_string(i) + "=\"\"";
    attrs += "/></category></domain></UnitsData>";

    for (const std::string* text : {&nested, &attrs}) {
        TCats db;
        const Result<> loaded = db.LoadFromString(*text);
        if (db.Data().isNull()) {
            ASSERT_FALSE(loaded.message().empty()); // refused with the parser's message
            continue;
        }
        ASSERT_EQ(db.Count(), 1);
        EXPECT_EQ(db.AllUnits().Count(), 1);
        std::vector<ValidationEntry> errors;
        ValidateUnitsData(db.Data(), errors, false);
        const std::string out = WriteUnitsData(db.Data(), itemTreeOf(db.Data()));
        EXPECT_EQ(out.find("<a>"), std::string::npos);
        EXPECT_LT(out.size(), 2000u);
    }
}

// A value near the end of the double range converts when its answer is representable, even
// when its value in the core unit is not; otherwise, or with a factor that is no number
// (1e309 reads as none), it is refused instead of printing INF or NAN as a result.
TEST(HostileInput, OverflowIsNoSuccess) {
    tarnel::test::TempDir t;
    t.write("big.unt", "<UnitsData><domain name='D' enabled='1'>"
                       "<category name='Length' type='root' enabled='1'>"
                       "<unit symbol='m' type='si-unit' enabled='1' in_base_units='m'/>"
                       "<unit symbol='km' type='factor' enabled='1' factor='1000'/>"
                       "<unit symbol='mi' type='factor' enabled='1' factor='1609.344'/>"
                       "<unit symbol='big' type='factor' enabled='1' factor='1e309'/>"
                       "</category><category name='Time' type='root' enabled='1'>"
                       "<unit symbol='s' type='si-unit' enabled='1' in_base_units='s'/>"
                       "<unit symbol='h' type='factor' enabled='1' factor='3600'/>"
                       "</category></domain></UnitsData>");
    RecordingMessages messages;
    ConverterSession session(messages, t.file("big.unt"));
    ASSERT_TRUE(session.load());
    session.setPrec(4);
    const struct {
        const char *quantity, *target, *text, *error;
    } cases[] = {
        {"1e308 [km]", "mi", "6.214E307 [mi]", ""},
        {"1e308 [km/h]", "mi/h", "6.214E307 [mi/h]", ""},
        {"1e308 [km^2]", "mi^2", "3.861E307 [mi^2]", ""},
        {"-1e308 [km]", "mi", "-6.214E307 [mi]", ""},
        {"1e-320 [mi]", "km", "1.609E-320 [km]", ""},
        {"1e308 [km]", "m", "", "Result out of range"},
        {"1 [big]", "m", "", "Wrong conversion factor - big"},
        {"1 [m]", "big", "", "Wrong conversion factor - big"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " -> " + c.target);
        const ConversionResult r = session.conversion().convert(c.quantity, c.target);
        if (*c.text) {
            EXPECT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.text, c.text);
        } else {
            EXPECT_FALSE(r.ok && !std::isfinite(r.value)) << r.text;
            if (*c.error) {
                EXPECT_EQ(r.error, c.error);
            }
        }
    }
}

// 100,000 empty domains load into the category tree model as 100,000 roots, with a bar of
// a bounded number of buttons and one for the rest (the search and the tree reach them);
// how long it takes is the benchmark's to bound (BM_TreeBuildManyDomains,
// BM_CategoryTreeManyDomains).
TEST(HostileInput, HundredThousandDomainsLoadIntoTheTreeModel) {
    constexpr int kDomains = 100000;
    const std::string text = generated::emptyDomainsDocument(kDomains);
    TCats db;
    ASSERT_TRUE(db.LoadFromString(text).ok());
    CategoryTreeModel tree;
    tree.build(db);
    ASSERT_EQ(tree.domains().size(), static_cast<size_t>(kDomains));
    // All, separator, the first domains, More.
    ASSERT_EQ(tree.buttons().size(), CategoryTreeModel::kMaxDomainButtons + 3);
    const DomainButton& last = tree.buttons()[CategoryTreeModel::kMaxDomainButtons + 1];
    EXPECT_EQ(last.caption, "D39");
    EXPECT_EQ(tree.buttons().back().kind, DomainButton::More);
    EXPECT_EQ(tree.buttons().back().hint, "99960 more domains, listed in the tree below");
    const std::vector<bool> open = tree.expandedAfter(last.key);
    ASSERT_EQ(open.size(), static_cast<size_t>(kDomains));
    EXPECT_TRUE(open[39]);
    EXPECT_FALSE(open.front());
    EXPECT_FALSE(open.back());
    EXPECT_TRUE(tree.search("zzz").empty());
}
