/*
 * Keeps the program-information record for the about box and runs the update check. Built-in
 * defaults in DftInfo are overlaid by items from a local XML document that LoadLocalInfo reads and
 * GetInfoItems consults first. Checking4Updates decides whether a fetch is needed, and a check
 * that arrives while a fetch runs joins it through fWaiting. When the fetcher answers,
 * applyFetched validates the remote document, rewrites the local copy and moves its date forward.
 * finish then gives one outcome to every waiting callback, and fAlive lets an answer that arrives
 * after destruction be dropped.
 */
#include "core/appinfo/aboutinfo.h"

#include "core/appinfo/buildinfo.h"
#include "core/text/codec.h"
#include "core/text/em.h"
#include "core/text/namevaluelist.h"
#include "core/text/printable.h"
#include "core/text/strutil.h"
#include "core/text/textfile.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace tarnel {

namespace {
// Cap on the local file's size handed to readFileBytes: 1u << 20 is 1048576 bytes.
constexpr size_t kLocalFileCap = 1u << 20;
// Only a local document whose text contains this start tag becomes the record; a well-formed
// document without it stays parsed but unused.
constexpr const char* kRootTag = "<XML_DIZ_INFO>";
// The document is four levels deep; a reader that took any depth would let a hostile
// server choose how much work later steps do.
constexpr int kMaxDepth = 32;

/// Items that the local document may override, with their element path.
struct Item {
    const char* key;
    const char* group;
    const char* sub; // nullptr: directly under the group
};
// Entry 1 is Program_Version, which LoadLocalInfo picks by position, so the order here matters.
constexpr Item kDocumentItems[] = {
    {"Program_Name", "Program_Info", nullptr},
    {"Program_Version", "Program_Info", nullptr},
    {"Program_Release_Date", "Program_Info", nullptr},
    {"Program_Type", "Program_Info", nullptr},
    {"Program_Release_Status", "Program_Info", nullptr},
    {"Program_Change_Info", "Program_Info", nullptr},
    {"Application_Info_URL", "Web_Info", "Application_URLs"},
    {"Application_Order_URL", "Web_Info", "Application_URLs"},
    {"Application_Screenshot_URL", "Web_Info", "Application_URLs"},
    {"Application_Change_URL", "Web_Info", "Application_URLs"},
    {"Primary_Download_URL", "Web_Info", "Download_URLs"},
};

// Follows group, optional sub and key. In pugixml a missing step gives an empty node whose text
// reads as "", so absent items fall back to the defaults.
pugi::xml_node itemNode(pugi::xml_node root, const Item& item) {
    pugi::xml_node n = root.child(item.group);
    if (item.sub) n = n.child(item.sub);
    return n.child(item.key);
}

// Checks only lead bytes and continuation bytes: 0xxxxxxx starts one byte, 110xxxxx two, 1110xxxx
// three and 11110xxx four. A lone 0xE9 at the end needs three bytes, runs past the end and fails,
// while 0xC3 0xA9 passes.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

/// The document's bytes, fetched or local: a byte-order mark decides, else UTF-8 when it
/// reads as such, else Windows-1252 (local copies of earlier versions were written so).
std::string decodeDocument(const std::string& bytes) {
    // Any of the three marks sends the bytes to decodeText, even bytes that would also read as
    // UTF-8.
    const bool bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0 || bytes.rfind("\xFF\xFE", 0) == 0 ||
                     bytes.rfind("\xFE\xFF", 0) == 0;
    if (!bom && validUtf8(bytes)) return bytes;
    return decodeText(bytes);
}

/// Nesting depth of the element tree, walked without recursion.
int depthOf(const pugi::xml_document& doc) {
    // Walks depth first: it descends to the first child, else climbs until a node has a next
    // sibling. Text nodes count as a level, so <a><b>x</b></a> gives 3, and an empty document
    // gives 0.
    pugi::xml_node n = doc.first_child();
    int depth = 1, deepest = n ? 1 : 0;
    while (n) {
        if (n.first_child()) {
            n = n.first_child();
            deepest = std::max(deepest, ++depth);
            continue;
        }
        // Climbing past the top element reaches the document node, whose parent is empty, and that
        // ends the walk.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n) n = n.next_sibling();
    }
    return deepest;
}

/// Parses UTF-8 text; throws EM with the parser's description, line and column, or
/// when the elements nest deeper than any program-information document does.
void parseDocument(pugi::xml_document& doc, const std::string& text) {
    const pugi::xml_parse_result r =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (r) {
        if (depthOf(doc) <= kMaxDepth) return;
        // A tree that is too deep is discarded before the throw, so the caller's document is left
        // empty.
        doc.reset();
        throw EM("The program information document nests its elements more than " +
                 std::to_string(kMaxDepth) + " levels deep.");
    }
    size_t line = 1, col = 1;
    for (size_t i = 0; i < static_cast<size_t>(r.offset) && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++col;
        }
    }
    throw EM(std::string("XML parse error: ") + r.description() +
             "\nLine: " + std::to_string(line) + ", column: " + std::to_string(col));
}
} // namespace

int readVersion(const std::string& text) {
    const auto v = parseInt(trim(text));
    if (!v) throw EM("'" + printable(text) + "' is not a valid integer value");
    return *v;
}

std::string versionLabel(const TCEVersionInfo& v) {
    return "ver. " + v.MajorVersion + "." + v.MinorVersion + "." + v.Release + "." + v.Build;
}

AboutConfig AboutConfig::fromBuild() {
    AboutConfig c;
    c.webSite = kWebSite;
    const char* env = std::getenv("TARNELUC_UPDATE_URL");
    // A set but empty TARNELUC_UPDATE_URL keeps the build's address.
    c.updateUrl = env && *env ? env : kUpdateUrl;
    return c;
}

AboutInfo::AboutInfo(AboutConfig config, IDocumentFetcher& fetcher, IMessages& messages)
    : fConfig(std::move(config)), fFetcher(fetcher), fMessages(messages) {
    // A config without a clock gets localToday, so later calls to fConfig.today need no check.
    if (!fConfig.today) fConfig.today = localToday;
    fillDefaults();
    WebConnect1.Active = true;
    WebConnect1.Prompt = false;
    WebConnect1.setConnect(true);
}

// The fetch callback holds only a weak_ptr to this flag. Once fAlive is released, that pointer
// expires and a late answer returns without touching the destroyed object.
AboutInfo::~AboutInfo() {
    *fAlive = false;
}

// GetInfoItems reads these through NameValueList when the document has no text for a key. Keys
// missing from kDocumentItems, such as Application_XML_File_URL, always come from here.
void AboutInfo::fillDefaults() {
    const std::string& site = fConfig.webSite;
    DftInfo = {
        "Company_WebSite_URL=" + site + "/?pg=converter/",
        "Contact_Email=" + site + "/survey/comment.html?sj=TarnelUC",
        "Program_Name=Tarnel Unit Converter",
        "Program_Version=360",
        "Program_Release_Date=12-04-2017",
        "Program_Type=Freeware",
        "Program_Release_Status=Minor Update",
        "Program_Change_Info=integrated mode, unit data editor, log, etc.",
        "Application_Info_URL=" + site + "/?pg=converter/",
        "Application_Order_URL=",
        "Application_Screenshot_URL=" + site + "/converter/about/IntegMode.jpg",
        "Application_Change_URL=" + site + "/?pg=converter/down/",
        "Primary_Download_URL=" + site + "/?pg=converter/down/",
        "Application_XML_File_URL=" + fConfig.updateUrl,
    };
}

void AboutInfo::LoadLocalInfo(const std::string& fn) {
    // Everything from an earlier load is cleared first, so a missing or damaged file leaves only
    // the defaults in effect.
    fDIZinfo = pugi::xml_node();
    XMLDocLocal.reset();
    Warning.clear();
    ChangeURL.clear();
    fLocalFile = fn;
    fLocalDamaged = false;
    // A missing file does not count as damage: fLocalDamaged stays false.
    if (!fileExists(fn)) return;
    try {
        const std::string text = decodeDocument(readFileBytes(fn, kLocalFileCap));
        parseDocument(XMLDocLocal, text);
        if (text.find(kRootTag) == std::string::npos) return;
        const pugi::xml_node root = XMLDocLocal.document_element();
        const pugi::xml_node version = itemNode(root, kDocumentItems[1]);
        // The version is only validated here: a non-integer throws into the catch and marks the
        // whole file damaged.
        if (version) readVersion(version.text().get());
        // Set last, so fDIZinfo is non-empty only for a document that passed every check.
        fDIZinfo = root;
    } catch (const std::exception& e) {
        // A damaged copy must not stop the program: the defaults apply and the next
        // check replaces it.
        XMLDocLocal.reset();
        fLocalDamaged = true;
        fMessages.info("The program information file " + printable(fn) +
                       " is damaged and is ignored.\n" + e.what());
    }
}

std::string AboutInfo::GetInfoItems(const std::string& SIdx) const {
    if (SIdx.empty()) return "";
    std::string result;
    if (fDIZinfo) {
        for (const Item& item : kDocumentItems) {
            if (SIdx != item.key) continue;
            result = itemNode(fDIZinfo, item).text().get();
            // A document version is returned as the number readVersion reads, not as its raw text.
            if (SIdx == "Program_Version" && !trim(result).empty())
                result = std::to_string(readVersion(result));
            break;
        }
    }
    // Blank or whitespace-only text counts as absent, so the default applies.
    if (trim(result).empty()) result = NameValueList(DftInfo).valueOr(SIdx);
    return result;
}

bool AboutInfo::localFileUsable() const {
    // fileExists is asked on every call, so a copy deleted after loading counts as unusable.
    return !fLocalFile.empty() && fileExists(fLocalFile) && !fLocalDamaged;
}

bool AboutInfo::InternetConnection() {
    WebConnect1.setConnect(true);
    if (fConfig.connected) return fConfig.connected();
    return WebConnect1.Connected() && WebConnect1.Connected();
}

void AboutInfo::Checking4Updates(bool Force, std::function<void(const UpdateOutcome&)> done) {
    UpdateOutcome outcome;
    // The local copy already names a newer version than this build, so no fetch is needed. With
    // the document at 361 and InternalVersion at 360, newer is set at once.
    if (parseIntOr(trim(GetInfoItems("Program_Version")), 0) > InternalVersion) {
        Warning = "New application update is available.";
        ChangeURL = GetInfoItems("Application_Change_URL");
        outcome.newer = true;
        done(outcome);
        return;
    }
    // A forced check skips both the consent test and the date test below.
    if (!Force && !checkAllowed()) {
        outcome.off = true;
        done(outcome);
        return;
    }
    // The file's date is the next check's due date. If applyFetched dated it the 15th, checks
    // through the 15th return at once and the 16th fetches, because only a date before today lets
    // the check go on.
    if (!Force && localFileUsable()) {
        const auto date = fileDate(fLocalFile);
        if (date && !(*date < fConfig.today())) {
            done(outcome);
            return;
        }
    }
    if (!fWaiting.empty()) { // a fetch is under way: its answer serves this check too
        fWaiting.push_back(std::move(done));
        return;
    }
    const std::string url = GetInfoItems("Application_XML_File_URL");
    // An empty address means there is no server to ask; the check ends with an empty outcome.
    if (url.empty()) {
        done(outcome);
        return;
    }
    if (!InternetConnection()) {
        // Only a forced check reports the missing connection; an automatic one ends silently.
        if (Force) {
            fMessages.info("Cannot establish communication with Tarnel site.");
            outcome.error = "No connection to the internet.";
        }
        done(outcome);
        return;
    }
    // Registered before the fetch starts, so a check arriving meanwhile finds fWaiting non-empty
    // and joins this fetch.
    fWaiting.push_back(std::move(done));
    if (fConfig.busy) fConfig.busy(true);
    std::weak_ptr<bool> alive = fAlive;
    fFetcher.fetch(url, [this, alive](const FetchResult& r) {
        if (alive.expired()) return;
        UpdateOutcome o;
        if (!r.error.empty()) {
            o.error = "The update server could not be reached.\n" + r.error;
        } else {
            try {
                o.newer = applyFetched(r.body);
            } catch (const std::exception& e) {
                // A web page or a broken document instead of the program information:
                // say so first, the parser's detail after.
                o.error =
                    "The update server sent no program information.\n" + std::string(e.what());
            }
        }
        // Every answer, error or not, goes through finish, which clears the busy state and runs
        // each waiting callback once.
        finish(o);
    });
}

// The remote document must parse, have the XML_DIZ_INFO root and an integer Program_Version.
// Otherwise EM reaches the fetch callback as an error before anything is written.
bool AboutInfo::applyFetched(const std::string& body) {
    pugi::xml_document remote;
    parseDocument(remote, decodeDocument(body));
    if (!remote.child("XML_DIZ_INFO"))
        throw EM("The answer is not a program information document.");
    const pugi::xml_node version =
        remote.child("XML_DIZ_INFO").child("Program_Info").child("Program_Version");
    const bool newer = readVersion(version.text().get()) > InternalVersion;
    // Without a local file name only the comparison is made; nothing is written or dated.
    if (fLocalFile.empty()) return newer;
    // Taken before the reload below, because LoadLocalInfo resets fLocalDamaged.
    const bool wasDamaged = fLocalDamaged;
    // The bytes as they came (they passed the fetch's size cap): a copy re-serialised
    // from the tree could grow far beyond them.
    if (newer || !localFileUsable()) writeFileAtomic(fLocalFile, body);
    // A newer version changes the items, and a damaged copy was just replaced by the written
    // bytes, so either case reloads.
    if (newer || wasDamaged) LoadLocalInfo(fLocalFile);
    // Set after LoadLocalInfo, which clears Warning and ChangeURL.
    if (newer) {
        Warning = "New program update is available.";
        ChangeURL = GetInfoItems("Application_Change_URL");
    }
    // Reached only after a successful fetch; a failed one leaves the date as it was.
    setFileDate(fLocalFile, fConfig.today().plusDays(14));
    return newer;
}

void AboutInfo::finish(const UpdateOutcome& outcome) {
    if (fConfig.busy) fConfig.busy(false);
    // Moved out before the calls, so a callback that starts a new check finds fWaiting empty and
    // begins its own fetch. clear makes the moved-from vector surely empty.
    auto waiting = std::move(fWaiting);
    fWaiting.clear();
    for (auto& done : waiting)
        done(outcome);
}

} // namespace tarnel
