#include "gui/editor/tfrmunitedit.h"

#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "gui/editor/editorwidgets.h"
#include "gui/editor/tfmeditfilter.h"
#include "gui/editor/tfmuniteditpanels.h"
#include "gui/editor/tfrmprogressmsg.h"
#include "gui/editor/unittreeitemmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

namespace tarnel {

namespace {
// Disabled categories and units stand out with a grey frame, also when red marks a fault.
class FrameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        if (!index.data(UnitTreeItemModel::FrameRole).toBool()) return;
        p->save();
        p->setPen(QColor(128, 128, 128));
        p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        p->restore();
    }
};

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
    ed->setMarginWidth(0, QStringLiteral("000000"));
    ed->setMarginLineNumbers(0, true);
    ed->setEdgeMode(QsciScintilla::EdgeLine);
    ed->setEdgeColumn(255);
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
    split->addWidget(buildTreeSide());
    fPanels = new TfmUnitEditPanels(fModel);
    fFilter = new TfmEditFilter(fModel, fMessages);
    fPanels->addWidget(fFilter);
    split->addWidget(fPanels);
    split->setSizes({400, 415});
    pcPages->addTab(split, tr(" Editor  "));
    edXml = xmlEditor();
    fXmlPage = pcPages->addTab(edXml, tr("   XML  "));

    sbEditor = named(new QStatusBar, "sbEditor");
    sbEditor->setSizeGripEnabled(false);
    box->addWidget(sbEditor);
    fProgress = new TfrmProgressMsg(this);
    wire();
    showPanel();
}

TfrmUnitEdit::~TfrmUnitEdit() {
    fModel.setTreeListener(nullptr);
}

QWidget* TfrmUnitEdit::buildTreeSide() {
    auto* left = new QWidget;
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(2, 2, 2, 2);
    auto* tbTree = named(new QToolBar, "tbTree");
    tbTree->setIconSize(QSize(14, 14));
    tbAdd = action(tbTree, "tbAdd", tr("Add"), tr("Add| Add new child node of the selected one"));
    tbDelete = action(tbTree, "tbDelete", tr("Del"), tr("Delete| Delete selected node"));
    tbTree->addSeparator();
    tbUp = action(tbTree, "tbUp", tr("Up"), tr("Up| Move selected node UP"));
    tbDown = action(tbTree, "tbDown", tr("Down"), tr("Down| Move selected node DOWN"));
    tbTree->addSeparator();
    tbCut =
        action(tbTree, "tbCut", tr("Cut"), tr("Cut| Cut selected node into the node-clipboard"));
    tbCopy = action(tbTree, "tbCopy", tr("Copy"),
                    tr("Copy| Copy selected node into the node-clipboard"));
    tbPaste =
        action(tbTree, "tbPaste", tr("Paste"), tr("Paste| Paste a node from the node-clipboard"));
    tbTree->addSeparator();
    tbExpand = action(tbTree, "tbExpand", tr("+"), tr("Expand| Full expand of all the nodes"));
    tbCollapse =
        action(tbTree, "tbCollapse", tr("-"), tr("Collapse| Full collapse of all the nodes"));
    leftBox->addWidget(tbTree);

    spLeft = new QSplitter(Qt::Vertical);
    tvUnits = named(new QTreeView, "tvUnits");
    tvUnits->setHeaderHidden(true);
    tvUnits->setMouseTracking(true);
    tvUnits->setUniformRowHeights(true);
    fTreeModel = new UnitTreeItemModel(fModel.treeModel(), tvUnits->font(), this);
    fModel.setTreeListener(fTreeModel);
    tvUnits->setModel(fTreeModel);
    tvUnits->setItemDelegate(new FrameDelegate(tvUnits));
    spLeft->addWidget(tvUnits);
    pnlErrors = new QWidget;
    auto* errBox = new QVBoxLayout(pnlErrors);
    errBox->setContentsMargins(0, 0, 0, 0);
    errBox->addWidget(header(tr("E r r o r s  (double click to see the error location)")));
    lbErrors = named(new QListWidget, "lbErrors");
    errBox->addWidget(lbErrors);
    spLeft->addWidget(pnlErrors);
    pnlErrors->hide();
    leftBox->addWidget(spLeft, 1);
    return left;
}

void TfrmUnitEdit::wire() {
    connect(tvUnits->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur) {
                if (fSyncing || fModel.filterMode()) return;
                if (cur.isValid())
                    fModel.Select(fTreeModel->pathOf(cur));
                else
                    fModel.Deselect();
                showPanel();
            });
    connect(tvUnits, &QTreeView::entered, this, [this](const QModelIndex& i) {
        bool isError = false;
        const std::string t = fModel.hoverText(fTreeModel->pathOf(i), isError);
        setStatus(qs(t), isError);
    });
    connect(lbErrors, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* li) { errorChosen(lbErrors->row(li)); });
    const std::pair<QAction*, TreeAction> actions[] = {
        {tbAdd, TreeAction::Add},    {tbDelete, TreeAction::Delete}, {tbUp, TreeAction::Up},
        {tbDown, TreeAction::Down},  {tbCut, TreeAction::Cut},       {tbCopy, TreeAction::Copy},
        {tbPaste, TreeAction::Paste}};
    for (const auto& [button, act] : actions)
        connect(button, &QAction::triggered, this, [this, a = act] { treeAction(a); });
    connect(tbExpand, &QAction::triggered, tvUnits, &QTreeView::expandAll);
    connect(tbCollapse, &QAction::triggered, tvUnits, &QTreeView::collapseAll);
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
        const QSignalBlocker b(tbFilter);
        tbFilter->setChecked(false);
    }
    std::optional<std::string> err;
    try {
        err = fModel.Execute(unitsFilename.toStdString());
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (err) {
        fMessages.info(*err);
        return false;
    }
    setWindowTitle(qs(fModel.caption()));
    {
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
    showErrors();
    const QModelIndex first = fTreeModel->indexOf(fModel.initialSelection());
    if (first.isValid()) {
        tvUnits->expand(first.parent());
        tvUnits->expand(first);
        tvUnits->setCurrentIndex(first); // selects it in the model too
    }
    showPanel();
}

bool TfrmUnitEdit::Execute(const QString& unitsFilename) {
    if (!load(unitsFilename)) return false;
    if (isVisible()) return false; // Open inside the editor: the new file replaces the old
    return exec() == QDialog::Accepted;
}

QString TfrmUnitEdit::Filename() const {
    return qs(fModel.Filename());
}

bool TfrmUnitEdit::holdsEdits() const {
    return fModel.modified() || (onXmlPage() && edXml->isModified());
}

void TfrmUnitEdit::reject() {
    if (!holdsEdits() || fMessages.yesNo(fModel.discardQuestion())) QDialog::reject();
}

bool TfrmUnitEdit::closeDiscarding() {
    if (!isVisible()) return true;
    if (holdsEdits() && !fMessages.yesNo(fModel.discardQuestion())) return false;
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
    fProgress->during([&](const ProgressFn& p) { ok = check(p); });
    QApplication::restoreOverrideCursor();
    return ok;
}

void TfrmUnitEdit::showSelection() {
    {
        const QScopedValueRollback<bool> g(fSyncing, true);
        const QModelIndex i = fTreeModel->indexOf(fModel.selected());
        if (i.isValid()) {
            tvUnits->expand(i.parent());
            tvUnits->setCurrentIndex(i);
            tvUnits->scrollTo(i);
        } else {
            tvUnits->selectionModel()->clear();
        }
    }
    showPanel();
}

void TfrmUnitEdit::showPanel() {
    const TreeButtons b = fModel.buttons();
    tbAdd->setEnabled(b.add);
    tbDelete->setEnabled(b.del);
    tbUp->setEnabled(b.up);
    tbDown->setEnabled(b.down);
    tbCut->setEnabled(b.cut);
    tbCopy->setEnabled(b.copy);
    tbPaste->setEnabled(b.paste);
    if (fModel.panel() == EditPanel::Filter)
        fPanels->setCurrentWidget(fFilter);
    else
        fPanels->showModel();
}

void TfrmUnitEdit::treeAction(TreeAction action) {
    std::string clip;
    {
        // Rows come and go in the view while the model works; its selection is set after.
        const QScopedValueRollback<bool> g(fSyncing, true);
        clip = fModel.apply(action);
    }
    if (!clip.empty()) QApplication::clipboard()->setText(qs(clip));
    showSelection();
    showErrors(); // a deleted item takes its errors along
}

void TfrmUnitEdit::showErrors() {
    lbErrors->clear();
    for (const auto& e : fModel.errors())
        lbErrors->addItem(qs(e.message));
    const bool show = lbErrors->count() > 0;
    if (show && !pnlErrors->isVisibleTo(this))
        spLeft->setSizes({spLeft->height() * 2 / 3, spLeft->height() / 3});
    pnlErrors->setVisible(show);
}

void TfrmUnitEdit::errorChosen(int row) {
    if (row < 0 || row >= static_cast<int>(fModel.errors().size())) return;
    const QModelIndex i = fTreeModel->indexOf(fModel.pathOf(fModel.errors()[row].node));
    if (!i.isValid()) return;
    tvUnits->selectionModel()->clearSelection();
    tvUnits->expand(i.parent().parent());
    tvUnits->expand(i.parent());
    tvUnits->setCurrentIndex(i);
    tvUnits->scrollTo(i);
}

bool TfrmUnitEdit::onXmlPage() const {
    return pcPages->currentIndex() == fXmlPage;
}

void TfrmUnitEdit::setXmlText(const QString& text) {
    edXml->setText(text);
    edXml->setModified(false);
}

void TfrmUnitEdit::pageChanged(int index) {
    if (index == fXmlPage) {
        setXmlText(qs(fModel.writerText()));
    } else if (auto err = fModel.BuildTree(edXml->text().toStdString())) {
        // Back to the text, so what the user typed there is neither lost nor ignored.
        {
            const QSignalBlocker b(pcPages);
            pcPages->setCurrentIndex(fXmlPage);
        }
        fMessages.info(*err);
        index = fXmlPage;
    } else {
        if (edXml->isModified()) fModel.noteEdited();
        tbFilter->setChecked(false);
        afterLoad();
    }
    tbFilter->setEnabled(index != fXmlPage);
    tbValidation->setEnabled(index != fXmlPage);
}

void TfrmUnitEdit::doValidate() {
    const bool ok = validating([this](const ProgressFn& p) { return fModel.Validate(false, p); });
    showErrors();
    if (ok) fMessages.info(TfrmUnitEditModel::kValidationConfirmed);
}

void TfrmUnitEdit::doDone() {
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
        if (onXmlPage()) afterLoad(); // the model was rebuilt from the text
        showErrors();
    }
    fMessages.info(message);
}

void TfrmUnitEdit::doSaveAs() {
    const std::string xml = onXmlPage() ? edXml->text().toStdString() : std::string();
    const std::string* xmlPtr = onXmlPage() ? &xml : nullptr;
    TfrmUnitEditModel::SaveResult r;
    validating([&](const ProgressFn& p) {
        r = fModel.CheckBeforeSave(xmlPtr, p);
        return r.ok;
    });
    if (!r.ok) {
        refused(r.message);
        return;
    }
    if (xmlPtr) afterLoad();
    const QString start = fileExists(fModel.Filename()) ? qs(fModel.Filename()) : fDir;
    QString path = QFileDialog::getSaveFileName(this, tr("Save Tarnel Units File"), start,
                                                tr("Tarnel Units (*.unt)"));
    if (path.isEmpty()) return;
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
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Tarnel Units File"), fDir,
                                                      tr("Tarnel Units (*.unt)"));
    if (path.isEmpty()) return;
    if (holdsEdits() && !fMessages.yesNo(fModel.discardQuestion())) return;
    load(path);
}

void TfrmUnitEdit::filterToggled(bool on) {
    fModel.setFilterMode(on);
    if (on) {
        fFilter->reset();
    } else { // the item current now, which may have changed during the filter mode
        const QModelIndex cur = tvUnits->currentIndex();
        if (cur.isValid())
            fModel.Select(fTreeModel->pathOf(cur));
        else
            fModel.Deselect();
    }
    showPanel();
}

void TfrmUnitEdit::setStatus(const QString& text, bool error) {
    sbEditor->showMessage(text);
    QPalette pal = sbEditor->palette();
    pal.setColor(QPalette::Window, error ? QApplication::palette().color(QPalette::ToolTipBase)
                                         : QApplication::palette().color(QPalette::Button));
    sbEditor->setAutoFillBackground(true);
    sbEditor->setPalette(pal);
}

bool TfrmUnitEdit::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        if (!tip.isEmpty()) setStatus(QStringLiteral(" ") + tip);
        return true;
    }
    return QDialog::event(e);
}

} // namespace tarnel
