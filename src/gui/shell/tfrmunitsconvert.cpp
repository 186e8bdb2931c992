/*
 * Builds the converter's main window around one ConverterSession. The constructor checks the
 * unit-converter folder, shows the about box as a splash on a stand-alone start, builds the
 * From/To panel, the five tab pages and the integrated view, and wires them to a ShellModel that
 * makes the decisions. Init loads the session, rebuilds the completer and views, and shows the
 * stand-alone or the attached button row. SetUserMode then moves the shared panel, the Simple page
 * and the History page between the tab control and the integrated view. A host calls Execute,
 * which runs a local event loop until closeEvent quits it, and an application-wide event filter
 * routes Enter, Escape and Ctrl to the modal answer and the shell model.
 */
#include "gui/shell/tfrmunitsconvert.h"

#include "core/appinfo/buildinfo.h"
#include "core/appinfo/tceversioninfo.h"
#include "core/session/convertersession.h"
#include "core/settings/windowplacement.h"
#include "core/text/em.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "core/views/categorybrowser.h"
#include "gui/about/taboutuc.h"
#include "gui/adapters/clicklabel.h"
#include "gui/editor/tfrmprogressmsg.h"
#include "gui/editor/tfrmunitedit.h"
#include "gui/shell/helpwindow.h"
#include "gui/shell/tfrmoptcont.h"
#include "gui/views/tfmallunits.h"
#include "gui/views/tfmbase.h"
#include "gui/views/tfmintegconv.h"
#include "gui/views/tfmio.h"
#include "gui/views/tfmsimple.h"
#include "gui/views/tfmunitlog.h"
#include "gui/views/viewhint.h"
#include "gui/widgets/completionpopup.h"
#include "gui/widgets/infoicon.h"
#include "gui/widgets/sizedtabs.h"
#include "gui/widgets/viewcolours.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace tarnel {

namespace {
// Every button of both rows is made here. With auto-default off, a focused button does not become
// the default, so in the attached row only OK is the default, and the window's key filter still
// decides first what Enter does.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

// fIOModel reads the precision through a lambda that asks the session on each call, so it needs no
// rebuild when the precision changes. A missing unit-converter folder leaves the window disabled
// with nothing built. Only a stand-alone start reports this, and it sets fStartFailed so the
// program can end without a window.
TfrmUnitsConvert::TfrmUnitsConvert(ConverterSession& session, IMessages& messages,
                                   const ShellStart& start, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      fSession(session), fMessages(messages), fStart(start),
      fIOModel(session.abbreviations(), [&session] { return session.prec(); }), fHost(session) {
    setObjectName("frmUnitsConvert");
    setWindowTitle("Unit Converter");
    setMinimumSize(kMinWindowWidth, kMinWindowHeight);

    const std::string unitDir = session.dirs() ? session.dirs()->UnitConverter() : std::string();
    // The enabled state is the "folder present" flag from here on: Init, Execute and closeEvent
    // test isEnabled() before touching session data.
    setEnabled(dirExists(unitDir));
    if (!isEnabled()) {
        if (fStart.standalone) {
            fMessages.info("Fatal error: <" + unitDir +
                           "> configuration directory does not exist.");
            fStartFailed = true;
        }
        return;
    }
    // The about box doubles as the splash while the views are built and the data loads:
    // it shows before either.
    if (fStart.standalone && fStart.about) {
        // The gate is filled in on a copy, so fStart is not touched. The gate reads the
        // MonthlyCheck option each time it is asked, not the value it has now.
        AboutConfig config = *fStart.about;
        if (!config.checkAllowed)
            config.checkAllowed = [this] {
                return shown(fMessages, fSession.options().Opts()).MonthlyCheck;
            };
        fAbout = new TAboutUC(config, unitDir + "verUC.xml", fMessages, nullptr, this);
        fAbout->Execute(false);
    }
    createControls();
    wireViews();
    // The panel is initialised after wireViews, so the IO model's readers for typed text and
    // targets are already set.
    fmIO1->Init();
    if (fStart.standalone) {
        setWindowTitle(
            QString(" Tarnel Unit Converter v%1")
                .arg(QString::fromStdString(TCEVersionInfo::ofThisProgram().CompVersion())));
        // Only a stand-alone start initialises here. An attached window waits for the host's first
        // Execute, which calls Init(false).
        Init(true);
        if (fAbout) {
            fAbout->hide();
            // The update check starts only when the data loaded and the option allows it. Its
            // callback reports only a failure.
            if (!fStartFailed && shown(fMessages, fSession.options().Opts()).MonthlyCheck)
                fAbout->info().Checking4Updates(false, [this](const UpdateOutcome& o) {
                    if (!o.error.empty()) fMessages.info("The update check failed:\n" + o.error);
                });
        }
    }
}

TfrmUnitsConvert::~TfrmUnitsConvert() {
    // The panel and the views work on fIOModel and the shell's models, members that go
    // before the widgets would: closing the window moves the focus, and no widget must
    // hear of it any more.
    delete fmIO1;
    // fmIO1 is nulled before the central widget goes, so sourceBox() answers null to any late
    // focus or resize event.
    fmIO1 = nullptr;
    // takeCentralWidget hands ownership back, so the rows and views are deleted now, before the
    // members they work on are destroyed.
    delete takeCentralWidget();
}

// Builds every widget once. Which ones show is left to Init and SetUserMode. The pages are added
// in Tab order, and showTab, SetUserMode and the Alt shortcuts use a Tab value as the page index,
// so that order has to stay.
void TfrmUnitsConvert::createControls() {
    auto* central = new QWidget(this);
    fMainLayout = new QVBoxLayout(central);
    fMainLayout->setContentsMargins(0, 0, 0, 0);
    fMainLayout->setSpacing(0);
    setCentralWidget(central);

    // The root's own folder, also while the shipped data is read: a history is never
    // written among the shipped files (there is none there to read either).
    fShell = std::make_unique<ShellModel>(fSession, fIOModel, fMessages,
                                          fSession.dirs()->Root() + "UnitConverter/TarnelUC.log",
                                          &TfmUnitLog::nowText);
    ShellModel& shell = *fShell;

    fmIO1 = new TfmIO(fIOModel, central);
    // The completer is still empty here. reinitViews fills it after each load.
    fmIO1->setCompleter(fCompleter);
    fMainLayout->addWidget(fmIO1);

    pcMain = new SizedTabs(QSize(80, 30), central);
    pcMain->setObjectName("pcMain");
    pcMain->setTabPosition(QTabWidget::South);
    pcMain->setDocumentMode(true);
    fmSimple1 = new TfmSimple(shell.simple(), pcMain);
    // All Units, and Edit: the same view composing.
    auto* allUnits = new TfmAllUnits("fmAllUnits1", fSession, shell.allUnits(), pcMain);
    auto* edit = new TfmAllUnits("fmCompose1", fSession, shell.edit(), pcMain);
    fmUnitLog1 = new TfmUnitLog(shell.history(), pcMain);
    const std::pair<Tab, QWidget*> pages[] = {{SimpleTab, fmSimple1},
                                              {AllUnitsTab, allUnits},
                                              {BaseTab, new TfmBase(shell.base(), pcMain)},
                                              {EditTab, edit},
                                              {HistoryTab, fmUnitLog1}};
    for (const auto& [tab, page] : pages)
        pcMain->addTab(page, tabCaption(tab));
    // Both TfmAllUnits pages and the history put their engine messages in the status bar rather
    // than in boxes.
    for (TfmAllUnits* all : {allUnits, edit})
        connect(all, &TfmAllUnits::message, this, &TfrmUnitsConvert::showViewMessage);
    connect(fmUnitLog1, &TfmUnitLog::message, this, &TfrmUnitsConvert::showViewMessage);
    fMainLayout->addWidget(pcMain, 1);

    // Built hidden. SetUserMode shows it in place of the tab control when the multi-tab option is
    // off.
    fmIntegConv1 = new TfmIntegConv(fSession, shell.integrated(), central);
    fmIntegConv1->hide();
    fMainLayout->addWidget(fmIntegConv1, 1);

    pnlApplication = createApplicationRow();
    pnlAttached = createAttachedRow();
    fMainLayout->addWidget(pnlApplication);
    fMainLayout->addWidget(pnlAttached);
    // Hidden until Init shows exactly one of the two rows.
    pnlAttached->hide();

    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TfrmUnitsConvert::helpClicked);
    // Tabs from the keyboard, wherever the focus is: Ctrl+Tab / Ctrl+PgDn and back, and
    // Alt+1…5 for the five tabs; the integrated layout switches its two pages.
    const auto step = [this](int by) {
        // In the integrated layout, the first QTabWidget found among fmIntegConv1's children is
        // stepped. If none is found, or it has no pages, nothing happens.
        QTabWidget* tabs = MultiTabMode() ? pcMain : fmIntegConv1->findChild<QTabWidget*>();
        if (tabs && tabs->count() > 0)
            tabs->setCurrentIndex((tabs->currentIndex() + by + tabs->count()) % tabs->count());
    };
    for (const QKeySequence& next :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(next, this), &QShortcut::activated, this, [step] { step(1); });
    for (const QKeySequence& back : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                     QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(back, this), &QShortcut::activated, this, [step] { step(-1); });
    // Alt+1 maps to index 0 as Key_1 + 0, and so on up to TabCount - 1. Only the tab layout
    // reacts.
    for (int i = SimpleTab; i < TabCount; ++i)
        connect(new QShortcut(QKeySequence(Qt::ALT | (Qt::Key_1 + i)), this), &QShortcut::activated,
                this, [this, i] {
                    if (MultiTabMode()) pcMain->setCurrentIndex(i);
                });
    // The window sees Ctrl before its controls do.
    qApp->installEventFilter(this);
}

QWidget* TfrmUnitsConvert::createApplicationRow() {
    auto* row = new QWidget(centralWidget());
    row->setObjectName("pnlApplication");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 3, 4, 3);
    auto* about = new ClickLabel(row);
    about->setObjectName("imgAbout");
    about->setCursor(Qt::PointingHandCursor);
    // fAbout exists only for a stand-alone start with an about configuration. Otherwise clicking
    // the icon does nothing.
    connect(about, &ClickLabel::clicked, this, [this] {
        if (fAbout) fAbout->Execute(true);
    });
    about->setPixmap(infoIcon(22, devicePixelRatioF(), palette()));
    setViewHint(about, "| About Tarnel Unit Converter");
    auto* options = button("btnOptAlone", "&Options...", row);
    setViewHint(options, "| Change the operating mode, edit unit rule of conversion, etc.");
    // btnCopy is kept as a member, so wireViews can enable it only while the IO model has a
    // result.
    auto* copy = btnCopy = button("btnCopy", "&Copy", row);
    setViewHint(copy, "|Copy \"From\" = \"To\" to the clipboard ");
    auto* help = button("btnHelp1", "&Help", row);
    layout->addWidget(about);
    layout->addWidget(options);
    layout->addStretch(1);
    layout->addWidget(copy);
    layout->addWidget(help);
    connect(options, &QPushButton::clicked, this, &TfrmUnitsConvert::optionsClicked);
    connect(copy, &QPushButton::clicked, this, &TfrmUnitsConvert::copyClicked);
    connect(help, &QPushButton::clicked, this, &TfrmUnitsConvert::helpClicked);
    return row;
}

QWidget* TfrmUnitsConvert::createAttachedRow() {
    // The row of a converter driven by a host program.
    auto* row = new QWidget(centralWidget());
    row->setObjectName("pnlAttached");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 3, 4, 3);
    auto* options = button("btnOptExtra", "&Options...", row);
    setViewHint(options, "| Change the operating mode, edit unit rule of conversion, etc.");
    auto* ok = button("btnOK", "OK", row);
    // The only default button in either row. Enter anywhere in the window during Execute is still
    // handled first by executeKey.
    ok->setDefault(true);
    setViewHint(ok, "| Accept units conversion");
    auto* cancel = button("btnCancel", "Cancel", row);
    setViewHint(cancel, "| Cancel units conversion");
    auto* help = button("btnHelp2", "&Help", row);
    layout->addWidget(options);
    layout->addStretch(1);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    layout->addWidget(help);
    connect(options, &QPushButton::clicked, this, &TfrmUnitsConvert::extraOptionsClicked);
    // OK and Cancel only end an Execute in progress. Outside one, finishExecute returns at once.
    connect(ok, &QPushButton::clicked, this, [this] { finishExecute(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { finishExecute(false); });
    connect(help, &QPushButton::clicked, this, &TfrmUnitsConvert::helpClicked);
    return row;
}

void TfrmUnitsConvert::wireViews() {
    // The shell model asks for tab changes through this callback. showTab blocks pcMain's signals,
    // so the change is not reported back to tabChanged.
    fShell->OnShowTab = [this](Tab tab) { showTab(tab); };
    connect(pcMain, &QTabWidget::currentChanged, this,
            [this](int index) { fShell->tabChanged(index); });
    connect(fmIO1, &TfmIO::logRequested, this, [this] { fShell->LogIt(); });
    // What is typed in the From box is read as the headless converter reads it: keyboard
    // forms, spellings, value expressions and sums of one kind.
    fIOModel.setTypedReader(
        [this](std::string_view t) { return fSession.conversion().typedQuantity(t); });
    fIOModel.setTargetReader(
        [this](std::string_view t) { return fSession.conversion().typed().target(t); });
    // Set once from the current state, then kept in step by the panel's resultAvailable signal.
    btnCopy->setEnabled(fIOModel.hasResult());
    connect(fmIO1, &TfmIO::resultAvailable, btnCopy, &QPushButton::setEnabled);
    connect(fmSimple1, &TfmSimple::conversionMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    connect(fmSimple1, &TfmSimple::hintChanged, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    // Every reload of the unit data, for example through SetUnitFile, rebuilds the completer and
    // views, reapplies the layout and shows the conversion again, in that order.
    fSession.onReload([this] {
        reinitViews();
        SetUserMode();
        fShell->showConversionAgain();
    });
}

// fInitRun is set first, so Execute does not repeat an Init that was disabled or failed. A failed
// load ends a stand-alone start but only disables an attached window, which makes the host's
// Execute throw EM. Exceptions are shown as a message and leave the window as far as it got.
void TfrmUnitsConvert::Init(bool sa) {
    fInitRun = true;
    if (!isEnabled()) return;
    try {
        // Options, then the unit data into both engines.
        if (!fSession.load()) {
            if (sa)
                fStartFailed = true;
            else
                setEnabled(false);
            return;
        }
        // AllUnitList tests this flag before it lists anything.
        fHost.setReady(true);
        // The views are rebuilt before the shell starts and before SetUserMode, which reads the
        // shell's multi-tab option.
        reinitViews();
        fShell->start();
        SetUserMode();
        pnlApplication->setVisible(sa);
        pnlAttached->setVisible(!sa);
        if (QLineEdit* source = sourceBox()) source->setFocus();
        // Only a stand-alone start looks for a validation request among its parameters.
        if (sa) validateOnRequest();
        // Comes last, so that on a first start the size accounts for the row and layout chosen
        // above.
        restoreWindowSize();
    } catch (const std::exception& e) {
        fMessages.info(e.what());
    }
}

void TfrmUnitsConvert::reinitViews() {
    // The completer is rebuilt from the loaded data before the shell re-initialises its views.
    fCompleter.build(fSession.iConvert(), searchSpelling(fSession), &fSession.spellings());
    fShell->reinit();
}

void TfrmUnitsConvert::showViewMessage(const QString& text) {
    statusBar()->showMessage(text);
}

// The parameters are passed as std::string to the shell model, which decides whether they ask for
// a validation. A non-empty result text is shown once, after during() returns.
void TfrmUnitsConvert::validateOnRequest() {
    std::vector<std::string> params;
    for (const QString& p : fStart.params)
        params.push_back(p.toStdString());
    if (!ShellModel::validationRequested(params)) return;
    std::string found;
    progress()->during([&](const ProgressFn& progress) { found = fShell->validate(progress); });
    if (!found.empty()) fMessages.info(found);
}

TfrmProgressMsg* TfrmUnitsConvert::progress() {
    // Built on first use: most starts never validate.
    if (!fProgress) fProgress = new TfrmProgressMsg(this); // centred on this window
    return fProgress;
}

void TfrmUnitsConvert::restoreWindowSize() {
    // The same file in the UnitConverter folder that closeEvent writes.
    const std::string file = fSession.dirs()->UnitConverter() + "TarnelUC.ext";
    WindowSize size;
    if (!fileExists(file)) {
        // A first start: the default size, or what the layout needs when that is more.
        const QSize least = minimumSizeHint().expandedTo(minimumSize());
        // size starts from WindowSize's defaults, and each side grows to what the layout needs.
        // For example, a default width of 600 with a least width of 640 gives 640, while a default
        // of 700 stays 700.
        size = {std::max(size.width, least.width()), std::max(size.height, least.height())};
    } else {
        size = readWindowSize(file);
    }
    placeOnScreen(size);
}

// Without a screen the area stays default-built. Frame margins are the differences between the
// outer and inner geometry: an outer left of 100 and an inner left of 108 give a left margin of 8.
void TfrmUnitsConvert::placeOnScreen(const WindowSize& size) {
    ScreenRect area;
    if (QScreen* screen = this->screen()) {
        const QRect r = screen->availableGeometry();
        area = {r.x(), r.y(), r.width(), r.height()};
    }
    const QRect outer = frameGeometry(), inner = geometry();
    const FrameMargins frame{inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    const WindowPlacement p = placeWindow(size, area, frame);
    resize(p.width, p.height);
    move(p.x, p.y);
}

// The timer runs once per window. The zero-delay timer waits for the window system to apply the
// frame. It then re-places the window, keeping its present client size, only when the framed
// window sticks out of the available area.
void TfrmUnitsConvert::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (fShownOnce) return;
    fShownOnce = true;
    // The frame is known once the window is shown: a window that filled the screen
    // before must shrink by it.
    QTimer::singleShot(0, this, [this] {
        const QScreen* screen = this->screen();
        if (screen && !screen->availableGeometry().contains(frameGeometry()))
            placeOnScreen(WindowSize{width(), height()});
    });
}

bool TfrmUnitsConvert::MultiTabMode() {
    // False before the shell model exists, so calls made that early take the integrated layout.
    return fShell && fShell->multiTab();
}

// The shared widgets are moved rather than duplicated. fmIO1, fmSimple1 and fmUnitLog1 sit either
// in the main layout and tab control or inside fmIntegConv1. The history is told to show dates
// only in the tab layout.
void TfrmUnitsConvert::SetUserMode() {
    const bool multi = MultiTabMode();
    pcMain->setVisible(multi);
    fmIntegConv1->setVisible(!multi);
    fmUnitLog1->setDated(multi);
    if (multi) {
        // Inserting at 0 takes the panel back from fmIntegConv1 and puts it above the tabs.
        fMainLayout->insertWidget(0, fmIO1);
        // Taking a page out of the tab control removed its tab: put both back in place
        // without the tab change that removing and inserting would announce.
        const QSignalBlocker block(pcMain);
        if (pcMain->indexOf(fmSimple1) < 0)
            pcMain->insertTab(SimpleTab, fmSimple1, tabCaption(SimpleTab));
        if (pcMain->indexOf(fmUnitLog1) < 0)
            pcMain->insertTab(HistoryTab, fmUnitLog1, tabCaption(HistoryTab));
        // The shell's current tab is restored while the blocker still holds, so no tab change is
        // announced.
        pcMain->setCurrentIndex(fShell->currentTab());
    } else {
        const QSignalBlocker block(pcMain);
        fmIntegConv1->placePanel(fmIO1);
        fmIntegConv1->placeSimple(fmSimple1);
        fmIntegConv1->placeHistory(fmUnitLog1);
    }
    fShell->setLayout();
    fmIO1->show();
}

std::string TfrmUnitsConvert::UnitFile() {
    return fSession.UnitFile();
}

void TfrmUnitsConvert::SetUnitFile(const std::string& path) {
    fSession.setUnitFile(path); // the reload callback re-initialises the views
}

void TfrmUnitsConvert::showTab(Tab tab) {
    const QSignalBlocker block(pcMain);
    pcMain->setCurrentIndex(tab);
}

void TfrmUnitsConvert::optionsClicked() {
    applyChangedOptions([this] {
        // The dialog's help requests go through showHelp. While the dialog is modal, that opens a
        // help window of its own.
        return TfrmOptCont::execute(fSession.options(), fMessages, this,
                                    [this](int c) { showHelp(c); });
    });
}

void TfrmUnitsConvert::extraOptionsClicked() {
    // Without a host handler the attached Options button does nothing.
    applyChangedOptions([this] { return OnCallOptions && OnCallOptions("Unit Converter"); });
}

// The snapshot is taken before the dialog runs, so the shell can compare afterwards, and a refusal
// changes nothing. After an acceptance the order is: apply to the session, redo the layout, let
// the shell react, then refresh the panel.
void TfrmUnitsConvert::applyChangedOptions(const std::function<bool()>& accepted) {
    const ShellModel::OptionsBefore before = fShell->beforeOptions();
    if (!accepted()) return;
    fSession.applyOptions();
    SetUserMode();
    fShell->optionsApplied(before);
    fmIO1->refresh();
}

// A second call while the loop runs answers false at once and leaves dimStr alone. While the
// nested loop runs, the window is application-modal. Only an OK answer writes the IO model's
// target back into dimStr.
bool TfrmUnitsConvert::Execute(QString& dimStr) {
    if (!fInitRun) Init(false);
    // Init(false) marks a failed load by disabling the window, so that case and a missing folder
    // both end here with EM.
    if (!isEnabled() || !fSession.loaded()) throw EM("Unit converter is disabled.");
    if (fExecLoop) return false; // already showing for this host
    SetUserMode();
    fShell->hostExecute(dimStr.toStdString());
    fmIO1->refresh();

    QEventLoop loop;
    fExecLoop = &loop;
    // Reset so that a close without OK answers false.
    fExecResult = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    if (QLineEdit* source = sourceBox()) source->setFocus();
    loop.exec();
    // Cleared before returning, so the key filter and the OK and Cancel buttons stop acting on
    // this call.
    fExecLoop = nullptr;
    if (fExecResult) dimStr = QString::fromStdString(fIOModel.Target());
    return fExecResult;
}

void TfrmUnitsConvert::finishExecute(bool ok) {
    if (!fExecLoop) return;
    // A refused conversion is no answer: the host would take the bare unit part as one.
    // The refusal stays in view under the panel; Cancel or Escape still leave.
    if (ok && fIOModel.targetState() == TargetState::Refused) return;
    fExecResult = ok;
    close(); // the close handler ends the modal loop
}

// Enter accepts and Escape cancels from anywhere in the window while a host waits; a
// focused button takes Enter for itself. True when the key is used.
bool TfrmUnitsConvert::executeKey(QWidget* widget, int key) {
    // Acts only while Execute waits, and only for widgets whose window is this one. An enabled
    // focused button is clicked instead, so Enter on Cancel cancels. On a disabled button, or
    // anywhere else, Enter accepts.
    if (!fExecLoop || !widget || widget->window() != this) return false;
    if (key == Qt::Key_Escape) {
        finishExecute(false);
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (auto* b = qobject_cast<QPushButton*>(widget); b && b->isEnabled())
        b->click();
    else
        finishExecute(true);
    return true;
}

bool TfrmUnitsConvert::ConvertDim2Dim(double& value, const std::string& sourceDim,
                                      const std::string& targetDim, bool errMsg) {
    // Passed straight to the host operations; whether the window is shown plays no part.
    return fHost.ConvertDim2Dim(value, sourceDim, targetDim, errMsg);
}

void TfrmUnitsConvert::AllUnitList(bool fullText, std::vector<std::string>& ul) {
    if (fHost.ready()) ul = fHost.AllUnitList(fullText);
}

std::optional<std::vector<std::string>> TfrmUnitsConvert::UnitList(const std::string& unitAbrv,
                                                                   bool simpleOnly, bool fullName) {
    return fHost.UnitList(unitAbrv, simpleOnly, fullName);
}

void TfrmUnitsConvert::copyClicked() {
    // The shell model composes the text from the current conversion.
    const std::string text = fShell->copyText();
    // Without a result there is nothing to paste anywhere: the clipboard keeps its text.
    if (text.empty()) {
        statusBar()->showMessage(QStringLiteral("Nothing copied: there is no result"));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TfrmUnitsConvert::helpClicked() {
    showHelp(fShell->helpContext());
}

void TfrmUnitsConvert::showHelp(int context) {
    // The installed pages, else those beside the executable (a portable copy).
    QString dir =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/tarneluc/help");
    if (!QFileInfo::exists(dir + "/" + QString::number(context) + ".html"))
        dir = QCoreApplication::applicationDirPath() + "/help";
    // A modal dialog blocks every other window: its help must be a window of its own.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        // Each such window is parented to the dialog and deletes itself when closed. The main
        // window's own help window is made once and reused.
        auto* help = new HelpWindow(dir, modal);
        help->setAttribute(Qt::WA_DeleteOnClose);
        help->showContext(context);
        return;
    }
    if (!fHelp) fHelp = new HelpWindow(dir, this);
    fHelp->showContext(context);
}

QLineEdit* TfrmUnitsConvert::sourceBox() const {
    return fmIO1 ? fmIO1->sourceBox() : nullptr;
}

// The window size is saved and Execute ended only once every open editor agrees to close. A
// refusal keeps the window and any Execute loop running.
void TfrmUnitsConvert::closeEvent(QCloseEvent* event) {
    // An open unit file editor asks before its unsaved edits go.
    for (TfrmUnitEdit* editor : findChildren<TfrmUnitEdit*>())
        if (!editor->closeDiscarding()) {
            event->ignore();
            return;
        }
    // Read from the shipped data only (a host without a per-user root), nothing is written.
    if (isEnabled() && fSession.dirs() && !fSession.dirs()->sharedOnly()) {
        try {
            writeWindowSize(fSession.dirs()->UnitConverter() + "TarnelUC.ext",
                            WindowSize{width(), height()});
        } catch (const std::exception& e) {
            fMessages.info(e.what());
        }
    }
    if (fHelp) fHelp->close();
    event->accept();
    // Quitting after accept lets Execute return with fExecResult as finishExecute left it, which
    // is false after the window's own close button.
    if (fExecLoop) fExecLoop->quit();
}

void TfrmUnitsConvert::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (QLineEdit* source = sourceBox())
        if (source->hasSelectedText()) source->deselect();
}

// The Enter and Escape handling runs only while a host waits. The completion popup and the panel
// are asked first, so Enter picks a completion rather than accepting. The event goes on to the
// base filter unless executeKey used it.
bool TfrmUnitsConvert::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // An open completion list keeps the keys it uses (Escape, and Enter once chosen).
    // So does To while a target is being typed: Enter settles it, Escape takes it back.
    if (type == QEvent::KeyPress && fExecLoop &&
        !CompletionPopup::takesKey(watched, static_cast<QKeyEvent*>(event)) &&
        !(fmIO1 && fmIO1->keepsKey(watched, static_cast<QKeyEvent*>(event)->key())) &&
        executeKey(qobject_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)->key()))
        return true;
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && fShell) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Control presses and releases reach the shell model whether or not Execute runs. Keys of
        // other windows, such as a dialog's, are left out.
        if (key->key() == Qt::Key_Control && widget && widget->window() == this) {
            if (type == QEvent::KeyPress)
                fShell->ctrlDown();
            else
                fShell->ctrlUp();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmUnitsConvert::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Hiding into the tray needs a stand-alone start, the tray flag and a tray on the system.
    // Otherwise minimising stays ordinary.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && fStart.standalone &&
        fStart.minimOnTray && QSystemTrayIcon::isSystemTrayAvailable())
        hideIntoTray();
}

void TfrmUnitsConvert::hideIntoTray() {
    // The icon is made on the first minimise and reused. Any activation, whatever its reason,
    // restores the window.
    if (!TrayIcon1) {
        TrayIcon1 = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
        TrayIcon1->setObjectName("TrayIcon1");
        TrayIcon1->setToolTip(windowTitle().trimmed());
        connect(TrayIcon1, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason) { restoreFromTray(); });
    }
    hide();
    TrayIcon1->show();
}

void TfrmUnitsConvert::restoreFromTray() {
    if (TrayIcon1) TrayIcon1->hide();
    showNormal();
    raise();
    activateWindow();
}

void TfrmUnitsConvert::wakeUp() {
    // A hidden window takes the tray path too, so it is shown normally and the tray icon, if any,
    // goes away.
    if (isMinimized() || isHidden())
        restoreFromTray();
    else {
        raise();
        activateWindow();
    }
}

} // namespace tarnel
