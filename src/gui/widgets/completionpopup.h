#pragma once
// The units a typed name may become, in a list under a line edit. The list never takes
// the focus: keys stay in the edit box, and the popup takes only what is meant for it.
// Up and Down move into and through the list; Enter or Tab put the highlighted symbol in
// place of the typed name only after that (or a click on an entry puts it at once), so
// typing a whole symbol and pressing Enter or Tab works exactly as without the popup.
// Escape closes an open list. The symbol goes in as typed text does (textEdited).

#include "core/views/unitcompleter.h"

#include <QHash>
#include <QObject>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QListWidget;

namespace tarnel {

class CompletionPopup : public QObject {
    Q_OBJECT
  public:
    /// Attach after the box's own event filters: this one must see keys first. `active`
    /// tells whether completion applies now (always when unset). The completer must live
    /// as long as the box; rebuilding it in place is seen at the next keystroke.
    CompletionPopup(QLineEdit* edit, const UnitCompleter& completer,
                    UnitCompleter::Text kind = UnitCompleter::Text::Quantity,
                    std::function<bool()> active = {});
    ~CompletionPopup() override;

    /// The list window (for tests and pictures).
    QListWidget* list() const { return fList; }
    bool isOpen() const;
    /// Whether an open list of the box `watched` takes this key press: for a filter of
    /// the whole application, which sees keys before the box's own filters do.
    static bool takesKey(QObject* watched, const QKeyEvent* key);
    /// At most this many offers are listed.
    static constexpr size_t kMaxOffers = 40;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool takes(const QKeyEvent* key) const;
    /// Follows the text and the caret; opens the list only for `typed` text.
    void follow(bool typed);
    void move(int step);
    void insertCurrent();
    void close();
    void place();

    QLineEdit* fEdit;
    const UnitCompleter& fCompleter;
    UnitCompleter::Text fKind;
    std::function<bool()> fActive;
    QListWidget* fList;
    bool fChosen = false; // the user moved into the list
    bool fInserting = false;
    QString fShownFor; // the typed name the list shows offers for, with its place
    int fLabelWidth = 0;
    int fWidth = 0;              // the list's width so far
    QHash<QString, int> fWidths; // of labels in the list's font
};

} // namespace tarnel
