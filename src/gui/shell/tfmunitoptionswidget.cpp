/*
 * Builds the options frame's controls in code and moves values between them and an OptionControls
 * record, which TfmUnitOptions turns into stored settings. List2Vis asks the settings to fill a
 * record seeded from the current controls and applies it only when that succeeds; Vis2List hands
 * the controls' record back. The caption and the stand-alone panel swap visibility by whether the
 * settings say stand-alone. The unit-file button opens the unit data editor on a user copy of the
 * selected file and selects what was edited.
 */
#include "gui/shell/tfmunitoptionswidget.h"

#include "gui/views/viewhint.h"
#include "gui/widgets/messageboxes.h"
#include "gui/widgets/qtext.h"

#include "gui/adapters/desktoplinkopener.h"

#include "core/platform/weblinks.h"

#include "core/appinfo/buildinfo.h"
#include "core/platform/dirmap.h"
#include "core/text/textfile.h"

#include "gui/editor/tfrmunitedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace tarnel {

namespace {
// Both helpers return their argument, so a new widget can be named, hinted and stored in one
// expression.
template <class W> W* hinted(W* w, const QString& hint) {
    setViewHint(w, hint);
    return w;
}

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// The items of the stand-alone check list, in the order their keys are written.
enum AloneItem { CopyBothItem, MinimOnTrayItem, MonthlyCheckItem };
} // namespace

TfmUnitOptionsWidget::TfmUnitOptionsWidget(TfmUnitOptions& options, IMessages& messages,
                                           QWidget* parent)
    : QWidget(parent), fOptions(options), fMessages(messages) {
    setObjectName(QStringLiteral("fmUnitOptions"));
    // Widgets made without a parent here are reparented when they are added to a layout.
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);

    stCaption = named(new QLabel(tr("Unit Converter")), "stCaption");
    QFont bold = stCaption->font();
    bold.setBold(true);
    stCaption->setFont(bold);
    box->addWidget(stCaption);

    auto* gbUnitFile = named(new QGroupBox(tr(" Tarnel Unit Data File ")), "gbUnitFile");
    auto* fileRow = new QHBoxLayout(gbUnitFile);
    cbUnitFile = hinted(named(new QComboBox, "cbUnitFile"),
                        tr("Unit data file|The unit data file the converter works with"));
    bbUnitDataEditor = hinted(named(new QPushButton(tr("Unit Data Editor")), "bbUnitDataEditor"),
                              tr("Unit Data Editor|Edit the selected unit data file"));
    connect(bbUnitDataEditor, &QPushButton::clicked, this, &TfmUnitOptionsWidget::editUnitFile);
    fileRow->addWidget(cbUnitFile, 1);
    fileRow->addWidget(bbUnitDataEditor);
    box->addWidget(gbUnitFile);

    pnlAloneOpt = named(new QWidget, "pnlAloneOpt");
    auto* aloneRow = new QHBoxLayout(pnlAloneOpt);
    aloneRow->setContentsMargins(0, 0, 0, 0);
    auto* gbPrec = named(new QGroupBox(tr(" Precision ")), "gbPrec");
    auto* precBox = new QVBoxLayout(gbPrec);
    sePrec = hinted(named(new QSpinBox, "sePrec"),
                    tr("Significant digits|Significant digits of the numbers shown"));
    // Values outside 3 to 10 are clamped by the spin box.
    sePrec->setRange(3, 10);
    precBox->addWidget(sePrec);
    precBox->addStretch();
    chksAlone = named(new QListWidget, "chksAlone");
    // The list serves only as check boxes, so rows are never selected.
    chksAlone->setSelectionMode(QAbstractItemView::NoSelection);
    // The item order must match AloneItem, because controls and setControls reach items by those
    // enum values.
    for (const QString& item :
         {tr("Copy Source and Target to the Clipboard"),
          tr("Minimize On SystemTray (after restart)"), tr("Monthly Update Check")}) {
        auto* it = new QListWidgetItem(item, chksAlone);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // The height fits exactly the three rows plus the frame, so the list needs no scroll bar.
    chksAlone->setFixedHeight(3 * chksAlone->sizeHintForRow(0) + 2 * chksAlone->frameWidth() + 4);
    aloneRow->addWidget(gbPrec);
    aloneRow->addWidget(chksAlone, 1);
    box->addWidget(pnlAloneOpt);

    auto* gbSearch = named(new QGroupBox(tr(" Search Engine ")), "gbSearchEngine");
    auto* searchRow = new QHBoxLayout(gbSearch);
    cbSearchEngine = hinted(named(new QComboBox, "cbSearchEngine"),
                            tr("Search engine|The web search used to look a unit up"));
    // Index 0 is the custom entry, which searchEngineChanged tests for. The stored engine is the
    // index in this list.
    cbSearchEngine->addItems(
        {tr("...custom"), tr("Google"), tr("Yahoo"), tr("Wikipedia"), tr("Ask.com")});
    lbHttp = named(new QLabel(tr("  http:// ")), "lbHttp");
    eCustomSE = hinted(named(new QLineEdit, "eCustomSE"),
                       tr("Custom search address|The looked-up text is appended to it"));
    // Clicking or activating the label's mnemonic focuses the custom address box.
    lbHttp->setBuddy(eCustomSE);
    searchRow->addWidget(cbSearchEngine);
    searchRow->addWidget(lbHttp);
    searchRow->addWidget(eCustomSE, 1);
    // Connected after the items are added, so filling the list does not call the handler.
    // setControls calls it explicitly instead.
    connect(cbSearchEngine, &QComboBox::currentIndexChanged, this,
            &TfmUnitOptionsWidget::searchEngineChanged);
    box->addWidget(gbSearch);

    auto* gbEnv = named(new QGroupBox(tr(" Environment ")), "gbEnvironment");
    auto* envBox = new QVBoxLayout(gbEnv);
    pcUserMode = named(new QTabWidget, "pcUserMode");
    auto* tsIntegrated = named(new QWidget, "tsIntegrated");
    auto* integ = new QVBoxLayout(tsIntegrated);
    integ->addWidget(new QLabel(tr("Integrated simplified environment - beginners mode")));
    integ->addStretch();
    auto* tsMulti = named(new QWidget, "tsMulti");
    auto* multi = new QVBoxLayout(tsMulti);
    multi->addWidget(new QLabel(tr("Multi-tab / Multi-utilities environment - advanced mode")));
    chkPromptB4Delete =
        named(new QCheckBox(tr("Prompt Before Delete in All Units")), "chkPromptB4Delete");
    chkSwapSrcTrg = named(new QCheckBox(tr("Replace Source with Target when you enter Edit tab")),
                          "chkSwapSrcTrg");
    multi->addWidget(chkPromptB4Delete);
    multi->addWidget(chkSwapSrcTrg);
    multi->addStretch();
    // Page 0 is the integrated mode and page 1 the multi-utilities mode, matching modePage.
    pcUserMode->addTab(tsIntegrated, tr(" Integrated mode"));
    pcUserMode->addTab(tsMulti, tr(" Multi-utilities mode "));
    envBox->addWidget(pcUserMode);
    box->addWidget(gbEnv);
    box->addStretch();

    // The caption shows only when the frame is not stand-alone, and the stand-alone panel only
    // when it is.
    stCaption->setVisible(!fOptions.Standalone());
    pnlAloneOpt->setVisible(fOptions.Standalone());

    // Until the settings say otherwise the controls show the defaults, with the shipped
    // unit file chosen, so that OK on a first start does not store an empty unit file.
    OptionControls c;
    c.unitFiles = fOptions.UnitFiles();
    // With files {"a.unt", "default.unt"}, default.unt is chosen. Without it, unitFile stays empty
    // and nothing is selected.
    for (const auto& f : c.unitFiles)
        if (f == "default.unt") c.unitFile = f;
    setControls(c);
}

void TfmUnitOptionsWidget::editUnitFile() {
    const QString dir = QString::fromStdString(fOptions.dir());
    const QString name =
        cbUnitFile->currentIndex() < 0 ? QStringLiteral("default.unt") : cbUnitFile->currentText();
    MessageBoxes boxes(this);
    TfrmUnitEdit editor(dir, boxes, this);
    // The search engine is read from the settings on each search, not when the editor opens.
    editor.setSearchWeb([this](const std::string& category, const std::string& unit) {
        DesktopLinkOpener desktop;
        MessageBoxes boxes(this);
        const TUOpts o = shown(fMessages, fOptions.Opts());
        shown(boxes,
              SearchWeb(desktop, category, unit, o.SearchEngine, o.CustomSearchEngine, kWebSite));
    });
    editor.setHelp(fHelp);
    // A shipped file is edited as the user's own copy: the editor writes into the user's
    // folder. A copy left as shipped is removed again, so upgrades still bring new units.
    const std::string user = fOptions.dir();
    std::string file = dataFileIn(user, fOptions.sharedDir(), name.toStdString());
    std::string shipped;
    // When the resolved file is not in the user folder, up to kUnitFileCap bytes are copied there
    // first, and the editor opens that copy.
    if (file != user + name.toStdString()) {
        shipped = readFileBytes(file, kUnitFileCap);
        file = user + name.toStdString();
        writeFileAtomic(file, shipped);
    }
    const bool done = editor.Execute(QString::fromStdString(file));
    // A copy that is still byte-equal to the shipped file is deleted. An empty shipped file leaves
    // shipped empty, so its copy is kept.
    if (!shipped.empty() && fileExists(file) && readFileBytes(file, kUnitFileCap) == shipped)
        ::remove(file.c_str());
    // After a cancel, the selection stays as it was.
    if (!done) return;
    // For example, an editor that saved as my.unt adds my.unt to the list if it is missing, then
    // selects it.
    const QString edited = QFileInfo(editor.Filename()).fileName();
    if (cbUnitFile->findText(edited) < 0) cbUnitFile->addItem(edited);
    cbUnitFile->setCurrentIndex(cbUnitFile->findText(edited));
}

void TfmUnitOptionsWidget::searchEngineChanged() {
    // Nothing selected (-1) disables the custom box too.
    const bool custom = cbSearchEngine->currentIndex() == 0;
    lbHttp->setEnabled(custom);
    eCustomSE->setEnabled(custom); // a disabled box keeps its text, and it is saved
}

OptionControls TfmUnitOptionsWidget::controls() const {
    // Files keep the list's order; no selection gives an empty unitFile, and no engine gives -1.
    OptionControls c;
    for (int i = 0; i < cbUnitFile->count(); ++i)
        c.unitFiles.push_back(cbUnitFile->itemText(i).toStdString());
    c.unitFile = cbUnitFile->currentIndex() < 0 ? "" : cbUnitFile->currentText().toStdString();
    c.prec = sePrec->value();
    c.copyBoth = chksAlone->item(CopyBothItem)->checkState() == Qt::Checked;
    c.minimOnTray = chksAlone->item(MinimOnTrayItem)->checkState() == Qt::Checked;
    c.monthlyCheck = chksAlone->item(MonthlyCheckItem)->checkState() == Qt::Checked;
    c.promptB4Delete = chkPromptB4Delete->isChecked();
    c.swapSrcTrg = chkSwapSrcTrg->isChecked();
    c.modePage = pcUserMode->currentIndex();
    c.searchEngine = cbSearchEngine->currentIndex();
    c.customSearchEngine = eCustomSE->text().toStdString();
    return c;
}

void TfmUnitOptionsWidget::setControls(const OptionControls& c) {
    cbUnitFile->clear();
    for (const auto& f : c.unitFiles)
        cbUnitFile->addItem(qs(f));
    // The match is exact and case-sensitive; a name not in the list selects nothing.
    cbUnitFile->setCurrentIndex(
        c.unitFile.empty()
            ? -1
            : cbUnitFile->findText(qs(c.unitFile), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    sePrec->setValue(c.prec); // a stored 20 shows as 10: the box offers 3 to 10
    const auto check = [](bool b) { return b ? Qt::Checked : Qt::Unchecked; };
    chksAlone->item(CopyBothItem)->setCheckState(check(c.copyBoth));
    chksAlone->item(MinimOnTrayItem)->setCheckState(check(c.minimOnTray));
    chksAlone->item(MonthlyCheckItem)->setCheckState(check(c.monthlyCheck));
    chkPromptB4Delete->setChecked(c.promptB4Delete);
    chkSwapSrcTrg->setChecked(c.swapSrcTrg);
    // Any page other than 1 falls back to 0.
    pcUserMode->setCurrentIndex(c.modePage == 1 ? 1 : 0);
    // An index outside the list selects nothing, which is stored as -1.
    cbSearchEngine->setCurrentIndex(
        c.searchEngine >= 0 && c.searchEngine < cbSearchEngine->count() ? c.searchEngine : -1);
    eCustomSE->setText(qs(c.customSearchEngine));
    // Called directly because setCurrentIndex emits nothing when the index is unchanged.
    searchEngineChanged();
}

void TfmUnitOptionsWidget::List2Vis() {
    // The record is seeded from the controls, so whatever the settings leave untouched keeps its
    // current value. It is applied only when shown returns true.
    OptionControls c = controls();
    if (shown(fMessages, fOptions.List2Vis(c))) setControls(c);
}

void TfmUnitOptionsWidget::Vis2List() {
    // Whether the settings file is written is up to TfmUnitOptions.
    fOptions.Vis2List(controls());
}

} // namespace tarnel
