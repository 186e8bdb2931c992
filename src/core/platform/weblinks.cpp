/*
 * Checks every address before it goes to the desktop. isOpenableLink accepts only three schemes in
 * a checked shape. OpenLink trims the address and checks it before calling the opener.
 * searchWebUrl builds a search address, and SearchWeb sends it through OpenLink as well, so a
 * custom search address with any other scheme is refused too.
 */
#include "core/platform/weblinks.h"

#include "core/text/strutil.h"

namespace tarnel {

namespace {
/// The scheme before the first ":", lower case; "" when the text does not start with one.
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    // A leading ":" or none at all means no scheme.
    if (colon == std::string::npos || colon == 0) return "";
    std::string s;
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // The first character must be a letter; after it, digits, "+", "-" and "." are also
        // allowed. "HTTP:" gives "http", and "a b:" gives "".
        if (!alpha && !(i > 0 && other)) return "";
        s.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return s;
}

/// Blanks and brackets become "+", then each run of "+" becomes one.
std::string searchText(const std::string& text) {
    std::string out;
    // "a (b)" becomes "a+b+": the "(" after the blank is dropped as a second "+".
    for (const char c : trim(text)) {
        const char r = (c == ' ' || c == '(' || c == ')') ? '+' : c;
        if (r == '+' && !out.empty() && out.back() == '+') continue;
        out.push_back(r);
    }
    return out;
}
} // namespace

bool isOpenableLink(const std::string& url) {
    // Control characters such as newline and tab refuse the address before its scheme is read.
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) return false;
    const std::string rest = url.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https")
        return rest.size() > 2 && rest.compare(0, 2, "//") == 0 && rest[2] != '/';
    // A mailto address needs a recipient that is not blank.
    if (scheme == "mailto") return !trim(rest).empty();
    return false;
}

Result<> OpenLink(ILinkOpener& opener, const std::string& url) {
    const std::string link = trim(url);
    if (!isOpenableLink(link))
        return Result<>::failure("This link is not a web or mail address and is not opened:\n" +
                                 link);
    opener.openUrl(link);
    return {};
}

std::string searchWebUrl(const std::string& category, const std::string& unit, int searchEngine,
                         const std::string& customSearchEngine, const std::string& webSite) {
    const std::string cat = searchText(category);
    const std::string u = searchText(unit);
    if (cat.empty() && u.empty()) return "";
    const bool withUnit = !unit.empty();
    if (searchEngine != 0) {
        // An engine index other than 0 searches the program's site: category "Length", unit "ft"
        // and engine 2 give webSite + "/cgi-bin/ask4unit.cgi?cat=Length&unit=ft&search_eng=2".
        std::string url = webSite + "/cgi-bin/ask4unit.cgi?cat=" + cat;
        if (withUnit) url += "&unit=" + u;
        return url + "&search_eng=" + std::to_string(searchEngine);
    }
    // The options show the custom address after a fixed "http://".
    std::string custom = trim(customSearchEngine);
    if (custom.find("://") == std::string::npos && schemeOf(custom) != "mailto")
        custom = "http://" + custom;
    // The custom address gets one term only: the unit when one is given, else the category.
    return custom + (withUnit ? u : cat);
}

Result<> SearchWeb(ILinkOpener& opener, const std::string& category, const std::string& unit,
                   int searchEngine, const std::string& customSearchEngine,
                   const std::string& webSite) {
    const std::string url = searchWebUrl(category, unit, searchEngine, customSearchEngine, webSite);
    // Two blank texts open nothing and count as success.
    if (url.empty()) return {};
    return OpenLink(opener, url);
}

} // namespace tarnel
