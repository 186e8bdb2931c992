#pragma once
// The unit file editor window: a thin view of TfrmUnitEditModel. The tree view shows the
// model's tree through UnitTreeItemModel; the panels store every edit at once; messages
// and questions go through the message interface it is given.

#include "core/views/uniteditmodel.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QListWidget;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTreeView;
class QsciScintilla;

namespace tarnel {

class IMessages;
class TfmEditFilter;
class TfmUnitEditPanels;
class TfrmProgressMsg;
class UnitTreeItemModel;

class TfrmUnitEdit : public QDialog {
    Q_OBJECT
  public:
    /// `unitConverterDir` is where the file dialogs start.
    TfrmUnitEdit(QString unitConverterDir, IMessages& messages, QWidget* parent = nullptr);
    ~TfrmUnitEdit() override;

    /// Loads the file and shows the window modally; true when left with Done. A file
    /// that does not parse shows the parser's message and the window does not open.
    bool Execute(const QString& unitsFilename);
    /// Loads the file without showing the window; false (message shown) when it fails.
    bool load(const QString& unitsFilename);
    QString Filename() const;
    TfrmUnitEditModel& model() { return fModel; }
    /// True while the window holds edits that no file has received.
    bool holdsEdits() const;
    /// Closes the window with Cancel, asking first when it holds edits; false when the
    /// user keeps them (the window stays). True at once when the window is not shown.
    bool closeDiscarding();
    /// The web search of the name buttons (category, unit); unset, the buttons are off.
    void setSearchWeb(std::function<void(const std::string&, const std::string&)> search);
    /// Opens a help context; unset, the Help button is off.
    void setHelp(std::function<void(int)> help);

    static constexpr int HelpContext = 3219;

  public slots:
    /// Cancel, Escape and the title bar's close: asks before unsaved edits are dropped.
    void reject() override;

  protected:
    bool event(QEvent* e) override;

  private:
    QWidget* buildTreeSide();
    void wire();
    void afterLoad();
    /// The model's selection shown in the tree, the panel and the tree buttons.
    void showSelection();
    /// The model's panel and tree buttons.
    void showPanel();
    void treeAction(TreeAction action);
    void showErrors();
    void errorChosen(int row);
    void pageChanged(int index);
    bool onXmlPage() const;
    void setXmlText(const QString& text);
    /// Runs a validating step with the progress window up and the wait cursor.
    bool validating(const std::function<bool(const ProgressFn&)>& check);
    void doValidate();
    void doDone();
    void doSaveAs();
    /// Shows why Done or Save As did not save.
    void refused(const std::string& message);
    void doOpen();
    void filterToggled(bool on);
    void setStatus(const QString& text, bool error = false);

    QString fDir;
    IMessages& fMessages;
    TfrmUnitEditModel fModel;
    std::function<void(int)> fHelp;
    bool fSyncing = false; // the tree's selection is being set from the model

    QAction *tbOpen, *tbSave, *tbFilter, *tbValidation, *tbDone, *tbCancel, *tbHelp;
    QAction *tbAdd, *tbDelete, *tbUp, *tbDown, *tbCut, *tbCopy, *tbPaste, *tbExpand, *tbCollapse;
    QTabWidget* pcPages;
    QTreeView* tvUnits;
    UnitTreeItemModel* fTreeModel;
    QSplitter* spLeft;
    QWidget* pnlErrors;
    QListWidget* lbErrors;
    TfmUnitEditPanels* fPanels;
    TfmEditFilter* fFilter;
    QsciScintilla* edXml;
    QStatusBar* sbEditor;
    TfrmProgressMsg* fProgress;
    int fXmlPage = 1;
};

} // namespace tarnel
