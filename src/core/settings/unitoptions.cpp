/*
 * Reads, decodes and writes the converter's settings held in OptList, the name=value list that
 * TfmUnitOptions gets from TfmOptGeneral. Init loads the settings file, and only a stand-alone
 * session does so. Opts turns the list into a TUOpts on each call, Vis2List rebuilds the list from
 * the dialog's controls, and List2Vis fills the controls back from it. A file that fails to load
 * sets fUnreadable: List2Vis then no longer reloads it, and the next save first moves it aside to
 * .bak. UnitFiles supplies the .unt names the dialog offers.
 */
#include "core/settings/unitoptions.h"

#include "core/platform/dirmap.h"

#include "core/text/strutil.h"
#include "core/text/textfile.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>

namespace tarnel {

namespace {
bool readBool(const NameValueList& l, const char* key, bool def) {
    // An absent or non-integer value gives def. Only the integer 1 counts as true, so "2" reads as
    // false.
    return parseIntOr(l.valueOr(key, ""), def ? 1 : 0) == 1;
}
std::string flag(bool b) {
    return b ? "1" : "0";
}

// A unit file name that would reach outside the unit-converter folder counts as missing.
// Without a "/" only "." and ".." leave it; "a..b.unt" is an ordinary name.
bool safeFileName(const std::string& name) {
    return name.find('/') == std::string::npos && name != "." && name != "..";
}
} // namespace

TfmUnitOptions::TfmUnitOptions(std::string unitConverterDir, bool standalone)
    : fDir(std::move(unitConverterDir)), fStandalone(standalone) {}

Result<> TfmUnitOptions::Init() {
    if (!fStandalone) return {};
    if (!fileExists(Filename())) return {}; // a first start: the defaults apply
    try {
        // loadFromFile may throw. The catch then empties the list, so Opts gives every default.
        OptList.loadFromFile(Filename());
    } catch (const std::exception& e) {
        // Keep the damaged file: it is set aside before the first save replaces it.
        OptList.clear();
        // The flag keeps List2Vis from reloading the damaged file and makes save rename it before
        // overwriting.
        fUnreadable = true;
        return Result<>::failure(std::string(e.what()) + "\n Set to default.");
    }
    return {};
}

void TfmUnitOptions::save() {
    // The rename happens once per damaged file. Clearing the flag lets later saves overwrite
    // normally.
    if (fUnreadable && fileExists(Filename())) {
        ::rename(Filename().c_str(), (Filename() + ".bak").c_str());
        fUnreadable = false;
    }
    OptList.saveToFile(Filename());
}

Result<TUOpts> TfmUnitOptions::Opts() {
    TUOpts o;
    std::string missing;
    const std::string name = OptList.valueOr("UnitFile");
    // The name is trimmed only for this test, so a value of blanks means default.unt.
    if (trim(name).empty()) {
        o.UnitFile = dataFileIn(fDir, fShared, "default.unt");
    } else {
        // A name with a slash, or "." or "..", is not searched for. fDir + name then serves only
        // the message below and is replaced.
        o.UnitFile = safeFileName(name) ? dataFileIn(fDir, fShared, name) : fDir + name;
        if (!safeFileName(name) || !fileExists(o.UnitFile)) {
            missing = "Unit file " + fDir + name + " does not exist.\n Set to default.";
            o.UnitFile = dataFileIn(fDir, fShared, "default.unt");
            // Writing default.unt back means a later call no longer refuses the same name, as long
            // as default.unt is found.
            OptList.setValue("UnitFile", "default.unt");
        }
    }
    o.Prec = parseIntOr(OptList.valueOr("Prec"), 7);
    o.CopyBoth = readBool(OptList, "CopyBoth", false);
    o.MinimOnTray = readBool(OptList, "MinimOnTray", false);
    o.MonthlyCheck = readBool(OptList, "MonthlyCheck", false);
    o.PromptB4Delete = readBool(OptList, "PromptB4Delete", false);
    o.SwapSrcTrg = readBool(OptList, "SwapSrcTrg", false);
    o.MultiTabMode = readBool(OptList, "MultiTabMode", false);
    o.SearchEngine = parseIntOr(OptList.valueOr("SearchEngine"), 3);
    o.CustomSearchEngine = OptList.valueOr("CustomSearchEngine");
    // The failure still carries o, so the caller goes on with the fallback unit file and the
    // decoded values.
    if (!missing.empty()) return Result<TUOpts>::failure(missing, o);
    return o;
}

void TfmUnitOptions::Vis2List(const OptionControls& c) {
    OptList.clear();
    OptList.add("UnitFile=" + c.unitFile);
    // A session that is not stand-alone leaves out these four keys, so Opts returns their defaults
    // there.
    if (fStandalone) {
        OptList.add("Prec=" + std::to_string(c.prec));
        OptList.add("CopyBoth=" + flag(c.copyBoth));
        OptList.add("MinimOnTray=" + flag(c.minimOnTray));
        OptList.add("MonthlyCheck=" + flag(c.monthlyCheck));
    }
    OptList.add("PromptB4Delete=" + flag(c.promptB4Delete));
    OptList.add("SwapSrcTrg=" + flag(c.swapSrcTrg));
    // modePage is written as a number. readBool takes 1 as true, so a multi-tab choice reads back
    // as MultiTabMode.
    OptList.add("MultiTabMode=" + std::to_string(c.modePage));
    OptList.add("SearchEngine=" + std::to_string(c.searchEngine));
    OptList.add("CustomSearchEngine=" + c.customSearchEngine);
    if (fStandalone) save();
}

Result<bool> TfmUnitOptions::List2Vis(OptionControls& c) {
    // Reloading shows what is saved. A damaged file is not reloaded, so the defaults in memory
    // stay.
    if (fStandalone && !fUnreadable && fileExists(Filename())) OptList.loadFromFile(Filename());
    if (OptList.empty()) return false;
    c.unitFiles = UnitFiles();
    const Result<TUOpts> read = Opts();
    const TUOpts& o = read.value();
    // With no slash, rfind gives npos and npos + 1 is 0, keeping the whole name. For example,
    // "/d/uc/metric.unt" gives "metric.unt".
    const std::string chosen = o.UnitFile.substr(o.UnitFile.rfind('/') + 1);
    c.unitFile.clear();
    // The selection stays empty when the chosen file is not among the listed names.
    for (const auto& f : c.unitFiles)
        if (f == chosen) c.unitFile = f;
    c.prec = o.Prec;
    c.copyBoth = o.CopyBoth;
    c.minimOnTray = o.MinimOnTray;
    c.monthlyCheck = o.MonthlyCheck;
    c.promptB4Delete = o.PromptB4Delete;
    c.swapSrcTrg = o.SwapSrcTrg;
    c.modePage = o.MultiTabMode ? 1 : 0;
    c.searchEngine = o.SearchEngine;
    c.customSearchEngine = o.CustomSearchEngine;
    // The controls are filled even on refusal, so the value is true alongside the message.
    if (!read.ok()) return Result<bool>::failure(read.message(), true);
    return true;
}

namespace {
void addUnitFiles(const std::string& dir, std::vector<std::string>& out) {
    if (dir.empty()) return;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    // dir + n assumes dir ends with "/". size > 4 excludes a bare ".unt", fileExists skips
    // directories, and the find skips names already listed.
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n.size() > 4 && sameText(n.substr(n.size() - 4), ".unt") && fileExists(dir + n) &&
            std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    }
    ::closedir(d);
}
} // namespace

std::vector<std::string> TfmUnitOptions::UnitFiles() const {
    std::vector<std::string> out;
    addUnitFiles(fDir, out);
    // Names found in fDir come first, so a shared file of the same name is not listed twice.
    if (fShared != fDir) addUnitFiles(fShared, out);
    return out;
}

} // namespace tarnel
