// TarnelUC: the stand-alone converter. Start-up order: the directory map (the per-user
// data root made on the first start), the session (evaluator, abbreviations, options),
// the early tray flag, the number format, the single-instance test, then the main
// window, which loads the unit data.

#include "app/startcheck.h"
#include "app/tarnelapplication.h"
#include "core/appinfo/buildinfo.h"
#include "core/platform/dirmap.h"
#include "core/platform/standalone.h"
#include "core/platform/userroot.h"
#include "core/session/convertersession.h"
#include "core/text/namevaluelist.h"
#include "core/text/textfile.h"
#include "gui/shell/singleinstance.h"
#include "gui/shell/tfrmunitsconvert.h"
#include "gui/widgets/messageboxes.h"

#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

using namespace tarnel;

namespace {
/// The tray flag is read from the settings file before anything else: the raw value must
/// be exactly "1".
bool earlyTrayFlag(const std::string& iniPath) {
    if (!fileExists(iniPath)) return false;
    try {
        NameValueList list;
        list.loadFromFile(iniPath);
        return list.value("MinimOnTray").value_or("") == "1";
    } catch (const std::exception&) {
        return false; // the settings file's own reading reports the damage
    }
}

const char* kUsage =
    "usage: TarnelUC [-vld]\n"
    "       TarnelUC --help | --version\n"
    "\n"
    "Tarnel Unit Converter, a desktop unit converter. -vld (any case) also validates the\n"
    "unit data file at start. Settings, history and your own unit files live in\n"
    "$XDG_DATA_HOME/Tarnel Calculator/UnitConverter/ (made on the first start), unless a\n"
    "location.dir beside the program names another data folder.\n";

// Up to 64 px: every size goes to the window system with each window (a 256 px one alone
// is 256 KB), and launchers take the large sizes from the installed icon theme.
QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QString(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}
} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("TarnelUC %s\n", kProgramVersion);
            return 0;
        }
    }
    TarnelApplication app(argc, argv);
    // Before any window: the window class and the desktop entry group the window with
    // its launcher.
    QApplication::setApplicationName("TarnelUC");
    QGuiApplication::setDesktopFileName(kDesktopId);
    QApplication::setWindowIcon(applicationIcon());
    MessageBoxes boxes;
    StartCheckMessages startCheck;
    const bool checking = StartCheckMessages::requested();
    IMessages& messages = checking ? static_cast<IMessages&>(startCheck) : boxes;
    app.setMessages(&messages);
    const bool standalone = IsStandalone(QCoreApplication::applicationFilePath().toStdString());

    std::optional<TDirMap> dirs;
    try {
        dirs.emplace(TDirMap::forThisProcess(kProductName, messages));
        if (dirs->UserRootMissing) {
            // The first start of an installed program: make the user's data folder.
            SetupUserRoot(dirs->Root(), dirs->Share());
            dirs.emplace(TDirMap::forThisProcess(kProductName, messages));
        }
    } catch (const std::exception& e) {
        messages.info(e.what());
        return 1;
    }
    ConverterSession session(messages, *dirs, standalone);
    const bool minimOnTray = standalone && earlyTrayFlag(dirs->UnitConverter() + "TarnelUC.ini");
    // Numbers in the core never follow the locale; Qt's own number texts follow C too.
    QLocale::setDefault(QLocale::c());

    SingleInstance instance(QString::fromStdString(dirs->Root()));
    if (!instance.acquire()) {
        if (instance.wakeFirst()) return 0;
        // Nobody to bring to the front: a silent exit would look like a start that failed.
        messages.info(instance.refusal().toStdString());
        return 1;
    }

    ShellStart start;
    start.standalone = standalone;
    start.minimOnTray = minimOnTray;
    start.params = QCoreApplication::arguments().mid(1);
    if (standalone) start.about = AboutConfig::fromBuild();
    TfrmUnitsConvert window(session, messages, start);
    if (window.startFailed()) return 1;
    QObject::connect(&instance, &SingleInstance::wakeUp, &window, &TfrmUnitsConvert::wakeUp);
    window.show();
    if (checking) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int code = app.exec();
    return checking && startCheck.count() > 0 ? 3 : code;
}
