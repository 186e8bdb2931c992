#include "core/session/convertersession.h"

#include "core/notation/spellings.h"
#include "core/text/em.h"
#include "core/text/textfile.h"
#include "core/unitdata/unitsreader.h"

namespace tarnel {

namespace {
std::string folderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}
} // namespace

ConverterSession::ConverterSession(IMessages& messages, const TDirMap& dirs, bool standalone)
    : fMessages(messages), fDirs(dirs),
      fAbbrev(shown(messages, AbbrevList::fromFile(dirs.DataFile("abrv.lst")))),
      fOptions(dirs.UnitConverter(), standalone) {
    fOptions.setSharedDir(dirs.Share());
    fSource.ValFix = true;
}

ConverterSession::ConverterSession(IMessages& messages, const std::string& unitFile)
    : fMessages(messages), fFile(unitFile), fOptions(folderOf(unitFile), false) {
    fSource.ValFix = true;
}

std::string ConverterSession::UnitFile() {
    if (!fDirs) return fFile;
    return shown(fMessages, fOptions.Opts()).UnitFile;
}

bool ConverterSession::load() {
    shown(fMessages, fOptions.Init());
    // Options are decoded once here: a missing unit file warns once.
    const TUOpts o = fDirs ? shown(fMessages, fOptions.Opts()) : TUOpts{};
    if (!fPrecFixed) setPrecOf(fDirs ? o.Prec : 10);
    const std::string file = fDirs ? o.UnitFile : fFile;
    if (!fileExists(file)) {
        fMessages.info("No unit file. " + file);
        return false;
    }
    // A file that cannot be used (too large, not what its mark says) ends the load as a
    // missing one does: said once, and nothing half-initialised behind it.
    std::string text;
    try {
        text = loadUnitsFileText(file);
    } catch (const std::exception& e) {
        fMessages.info(e.what());
        return false;
    }
    loadText(file, std::move(text));
    return fLoaded;
}

void ConverterSession::setUnitFile(const std::string& path) {
    std::string text = loadUnitsFileText(path);
    if (text.empty()) throw EM("Wrong filename - " + path);
    loadText(path, std::move(text));
    for (const auto& callback : fOnReload)
        callback();
}

void ConverterSession::loadText(const std::string& file, std::string text) {
    shown(fMessages, fSource.LoadFromString(std::move(text)));
    fLoaded = !fSource.Data().isNull();
    // One parse serves both engines.
    if (fTarget) fTarget->LoadFromDocument(fSource.Document());
    if (fServiceEngine) fServiceEngine->LoadFromDocument(fSource.Document());
    // The user's own spellings when the data root has them, else those beside the file.
    const std::string own = fDirs ? fDirs->UnitConverter() + "spellings.lst" : std::string();
    // Optional: one that cannot be read is reported and the program goes on without it.
    try {
        fSpellings = loadSpellings(fileExists(own) ? own : spellingsFileFor(file));
    } catch (const std::exception& e) {
        fSpellings = {};
        fMessages.info(e.what());
    }
}

void ConverterSession::setPrec(int p) {
    fPrecFixed = true;
    setPrecOf(p);
}

void ConverterSession::applyOptions() {
    if (!fPrecFixed) setPrecOf(fDirs ? shown(fMessages, fOptions.Opts()).Prec : 10);
}

void ConverterSession::setPrecOf(int p) {
    fPrec = p;
    fSource.setPrec(p);
    if (fTarget) fTarget->setPrec(p);
    if (fServiceEngine) fServiceEngine->setPrec(p);
}

std::unique_ptr<TConvert> ConverterSession::engineOverDocument() {
    auto e = std::make_unique<TConvert>(fParser);
    e->setPrec(fPrec);
    if (fSource.Document()) e->LoadFromDocument(fSource.Document());
    return e;
}

TConvert& ConverterSession::oConvert() {
    if (!fTarget) fTarget = engineOverDocument();
    return *fTarget;
}

ConversionService& ConverterSession::conversion() {
    if (!fConverter) {
        fServiceEngine = engineOverDocument();
        fConverter = std::make_unique<ConversionService>(*fServiceEngine);
        fConverter->setSpellings(&fSpellings);
    }
    return *fConverter;
}

} // namespace tarnel
