/*
 * Builds the editor dialog around TfrmUnitEditModel: a tool bar, and two tabs that hold the tree
 * with its panels and the XML text. Most actions forward to the model and then refresh the views.
 * Entering the XML tab fills the editor with the model's text. Leaving it rebuilds the model from
 * that text and re-runs afterLoad, or refuses to leave when the text does not parse. Validate,
 * Done and Save As run through validating, which keeps the progress window and wait cursor up
 * during the model's check. Questions and messages go through IMessages, and file names through
 * fChooseFile.
 */
#include "gui/editor/tfrmunitedit.h"

#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "gui/editor/editorwidgets.h"
#include "gui/editor/tfmeditfilter.h"
#include "gui/editor/tfmuniteditpanels.h"
#include "gui/editor/tfmunittree.h"
#include "gui/editor/tfrmprogressmsg.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

namespace tarnel {

namespace {
QsciScintilla* xmlEditor() {
    auto* ed = named(new QsciScintilla, "edXml");
    auto* lexer = new QsciLexerXML(ed);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(10);
    lexer->setDefaultFont(mono);
    lexer->setFont(mono);
    ed->setLexer(lexer);
    ed->setMarginType(0, QsciScintilla::NumberMargin);
    // The margin width is sized to fit six digits.
    ed->setMarginWidth(0, QStringLiteral("000000"));
    ed->setMarginLineNumbers(0, true);
    ed->setEdgeMode(QsciScintilla::EdgeLine);
    ed->setEdgeColumn(255);
    // New line breaks in the XML editor are written as CR LF.
    ed->setEolMode(QsciScintilla::EolWindows);
    return ed;
}
} // namespace

TfrmUnitEdit::TfrmUnitEdit(QString unitConverterDir, IMessages& messages, QWidget* parent)
    : QDialog(parent), fDir(std::move(unitConverterDir)), fMessages(messages) {
    setObjectName(QStringLiteral("frmUnitEdit"));
    setWindowTitle(tr("Unit File Editor"));
    resize(815, 593);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    auto* tbMain = named(new QToolBar, "tbMain");
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbOpen = action(tbMain, "tbOpen", tr("   Open "), tr("| Open existing units file"));
    tbSave = action(tbMain, "tbSave", tr("Save As"), tr("| Save the edited units into a file"));
    tbMain->addSeparator();
    tbFilter = action(tbMain, "tbFilter", tr("   Filter "),
                      tr("| Include / Exclude units and categories from showing  up "
                         "(\"enabled\" property)"));
    tbFilter->setCheckable(true);
    tbValidation = action(tbMain, "tbValidation", tr("Validate "),
                          tr("| Validation of all units/cats in the data file"));
    tbMain->addSeparator();
    tbDone = action(tbMain, "tbDone", tr("   Done"),
                    tr("| Validate all enabled units/cats, Save the changes and Exit editor"));
    tbCancel =
        action(tbMain, "tbCancel", tr("  Cancel"), tr("| Cancel the changes and Exit editor"));
    tbHelp = action(tbMain, "tbHelp", tr("   Help"), tr("| Help with the editor"));
    tbHelp->setEnabled(false); // until a help opener is set
    box->addWidget(tbMain);

    pcPages = named(new QTabWidget, "pcPages");
    pcPages->setTabPosition(QTabWidget::South);
    box->addWidget(pcPages, 1);
    auto* split = new QSplitter(Qt::Horizontal);
    // fModel is a member, so it already exists when the child views take a reference to it.
    fTree = new TfmUnitTree(fModel);
    split->addWidget(fTree);
    fPanels = new TfmUnitEditPanels(fModel);
    fFilter = new TfmEditFilter(fModel, fMessages);
    // The filter page becomes a page of the panels stack, so showPanel can switch to it like any
    // panel.
    fPanels->addWidget(fFilter);
    split->addWidget(fPanels);
    split->setSizes({400, 415});
    pcPages->addTab(split, tr(" Editor  "));
    edXml = xmlEditor();
    // addTab returns the tab's index; onXmlPage and pageChanged compare against it.
    fXmlPage = pcPages->addTab(edXml, tr("   XML  "));

    sbEditor = named(new QStatusBar, "sbEditor");
    sbEditor->setSizeGripEnabled(false);
    box->addWidget(sbEditor);
    fProgress = new TfrmProgressMsg(this);
    // The default chooser uses the standard dialogs; setFileChooser may replace it.
    fChooseFile = [this](bool save, const QString& start) {
        const QString filter = tr("Tarnel Units (*.unt)");
        return save
                   ? QFileDialog::getSaveFileName(this, tr("Save Tarnel Units File"), start, filter)
                   : QFileDialog::getOpenFileName(this, tr("Open Tarnel Units File"), start,
                                                  filter);
    };
    wire();
    showPanel();
}

void TfrmUnitEdit::wire() {
    connect(fTree, &TfmUnitTree::selectionChanged, this, &TfrmUnitEdit::showPanel);
    connect(fTree, &TfmUnitTree::status, this, &TfrmUnitEdit::setStatus);
    connect(tbValidation, &QAction::triggered, this, &TfrmUnitEdit::doValidate);
    connect(tbDone, &QAction::triggered, this, &TfrmUnitEdit::doDone);
    connect(tbSave, &QAction::triggered, this, &TfrmUnitEdit::doSaveAs);
    connect(tbOpen, &QAction::triggered, this, &TfrmUnitEdit::doOpen);
    connect(tbCancel, &QAction::triggered, this, &TfrmUnitEdit::reject);
    connect(tbHelp, &QAction::triggered, this, [this] {
        if (fHelp) fHelp(HelpContext);
    });
    connect(tbFilter, &QAction::toggled, this, &TfrmUnitEdit::filterToggled);
    connect(pcPages, &QTabWidget::currentChanged, this, &TfrmUnitEdit::pageChanged);
    connect(fFilter, &TfmEditFilter::switched, this, [this](const QString& s) { setStatus(s); });
}

bool TfrmUnitEdit::load(const QString& unitsFilename) {
    {
        // Signals are blocked so unchecking does not run filterToggled against the model before it
        // is loaded.
        const QSignalBlocker b(tbFilter);
        tbFilter->setChecked(false);
    }
    std::optional<std::string> err;
    try {
        err = fModel.Execute(unitsFilename.toStdString());
    } catch (const std::exception& e) {
        // An exception from the model is shown like a parse error, and the load fails.
        err = e.what();
    }
    if (err) {
        fMessages.info(*err);
        return false;
    }
    setWindowTitle(qs(fModel.caption()));
    {
        // Blocked so that switching to the first tab does not run pageChanged, which would rebuild
        // the model from the old XML text.
        const QSignalBlocker b(pcPages);
        pcPages->setCurrentIndex(0);
        setXmlText(qs(fModel.loadedText()));
    }
    afterLoad();
    return true;
}

void TfrmUnitEdit::afterLoad() {
    fPanels->fillKeywords();
    fFilter->fill();
    fTree->showLoaded();
    showPanel();
}

bool TfrmUnitEdit::Execute(const QString& unitsFilename) {
    if (!load(unitsFilename)) return false;
    // If the dialog is already running, the load has replaced its content and the running exec
    // goes on.
    if (isVisible()) return false; // Open inside the editor: the new file replaces the old
    return exec() == QDialog::Accepted;
}

QString TfrmUnitEdit::Filename() const {
    return qs(fModel.Filename());
}

bool TfrmUnitEdit::holdsEdits() const {
    // XML text counts only while its tab is open; leaving the tab moves it into the model.
    return fModel.modified() || (onXmlPage() && edXml->isModified());
}

void TfrmUnitEdit::reject() {
    if (!holdsEdits() || fMessages.yesNo(fModel.discardQuestion())) QDialog::reject();
}

bool TfrmUnitEdit::closeDiscarding() {
    if (!isVisible()) return true;
    if (holdsEdits() && !fMessages.yesNo(fModel.discardQuestion())) return false;
    // Calls the base reject, so the question is not asked a second time by the override.
    QDialog::reject();
    return true;
}

void TfrmUnitEdit::setSearchWeb(
    std::function<void(const std::string&, const std::string&)> search) {
    fPanels->setSearchWeb(std::move(search));
}

void TfrmUnitEdit::setHelp(std::function<void(int)> help) {
    fHelp = std::move(help);
    tbHelp->setEnabled(bool(fHelp));
}

bool TfrmUnitEdit::validating(const std::function<bool(const ProgressFn&)>& check) {
    bool ok = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // ok stays false unless check returns true.
    fProgress->during([&](const ProgressFn& p) { ok = check(p); });
    QApplication::restoreOverrideCursor();
    return ok;
}

void TfrmUnitEdit::showPanel() {
    fTree->showButtons();
    if (fModel.panel() == EditPanel::Filter)
        fPanels->setCurrentWidget(fFilter);
    else
        fPanels->showModel();
}

bool TfrmUnitEdit::onXmlPage() const {
    return pcPages->currentIndex() == fXmlPage;
}

void TfrmUnitEdit::setXmlText(const QString& text) {
    edXml->setText(text);
    edXml->setModified(false);
}

void TfrmUnitEdit::pageChanged(int index) {
    // The XML page always shows the model's current text, and that text starts out unmodified.
    if (index == fXmlPage) {
        setXmlText(qs(fModel.writerText()));
    } else if (auto err = fModel.BuildTree(edXml->text().toStdString())) {
        // Back to the text, so what the user typed there is neither lost nor ignored.
        {
            const QSignalBlocker b(pcPages);
            // With signals blocked, this switch back does not call pageChanged again. index is
            // then set to the XML page so the Filter and Validate actions stay off.
            pcPages->setCurrentIndex(fXmlPage);
        }
        fMessages.info(*err);
        index = fXmlPage;
    } else {
        // Marks the model changed only when the text was actually edited, not merely viewed.
        if (edXml->isModified()) fModel.noteEdited();
        // If the filter was on, this runs filterToggled(false) before the panels are refilled.
        tbFilter->setChecked(false);
        afterLoad();
    }
    tbFilter->setEnabled(index != fXmlPage);
    tbValidation->setEnabled(index != fXmlPage);
}

void TfrmUnitEdit::doValidate() {
    const bool ok = validating([this](const ProgressFn& p) { return fModel.Validate(false, p); });
    fTree->showErrors();
    if (ok) fMessages.info(TfrmUnitEditModel::kValidationConfirmed);
}

void TfrmUnitEdit::doDone() {
    // The text is copied before the call, so the pointer given to Done stays valid while it runs.
    const std::string xml = onXmlPage() ? edXml->text().toStdString() : std::string();
    TfrmUnitEditModel::SaveResult r;
    validating([&](const ProgressFn& p) {
        r = fModel.Done(onXmlPage() ? &xml : nullptr, p);
        return r.ok;
    });
    if (r.ok) {
        accept();
        return;
    }
    refused(r.message);
}

void TfrmUnitEdit::refused(const std::string& message) {
    if (message == TfrmUnitEditModel::kDoneRefused) {
        // A refused Done on the XML page has rebuilt the model from the text, so the tree and
        // panels are filled again before its errors are shown.
        if (onXmlPage()) afterLoad(); // the model was rebuilt from the text
        fTree->showErrors();
    }
    fMessages.info(message);
}

void TfrmUnitEdit::doSaveAs() {
    const std::string xml = onXmlPage() ? edXml->text().toStdString() : std::string();
    const std::string* xmlPtr = onXmlPage() ? &xml : nullptr;
    TfrmUnitEditModel::SaveResult r;
    validating([&](const ProgressFn& p) {
        // The check runs before the dialog asks for a file name, so a refusal never asks.
        r = fModel.CheckBeforeSave(xmlPtr, p);
        return r.ok;
    });
    if (!r.ok) {
        refused(r.message);
        return;
    }
    // The model was rebuilt from the XML text, so the views are refilled.
    if (xmlPtr) afterLoad();
    const QString start = fileExists(fModel.Filename()) ? qs(fModel.Filename()) : fDir;
    QString path = fChooseFile(true, start);
    if (path.isEmpty()) return;
    // A name with no suffix gets ".unt"; for example "units" becomes "units.unt", while
    // "units.xml" stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".unt");
    r = fModel.SaveAs(path.toStdString(), xmlPtr);
    if (!r.ok) {
        fMessages.info(r.message);
        return;
    }
    edXml->setModified(false);
    setWindowTitle(tr("Unit File Editor  (") + path + tr(")"));
}

void TfrmUnitEdit::doOpen() {
    const QString path = fChooseFile(false, fDir);
    if (path.isEmpty()) return;
    // The file is chosen first; the discard question only comes if the user did not cancel.
    if (holdsEdits() && !fMessages.yesNo(fModel.discardQuestion())) return;
    load(path);
}

void TfrmUnitEdit::filterToggled(bool on) {
    fModel.setFilterMode(on);
    if (on) {
        fFilter->reset();
    } else { // the item current now, which may have changed during the filter mode
        // Tree clicks made during filter mode did not reach the model, so the tree's current row
        // is taken into the model now.
        const ItemPath cur = fTree->currentPath();
        if (cur.valid())
            fModel.Select(cur);
        else
            fModel.Deselect();
    }
    showPanel();
}

void TfrmUnitEdit::setStatus(const QString& text, bool error) {
    sbEditor->showMessage(text);
    QPalette pal = sbEditor->palette();
    // Errors get the tooltip background colour and other texts the button colour; auto fill makes
    // the colour show.
    pal.setColor(QPalette::Window, error ? QApplication::palette().color(QPalette::ToolTipBase)
                                         : QApplication::palette().color(QPalette::Button));
    sbEditor->setAutoFillBackground(true);
    sbEditor->setPalette(pal);
}

bool TfrmUnitEdit::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        // Empty tips, sent when the mouse leaves an action, are swallowed so the last message
        // stays. Every status tip is consumed here and never reaches QDialog.
        if (!tip.isEmpty()) setStatus(QStringLiteral(" ") + tip);
        return true;
    }
    return QDialog::event(e);
}

} // namespace tarnel
