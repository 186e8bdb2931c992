#pragma once
// The From/To panel on screen: a 4 x 2 grid with the edit box over the value cell. Every
// decision (what a key does, what a click on the grid does, what the cells show) is the
// model's; this widget only paints the model's cells and forwards events to it.

#include "core/views/tfmiomodel.h"
#include "gui/widgets/viewcolours.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;

namespace tarnel {

class UnitCompleter;

class TfmIO : public QWidget {
    Q_OBJECT
  public:
    TfmIO(TfmIOModel& model, QWidget* parent = nullptr);
    ~TfmIO() override;

    TfmIOModel& model() { return fModel; }
    /// Once after creation: value mode, mode unlocked.
    void Init();
    /// Asks the history view to record the current pair.
    void LogIt() { emit logRequested(); }
    /// Shows the model's cells and lays the panel out again.
    void refresh();
    /// Completion of unit names, set once with the shell's completer (rebuilt in place on
    /// reload): in From while the whole text is edited, in To while a target is typed.
    void setCompleter(const UnitCompleter& completer);
    const UnitCompleter* completer() const { return fCompleter; }
    /// The From box, where the window puts the focus.
    QLineEdit* sourceBox() const { return eSource; }
    /// Whether the panel uses this key itself before a window-wide meaning applies: Enter
    /// and Escape while a target is being typed in To.
    bool keepsKey(const QObject* watched, int key) const;

  signals:
    /// The notation's message for what the user typed changed ("" when it went away).
    void typingError(const QString& text);
    void logRequested();
    /// The refusal shown for the target changed ("" when there is none).
    void refusalChanged(const QString& text);
    /// Whether the panel holds a result that may be copied changed.
    void resultAvailable(bool available);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildMenus();
    void layOut();
    void reportError();
    bool sourceKey(class QKeyEvent* key);
    bool targetKey(class QKeyEvent* key);
    void targetFocus(QEvent* event);
    /// To shows the target's unit part, selected, for typing over.
    void startTargetEdit();
    /// Enter (or Tab, or leaving) in To: the typed unit part becomes the target; false
    /// when it does not read, and the box keeps it for mending.
    bool commitTarget();
    /// The line under the panel: a typing error, else a refusal, else why a key was
    /// refused; empty and quiet otherwise.
    void showMessage();
    /// The meaningful colours for the palette in force, and the boxes that keep them.
    void applyColours();
    void gridMouseUp(class QMouseEvent* mouse);
    void copy(const std::string& text);

    TfmIOModel& fModel;
    // Null until built: the grid's viewport reports a resize while the rest is made.
    QTableWidget* sgIO = nullptr;
    QLineEdit* eSource = nullptr;
    QLineEdit* eTarget = nullptr;
    QLabel* lblMessage = nullptr;
    QMenu* pmIOEdit = nullptr;
    QMenu* pmIOTable = nullptr;
    QAction *piCopyTarget = nullptr, *piCopyBoth = nullptr;
    std::string fReported; // the message last sent with typingError
    std::string fRefusalShown;
    bool fResultShown = false;
    ViewColours fColours;        // for the palette in force
    std::string fKeyTip;         // why the last key in From was refused
    bool fEditingTarget = false; // To holds the unit part being typed
    QString fTargetStart;        // what To held when the typing began
    const UnitCompleter* fCompleter = nullptr;
};

} // namespace tarnel
