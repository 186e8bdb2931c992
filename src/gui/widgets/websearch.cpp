/*
 * Opens a web search for a category's unit with the search engine set in the session's options;
 * the options read and the search result both go through shown with the session's messages.
 */
#include "gui/widgets/websearch.h"

#include "core/appinfo/buildinfo.h"
#include "core/platform/weblinks.h"
#include "core/session/convertersession.h"
#include "gui/adapters/desktoplinkopener.h"

namespace tarnel {

void searchWebFor(ConverterSession& session, const std::string& category, const std::string& unit,
                  ILinkOpener* opener) {
    // This desktop opener is used only when the caller passes no opener.
    DesktopLinkOpener desktop;
    const TUOpts o = shown(session.messages(), session.options().Opts());
    shown(session.messages(), SearchWeb(opener ? *opener : desktop, category, unit, o.SearchEngine,
                                        o.CustomSearchEngine, kWebSite));
}

} // namespace tarnel
