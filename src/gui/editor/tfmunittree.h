#pragma once
// The left side of the unit file editor: the tree tool bar, the tree of domains,
// categories and units (the model's tree through UnitTreeItemModel) and the error list
// below it, which follows the tree and leads to the item of a message on a double click.

#include "core/views/unitedittree.h"

#include <QWidget>

class QAction;
class QListWidget;
class QSplitter;
class QTreeView;

namespace tarnel {

class TfrmUnitEditModel;
class UnitTreeItemModel;

class TfmUnitTree : public QWidget {
    Q_OBJECT
  public:
    explicit TfmUnitTree(TfrmUnitEditModel& model, QWidget* parent = nullptr);
    ~TfmUnitTree() override;

    /// After a load: opens the first domain and category and selects that category.
    void showLoaded();
    /// The model's selection shown in the tree.
    void showSelection();
    /// The tree buttons as the model has them.
    void showButtons();
    /// The messages of the model's error list; hidden when there are none.
    void showErrors();
    /// The model item of the tree's current row; invalid when there is none.
    ItemPath currentPath() const;

  signals:
    /// The model's selection changed: its panel is to be shown.
    void selectionChanged();
    /// A text for the status bar (an error's message when `error` is set).
    void status(const QString& text, bool error);

  private:
    void treeAction(TreeAction action);
    void errorChosen(int row);

    TfrmUnitEditModel& fModel;
    bool fSyncing = false; // the tree's selection is being set from the model
    QAction *tbAdd, *tbDelete, *tbUp, *tbDown, *tbCut, *tbCopy, *tbPaste;
    QTreeView* tvUnits;
    UnitTreeItemModel* fTreeModel;
    QSplitter* spLeft;
    QWidget* pnlErrors;
    QListWidget* lbErrors;
};

} // namespace tarnel
