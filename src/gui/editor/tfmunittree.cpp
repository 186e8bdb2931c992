/*
 * Builds the tree side of the editor and keeps it in step with the model in both directions.
 * Clicks on rows select in the model and emit selectionChanged. The model's own selection changes
 * come back through showSelection, with fSyncing stopping that echo from reaching the model again.
 * Tool bar actions go through treeAction, which lets the model change its tree while the item
 * model follows as its listener, then refreshes selection and errors. The error list is rebuilt
 * from the model's errors, and a double click on a message jumps to the item it names.
 */
#include "gui/editor/tfmunittree.h"

#include "core/views/uniteditmodel.h"
#include "gui/editor/editorwidgets.h"
#include "gui/editor/unittreeitemmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace tarnel {

namespace {
// Disabled categories and units stand out with a grey frame, also when red marks a fault.
class FrameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The default item is painted first, so the grey frame lies on top of any fault colouring.
        QStyledItemDelegate::paint(p, option, index);
        if (!index.data(UnitTreeItemModel::FrameRole).toBool()) return;
        p->save();
        p->setPen(QColor(128, 128, 128));
        // A one-pixel pen draws a rectangle one pixel wider and taller than the one it is given,
        // so shrinking it by one keeps the frame inside the cell.
        p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        p->restore();
    }
};
} // namespace

TfmUnitTree::TfmUnitTree(TfrmUnitEditModel& model, QWidget* parent)
    : QWidget(parent), fModel(model) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 2);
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
    QAction* tbExpand =
        action(tbTree, "tbExpand", tr("+"), tr("Expand| Full expand of all the nodes"));
    QAction* tbCollapse =
        action(tbTree, "tbCollapse", tr("-"), tr("Collapse| Full collapse of all the nodes"));
    box->addWidget(tbTree);

    spLeft = new QSplitter(Qt::Vertical);
    tvUnits = named(new QTreeView, "tvUnits");
    tvUnits->setHeaderHidden(true);
    // The entered signal that feeds the hover status only comes with mouse tracking on.
    tvUnits->setMouseTracking(true);
    tvUnits->setUniformRowHeights(true);
    // The item model is a child of this widget, so it is deleted with the tree.
    fTreeModel = new UnitTreeItemModel(fModel.treeModel(), tvUnits->font(), this);
    // The model reports its row changes to the item model through this listener; the destructor
    // detaches it again.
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
    box->addWidget(spLeft, 1);

    connect(tvUnits->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur) {
                // Changes made by showSelection or treeAction are ignored, so they do not loop
                // back into the model. In filter mode a click does not change the model's
                // selection; filterToggled picks the current row when the mode ends.
                if (fSyncing || fModel.filterMode()) return;
                if (cur.isValid())
                    fModel.Select(fTreeModel->pathOf(cur));
                else
                    fModel.Deselect();
                emit selectionChanged();
            });
    connect(tvUnits, &QTreeView::entered, this, [this](const QModelIndex& i) {
        bool isError = false;
        // hoverText sets isError when the item under the mouse carries a fault, so the status bar
        // is coloured.
        const std::string t = fModel.hoverText(fTreeModel->pathOf(i), isError);
        emit status(qs(t), isError);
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
}

TfmUnitTree::~TfmUnitTree() {
    // Detaches the item model from the model's tree notifications before the item model, a child
    // of this widget, is deleted.
    fModel.setTreeListener(nullptr);
}

void TfmUnitTree::showLoaded() {
    showErrors();
    const QModelIndex first = fTreeModel->indexOf(fModel.initialSelection());
    if (!first.isValid()) return;
    tvUnits->expand(first.parent());
    tvUnits->expand(first);
    // Unlike showSelection, fSyncing is not set here, so currentChanged selects the item in the
    // model and emits selectionChanged.
    tvUnits->setCurrentIndex(first); // selects it in the model too
}

ItemPath TfmUnitTree::currentPath() const {
    return fTreeModel->pathOf(tvUnits->currentIndex());
}

void TfmUnitTree::showSelection() {
    // The guard resets fSyncing to its previous value on every return from this method.
    const QScopedValueRollback<bool> g(fSyncing, true);
    const QModelIndex i = fTreeModel->indexOf(fModel.selected());
    if (i.isValid()) {
        tvUnits->expand(i.parent());
        tvUnits->setCurrentIndex(i);
        tvUnits->scrollTo(i);
    } else {
        // With no model selection the tree keeps no highlighted row.
        tvUnits->selectionModel()->clear();
    }
}

void TfmUnitTree::showButtons() {
    const TreeButtons b = fModel.buttons();
    tbAdd->setEnabled(b.add);
    tbDelete->setEnabled(b.del);
    tbUp->setEnabled(b.up);
    tbDown->setEnabled(b.down);
    tbCut->setEnabled(b.cut);
    tbCopy->setEnabled(b.copy);
    tbPaste->setEnabled(b.paste);
}

void TfmUnitTree::treeAction(TreeAction action) {
    std::string clip;
    {
        // Rows come and go in the view while the model works; its selection is set after.
        const QScopedValueRollback<bool> g(fSyncing, true);
        // apply returns text for the system clipboard, or "" when the action copies nothing.
        clip = fModel.apply(action);
    }
    if (!clip.empty()) QApplication::clipboard()->setText(qs(clip));
    // The selection is shown only after apply, once the rows it names are in the view.
    showSelection();
    showErrors(); // a deleted item takes its errors along
    emit selectionChanged();
}

void TfmUnitTree::showErrors() {
    lbErrors->clear();
    for (const auto& e : fModel.errors())
        lbErrors->addItem(qs(e.message));
    const bool show = lbErrors->count() > 0;
    // isVisibleTo checks visibility relative to this widget, so it also holds before the window is
    // shown. Only when the panel first appears is the splitter set to two thirds and one third,
    // e.g. height 600 gives 400 and 200. Later on, sizes the user dragged are kept.
    if (show && !pnlErrors->isVisibleTo(this))
        spLeft->setSizes({spLeft->height() * 2 / 3, spLeft->height() / 3});
    pnlErrors->setVisible(show);
}

void TfmUnitTree::errorChosen(int row) {
    // Rows outside the model's error list are ignored.
    if (row < 0 || row >= static_cast<int>(fModel.errors().size())) return;
    const QModelIndex i = fTreeModel->indexOf(fModel.pathOf(fModel.errors()[row].node));
    if (!i.isValid()) return;
    // Without clearing first, the old row could stay selected beside the new current one.
    tvUnits->selectionModel()->clearSelection();
    // Both levels above the item are expanded so that a unit deep in the tree becomes visible.
    tvUnits->expand(i.parent().parent());
    tvUnits->expand(i.parent());
    tvUnits->setCurrentIndex(i);
    tvUnits->scrollTo(i);
}

} // namespace tarnel
