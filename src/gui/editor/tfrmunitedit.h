#pragma once
// The unit file editor window: a thin view of TfrmUnitEditModel. The tree side shows the
// model's tree and error list, the panels store every edit at once, and messages and
// questions go through the message interface it is given.

#include "core/views/uniteditmodel.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QStatusBar;
class QTabWidget;
class QsciScintilla;

namespace tarnel {

class IMessages;
class TfmEditFilter;
class TfmUnitEditPanels;
class TfmUnitTree;
class TfrmProgressMsg;

class TfrmUnitEdit : public QDialog {
    Q_OBJECT
  public:
    /// `unitConverterDir` is where the file dialogs start.
    TfrmUnitEdit(QString unitConverterDir, IMessages& messages, QWidget* parent = nullptr);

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
    /// Asks for a file to open (`save` false) or to save under, starting at `start`; ""
    /// when the user cancels. Unset, the open and save dialogs ask.
    using FileChooser = std::function<QString(bool save, const QString& start)>;
    void setFileChooser(FileChooser chooser) { fChooseFile = std::move(chooser); }

    static constexpr int HelpContext = 3219;

  public slots:
    /// Cancel, Escape and the title bar's close: asks before unsaved edits are dropped.
    void reject() override;

  protected:
    bool event(QEvent* e) override;

  private:
    void wire();
    void afterLoad();
    /// The model's panel and tree buttons.
    void showPanel();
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
    FileChooser fChooseFile;

    QAction *tbOpen, *tbSave, *tbFilter, *tbValidation, *tbDone, *tbCancel, *tbHelp;
    QTabWidget* pcPages;
    TfmUnitTree* fTree;
    TfmUnitEditPanels* fPanels;
    TfmEditFilter* fFilter;
    QsciScintilla* edXml;
    QStatusBar* sbEditor;
    TfrmProgressMsg* fProgress;
    int fXmlPage = 1;
};

} // namespace tarnel
