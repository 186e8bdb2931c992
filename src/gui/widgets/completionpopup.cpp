#include "gui/widgets/completionpopup.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

namespace tarnel {

namespace {
constexpr int kVisibleRows = 8;

// The typed name at the caret, in the edit box's own positions (UTF-16).
struct Token {
    int start = 0, length = 0;
    QString typed;
};

Token tokenAt(const QLineEdit* edit, UnitCompleter::Text kind) {
    const QString text = edit->text();
    const QByteArray utf8 = text.toUtf8();
    const auto caret = static_cast<size_t>(text.left(edit->cursorPosition()).toUtf8().size());
    const CompletionToken t =
        UnitCompleter::token(std::string_view(utf8.constData(), size_t(utf8.size())), caret, kind);
    const int start = int(QString::fromUtf8(utf8.constData(), qsizetype(t.start)).size());
    const int length =
        int(QString::fromUtf8(utf8.constData() + t.start, qsizetype(t.length)).size());
    return {start, length, QString::fromStdString(t.text)};
}
} // namespace

CompletionPopup::CompletionPopup(QLineEdit* edit, const UnitCompleter& completer,
                                 UnitCompleter::Text kind, std::function<bool()> active)
    : QObject(edit), fEdit(edit), fCompleter(completer), fKind(kind), fActive(std::move(active)) {
    // A window of its own that the window manager never activates, so the edit box
    // keeps the focus and every key.
    fList = new QListWidget;
    fList->setObjectName(QStringLiteral("lbCompletion"));
    fList->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    fList->setAttribute(Qt::WA_ShowWithoutActivating);
    fList->setFocusPolicy(Qt::NoFocus);
    fList->viewport()->setFocusPolicy(Qt::NoFocus);
    fList->setFrameShape(QFrame::Box); // a plain edge against the window below
    fList->setUniformItemSizes(true);
    fList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fList->setSelectionMode(QAbstractItemView::SingleSelection);
    fList->setFont(edit->font());
    connect(fList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        fList->setCurrentItem(item);
        insertCurrent();
    });

    edit->installEventFilter(this);
    if (QWidget* w = edit->window(); w != edit) w->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] { follow(true); });
    connect(edit, &QLineEdit::textChanged, this, [this] { follow(false); });
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this] { follow(false); });
}

CompletionPopup::~CompletionPopup() {
    delete fList;
}

bool CompletionPopup::isOpen() const {
    return fList->isVisible();
}

bool CompletionPopup::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A window shortcut on a key the open list uses would take it first.
        if (watched == fEdit && takes(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        if (watched != fEdit || !isOpen()) break;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!takes(key)) {
            // Enter and Tab do what they do without the list.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                key->key() == Qt::Key_Tab)
                close();
            break;
        }
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)
            move(key->key() == Qt::Key_Down ? 1 : -1);
        else if (key->key() == Qt::Key_Escape)
            close();
        else
            insertCurrent();
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        if (watched == fEdit || watched == fEdit->window()) close();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == fEdit->window()) close();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CompletionPopup::takesKey(QObject* watched, const QKeyEvent* key) {
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto* popup =
        edit ? edit->findChild<CompletionPopup*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return popup && popup->takes(key);
}

// The keys an open list takes (Enter and Tab only after the user moved into it).
bool CompletionPopup::takes(const QKeyEvent* key) const {
    if (!isOpen() || (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) return false;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return fChosen && fList->currentItem();
    default:
        return false;
    }
}

void CompletionPopup::follow(bool typed) {
    if (fInserting || (!typed && !isOpen())) return;
    if (!fEdit->hasFocus()) return close();
    if (fActive && !fActive()) return close();
    const Token t = tokenAt(fEdit, fKind);
    if (t.typed.isEmpty()) return close();
    const QString shownFor = QString::number(t.start) + ':' + t.typed;
    if (isOpen() && shownFor == fShownFor) return;
    const std::vector<Completion> offers = fCompleter.matches(t.typed.toStdString(), kMaxOffers);
    if (offers.empty()) return close();
    fShownFor = shownFor;
    fChosen = false;
    // The items are kept and their texts replaced: cheaper than new items per keystroke.
    const int n = int(offers.size());
    while (fList->count() > n)
        delete fList->takeItem(fList->count() - 1);
    while (fList->count() < n)
        new QListWidgetItem(fList);
    fLabelWidth = 0;
    const QFontMetrics metrics(fList->font());
    for (int i = 0; i < n; ++i) {
        const QString label = QString::fromStdString(offers[size_t(i)].label);
        fList->item(i)->setText(label);
        fList->item(i)->setData(Qt::UserRole, QString::fromStdString(offers[size_t(i)].symbol));
        // Shaping a text costs more than the rest of a keystroke: each label once.
        auto width = fWidths.find(label);
        if (width == fWidths.end()) width = fWidths.insert(label, metrics.horizontalAdvance(label));
        fLabelWidth = std::max(fLabelWidth, *width);
    }
    fList->setCurrentRow(-1);
    fList->scrollToTop();
    place();
    fList->show();
}

void CompletionPopup::move(int step) {
    int row = fChosen ? fList->currentRow() + step : step > 0 ? 0 : fList->count() - 1;
    if (row < 0) {
        // Up from the first entry goes back to the typing: Enter is the box's again.
        fList->setCurrentRow(-1);
        fList->clearSelection();
        fChosen = false;
        return;
    }
    fList->setCurrentRow(std::min(row, fList->count() - 1));
    fChosen = true;
}

void CompletionPopup::insertCurrent() {
    QListWidgetItem* item = fList->currentItem();
    if (!item) return;
    const QString symbol = item->data(Qt::UserRole).toString();
    close();
    const Token t = tokenAt(fEdit, fKind);
    if (t.typed.isEmpty()) return;
    fInserting = true;
    // insert() is an edit as typing is: textEdited tells the panel the new text.
    fEdit->setSelection(t.start, t.length);
    fEdit->insert(symbol);
    fInserting = false;
}

void CompletionPopup::close() {
    fChosen = false;
    fShownFor.clear();
    if (fList->isVisible()) fList->hide();
}

void CompletionPopup::place() {
    const int rows = std::min(fList->count(), kVisibleRows);
    const int frame = 2 * fList->frameWidth();
    const int scroll = fList->count() > rows ? fList->verticalScrollBar()->sizeHint().width() : 0;
    // The width only grows: a window resized on every keystroke gets a new backing store
    // each time, which costs more than all the rest of the keystroke.
    fWidth = std::max({fWidth, fEdit->width(), fLabelWidth + frame + scroll + 12});
    const int width = fWidth;
    const int height = rows * fList->sizeHintForRow(0) + frame;
    QPoint at = fEdit->mapToGlobal(QPoint(0, fEdit->height()));
    if (const QScreen* screen = fEdit->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + height > room.bottom()) at.setY(fEdit->mapToGlobal(QPoint(0, 0)).y() - height);
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - width)));
    }
    const QRect place(at, QSize(width, height));
    if (fList->geometry() != place) fList->setGeometry(place);
}

} // namespace tarnel
