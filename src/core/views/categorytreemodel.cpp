/*
 * Builds the tree's domain and category nodes, the domain tool bar's buttons and a set of folded
 * search keys per category from the database's document, then answers lookups and searches over
 * them. build fills fDomains, fButtons and fKeys together, with fKeys[d][c] belonging to
 * fDomains[d].categories[c], so every other method reads the state of the last build. search ranks
 * each category by its folded name and by its loaded units' names and symbols, and drops hits
 * inside words when any better hit exists.
 */
#include "core/views/categorytreemodel.h"

#include "core/text/searchfold.h"
#include "core/text/strutil.h"

#include <algorithm>
#include <cctype>

namespace tarnel {

namespace {
// The kind decides the image and colour; a kind other than root, supplementary or composite keeps
// imgNone and colour 0. With SiLabels the node text swaps the type for the SI symbol, which stays
// empty when the category has no si-unit node.
TreeCategory makeCategory(const IXMLCategoryType& c, TCat* cat, CategoryTreeModel::Labels labels) {
    TreeCategory t;
    t.name = c.name();
    t.type = c.type();
    t.text = t.name + " (" + t.type + " type)";
    t.data = c;
    t.cat = cat;
    switch (catKindOf(t.type)) {
    case TCatKind::ckRoot:
        t.image = TreeCategory::imgRoot;
        t.colour = 0x640000;
        break;
    case TCatKind::ckSup:
        t.image = TreeCategory::imgSup;
        t.colour = 0x000080;
        break;
    case TCatKind::ckComp:
        t.image = TreeCategory::imgComp;
        t.colour = 0x000000;
        break;
    default:
        break;
    }
    // The symbol of the category's first "si-unit" node.
    std::string si;
    for (const IXMLUnitType& u : c.units())
        if (u.type() == "si-unit") {
            si = u.symbol();
            break;
        }
    if (labels == CategoryTreeModel::SiLabels) t.text = t.name + " [" + si + "]";
    t.hint = "| " + t.name + " [" + si + "]" + " (" + t.type + " type) " + c.comment();
    return t;
}
} // namespace

void CategoryTreeModel::build(const TCats& db, Labels labels) {
    fDomains.clear();
    fButtons.clear();
    fKeys.clear();
    fButtons.push_back({DomainButton::All, "All", kExpandAll, kExpandAll});
    fButtons.push_back({DomainButton::Separator, "", "", ""});
    const IXMLUnitsDataType data = db.Data();
    if (data.isNull()) return;
    // The database loads the same enabled categories in the same order: walk it along.
    int loaded = 0;
    size_t beyond = 0; // domains without a button of their own
    for (const IXMLDomainType& d : data.domains().items()) {
        // The first two buttons are All and the separator, so at most kMaxDomainButtons domain
        // buttons fit; every later domain, enabled or not, only counts toward the More button.
        if (fButtons.size() < kMaxDomainButtons + 2)
            fButtons.push_back({DomainButton::Domain, d.name(),
                                d.comment().empty() ? d.name() : d.comment(), d.name()});
        else
            ++beyond;
        if (d.enabled() == 0) continue;
        TreeDomain dom;
        dom.name = d.name();
        std::vector<Keys> keys;
        for (const IXMLCategoryType& c : d.categories()) {
            if (c.enabled() == 0) continue;
            // loaded is a cursor into the database's loaded categories: it advances only when the
            // next one holds this same node data, otherwise the node gets a null cat and the
            // cursor waits for a later category.
            TCat* cat = db.Items(loaded);
            if (cat && cat->Data() == c)
                ++loaded;
            else
                cat = nullptr;
            dom.categories.push_back(makeCategory(c, cat, labels));
            Keys k;
            k.category = searchFold(dom.categories.back().name);
            if (cat)
                for (const TUnit* u : cat->Units.items())
                    k.units.push_back(
                        {searchFold(u->Name()), searchFold(u->Symbol()), u->Symbol()});
            keys.push_back(std::move(k));
        }
        fDomains.push_back(std::move(dom));
        fKeys.push_back(std::move(keys));
    }
    if (beyond > 0)
        fButtons.push_back({DomainButton::More, "More...",
                            std::to_string(beyond) + " more domains, listed in the tree below",
                            ""});
}

const TreeCategory* CategoryTreeModel::category(int domain, int category) const {
    if (domain < 0 || domain >= static_cast<int>(fDomains.size())) return nullptr;
    const auto& cats = fDomains[static_cast<size_t>(domain)].categories;
    if (category < 0 || category >= static_cast<int>(cats.size())) return nullptr;
    return &cats[static_cast<size_t>(category)];
}

std::vector<bool> CategoryTreeModel::expandedAfter(const std::string& buttonKey) const {
    std::vector<bool> out;
    for (const TreeDomain& d : fDomains)
        out.push_back(buttonKey == kExpandAll || sameText(d.name, buttonKey));
    return out;
}

TreeMatch CategoryTreeModel::find(const TCat* cat) const {
    if (!cat) return {};
    for (size_t d = 0; d < fDomains.size(); ++d)
        for (size_t c = 0; c < fDomains[d].categories.size(); ++c)
            if (fDomains[d].categories[c].cat == cat)
                return {static_cast<int>(d), static_cast<int>(c), -1};
    return {};
}

TreeMatch CategoryTreeModel::firstCategory() const {
    if (fDomains.empty() || fDomains[0].categories.empty()) return {};
    return {0, 0, -1};
}

namespace {
bool wordChar(char c) {
    // Every byte of a multi-byte UTF-8 character counts as a word character, so a match right
    // after an accented letter sits inside a word.
    return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c));
}

/// How well `key` holds `q`: 1 as a word or a word's start, 2 anywhere, 3 not at all.
int holds(const std::string& key, const std::string& q) {
    int best = 3;
    // The search goes on past a hit inside a word: in "kilometre metre" the query "met" first hits
    // at 4 after 'o' (best 2), then at 10 after a space, which returns 1.
    for (size_t at = key.find(q); at != std::string::npos; at = key.find(q, at + 1)) {
        if (at == 0 || !wordChar(key[at - 1])) return 1;
        best = 2;
    }
    return best;
}

/// Lower case for ASCII and the Latin-1 capitals, accents kept: "Å" meets "å", not "a".
std::string lowerKeepingAccents(std::string s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z') s[i] = static_cast<char>(c + 32);
        // 0xC3 leads the two-byte UTF-8 forms of the Latin-1 capitals; adding 0x20 to the second
        // byte gives the small letter, 0x97 is skipped as it is no letter, and ++i steps over the
        // byte just handled.
        if (c == 0xC3 && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) s[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return s;
}

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

std::vector<TreeMatch> CategoryTreeModel::search(std::string_view text,
                                                 std::string_view typedForm) const {
    const std::string raw = trim(text), typed = trim(typedForm);
    const std::string q = searchFold(raw);
    // A letter folded out of something else (Å to a) would match nearly everything.
    const bool exactOnly = codePoints(q) <= 1 && q != raw;
    // A single character that folds to itself, such as "m", may match only whole words or the
    // starts of words, never the middle of a name.
    const bool wordsOnly = codePoints(q) <= 1;
    std::vector<std::pair<int, TreeMatch>> ranked;
    for (size_t d = 0; d < fKeys.size(); ++d)
        for (size_t c = 0; c < fKeys[d].size(); ++c) {
            const Keys& k = fKeys[d][c];
            TreeMatch m{static_cast<int>(d), static_cast<int>(c), -1};
            // Rank 0 is an exact symbol, 1 a word or a word's start, 2 a part of a word, 3 no
            // match; a blank query ranks every category 1, so all of them are returned.
            int rank = q.empty() ? 1 : exactOnly || wordsOnly ? 3 : holds(k.category, q);
            if (!exactOnly && wordsOnly && holds(k.category, q) == 1) rank = 1;
            // The loop ends once a unit reaches rank 0, since nothing beats it; m.unit keeps the
            // first unit that gave the best rank, and stays -1 when the category name already
            // ranked at least as well.
            for (size_t u = 0; !q.empty() && u < k.units.size() && rank > 0; ++u) {
                const UnitKeys& uk = k.units[u];
                int r = 3;
                if (uk.exact == raw || (!typed.empty() && uk.exact == typed))
                    r = 0;
                else if (exactOnly && lowerKeepingAccents(uk.exact) == lowerKeepingAccents(raw))
                    r = 0;
                else if (exactOnly)
                    continue;
                else if (uk.symbol == q)
                    r = 1;
                else if (!wordsOnly)
                    r = std::min(holds(uk.name, q), uk.symbol.find(q) == std::string::npos ? 3 : 2);
                else if (holds(uk.name, q) == 1)
                    r = 1;
                if (r < rank) {
                    rank = r;
                    m.unit = static_cast<int>(u);
                }
            }
            if (rank < 3) ranked.push_back({rank, m});
        }
    // Mere parts of words count only when nothing better was found.
    const bool better =
        std::any_of(ranked.begin(), ranked.end(), [](const auto& r) { return r.first < 2; });
    // stable_sort keeps tree order among equal ranks; with "met" matching one category's symbol
    // (1) and the inside of another's name (2), only the first is returned, because rank-2 entries
    // are dropped below.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TreeMatch> out;
    for (const auto& [rank, m] : ranked)
        if (!better || rank < 2) out.push_back(m);
    return out;
}

} // namespace tarnel
