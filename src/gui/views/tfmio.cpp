#include "gui/views/tfmio.h"

#include "gui/widgets/completionpopup.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/viewcolours.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnel {

namespace {
constexpr int kRowHeight = 28;
constexpr int kSignWidth = 26;

// The To cell of a refusal: empty, framed in the error colour.
class RefusalFrame : public QStyledItemDelegate {
  public:
    RefusalFrame(const TfmIOModel& model, QObject* parent)
        : QStyledItemDelegate(parent), fModel(model) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        if (index.row() != 1 || index.column() != 3) return;
        if (fModel.targetState() != TargetState::Refused) return;
        p->save();
        p->setPen(QPen(ViewColours::of(option.palette).error, 2));
        p->drawRect(option.rect.adjusted(1, 1, -1, -1));
        p->restore();
    }

  private:
    const TfmIOModel& fModel;
};
} // namespace

TfmIO::TfmIO(TfmIOModel& model, QWidget* parent) : QWidget(parent), fModel(model) {
    setObjectName(QStringLiteral("fmIO1"));
    QFont big = font();
    big.setPixelSize(17);

    sgIO = new QTableWidget(2, 4, this);
    sgIO->setObjectName(QStringLiteral("sgIO"));
    sgIO->setFont(big);
    sgIO->horizontalHeader()->hide();
    sgIO->verticalHeader()->hide();
    sgIO->horizontalHeader()->setMinimumSectionSize(0);
    sgIO->horizontalHeader()->setStretchLastSection(true);
    sgIO->verticalHeader()->setMinimumSectionSize(0);
    sgIO->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgIO->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sgIO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgIO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgIO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgIO->setSelectionMode(QAbstractItemView::NoSelection);
    sgIO->setFocusPolicy(Qt::NoFocus);
    // Tab moves between the boxes over the grid and on, never from cell to cell.
    sgIO->setTabKeyNavigation(false);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            if (row == 0) item->setBackground(palette().color(QPalette::Button));
            sgIO->setItem(row, col, item);
        }
    sgIO->setTextElideMode(Qt::ElideNone);
    sgIO->item(0, 2)->setTextAlignment(Qt::AlignCenter);
    QFont hint = big;
    hint.setPixelSize(13); // "<-" fits the narrow sign column
    sgIO->item(0, 2)->setFont(hint);
    sgIO->item(1, 2)->setTextAlignment(Qt::AlignCenter);
    sgIO->horizontalHeader()->resizeSection(2, kSignWidth);
    sgIO->setItemDelegate(new RefusalFrame(fModel, sgIO));
    sgIO->viewport()->installEventFilter(this);

    eSource = new QLineEdit(sgIO->viewport());
    eSource->setObjectName(QStringLiteral("eSource"));
    eSource->setFont(big);
    eSource->installEventFilter(this);
    connect(eSource, &QLineEdit::textEdited, this, [this](const QString& text) {
        fModel.clearLastError();
        fKeyTip.clear();
        fModel.userEdited(text.toStdString());
        reportError();
    });

    // To: the result as text; where the view converts to a chosen target, the user types
    // the target's unit part here. Transparent, so the cell's refusal frame shows.
    eTarget = new QLineEdit(sgIO->viewport());
    eTarget->setObjectName(QStringLiteral("eTarget"));
    eTarget->setFont(big);
    eTarget->setFrame(false);
    QPalette clear = eTarget->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    eTarget->setPalette(clear);
    eTarget->installEventFilter(this);
    connect(eTarget, &QLineEdit::textEdited, this, [this] {
        fModel.clearLastError();
        reportError();
    });
    setTabOrder(eSource, eTarget);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblPanelMessage"));
    lblMessage->setContentsMargins(4, 0, 4, 0);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyColours();

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(sgIO);
    box->addWidget(lblMessage);
    // The panel is as high as its two rows and the message line, which keeps its place
    // when empty so nothing below jumps as messages come and go.
    const int line = lblMessage->fontMetrics().height() + 4;
    lblMessage->setFixedHeight(line);
    setFixedHeight(2 * kRowHeight + 2 * sgIO->frameWidth() + line);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    buildMenus();
    fModel.OnCellsChanged = [this] { refresh(); };
    refresh();
}

TfmIO::~TfmIO() {
    fModel.OnCellsChanged = nullptr;
}

void TfmIO::buildMenus() {
    pmIOEdit = new QMenu(this);
    pmIOEdit->setObjectName(QStringLiteral("pmIOEdit"));
    QAction* piCut = pmIOEdit->addAction(tr("Cut"), eSource, &QLineEdit::cut);
    QAction* piCopy = pmIOEdit->addAction(tr("Copy"), eSource, &QLineEdit::copy);
    QAction* piPaste = pmIOEdit->addAction(tr("Paste"), eSource, &QLineEdit::paste);
    piCut->setObjectName(QStringLiteral("piCut"));
    piCopy->setObjectName(QStringLiteral("piCopy"));
    piPaste->setObjectName(QStringLiteral("piPaste"));
    eSource->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(eSource, &QWidget::customContextMenuRequested, this,
            [this, piCut, piCopy, piPaste](const QPoint& at) {
                piCut->setEnabled(eSource->hasSelectedText());
                piCopy->setEnabled(eSource->hasSelectedText());
                piPaste->setEnabled(!QApplication::clipboard()->text().isEmpty());
                pmIOEdit->popup(eSource->mapToGlobal(at));
            });

    pmIOTable = new QMenu(this);
    pmIOTable->setObjectName(QStringLiteral("pmIOTable"));
    QAction* piCopySource =
        pmIOTable->addAction(tr("Copy Source"), this, [this] { copy(fModel.Source()); });
    piCopyTarget = pmIOTable->addAction(tr("Copy Target"), this, [this] {
        if (fModel.hasResult()) copy(fModel.Target());
    });
    piCopyBoth = pmIOTable->addAction(tr("Copy Both"), this, [this] { copy(fModel.bothText()); });
    piCopySource->setObjectName(QStringLiteral("piCopySource"));
    piCopyTarget->setObjectName(QStringLiteral("piCopyTarget"));
    piCopyBoth->setObjectName(QStringLiteral("piCopyBoth"));
}

void TfmIO::Init() {
    fModel.Init();
}

void TfmIO::setCompleter(const UnitCompleter& completer) {
    if (fCompleter) return;
    fCompleter = &completer;
    // Installed after the panel's key filter, so the list sees its keys first.
    new CompletionPopup(eSource, completer, UnitCompleter::Text::Quantity,
                        [this] { return fModel.EditMode(); });
    new CompletionPopup(eTarget, completer, UnitCompleter::Text::UnitPart,
                        [this] { return fEditingTarget; });
}

void TfmIO::refresh() {
    const QString edit = qs(fModel.editText());
    // setText is not a user edit: textEdited stays quiet, so this never loops back.
    if (eSource->text() != edit) eSource->setText(edit);
    // A keystroke changes little: only what differs is set, since each palette or item
    // change costs a repolish or a repaint.
    const ViewColours& colours = fColours;
    const QColor base = fModel.editColour() == EditColour::Invalid ? colours.invalid
                        : fModel.editColour() == EditColour::EditMode
                            ? colours.editMode
                            : palette().color(QPalette::Base);
    if (eSource->palette().color(QPalette::Base) != base) {
        QPalette p = palette();
        p.setColor(QPalette::Base, base);
        eSource->setPalette(p);
    }
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            // To's box shows the target; the cell under it stays empty.
            const QString text = row == 1 && col == 3 ? QString() : qs(fModel.cell(col, row));
            if (sgIO->item(row, col)->text() != text) sgIO->item(row, col)->setText(text);
        }
    const QColor sign = fModel.signCellEditColours() ? colours.invalid : colours.gridBase;
    if (sgIO->item(1, 2)->background().color() != sign) sgIO->item(1, 2)->setBackground(sign);
    const QString tip = qs(fModel.refusal());
    if (eTarget->toolTip() != tip) eTarget->setToolTip(tip);
    eTarget->setReadOnly(!fModel.targetTypable());
    if (!fModel.targetTypable()) fEditingTarget = false;
    if (!fEditingTarget) {
        const QString shown = qs(fModel.cell(3, 1));
        if (eTarget->text() != shown) {
            eTarget->setText(shown);
            eTarget->setCursorPosition(0);
        }
    }
    layOut();
    if (!fModel.lastError().empty()) reportError();
    if (fModel.refusal() != fRefusalShown) {
        fRefusalShown = fModel.refusal();
        emit refusalChanged(qs(fRefusalShown));
    }
    showMessage();
    if (fModel.hasResult() != fResultShown) {
        fResultShown = fModel.hasResult();
        emit resultAvailable(fResultShown);
    }
}

void TfmIO::layOut() {
    if (!eSource || !eTarget) return; // still being built
    QHeaderView* h = sgIO->horizontalHeader();
    h->resizeSection(2, kSignWidth);
    sgIO->resizeColumnToContents(0);
    h->resizeSection(0, h->sectionSize(0) + 5);
    h->resizeSection(
        1, TfmIOModel::unitColumnWidth(sgIO->viewport()->width(), kSignWidth, h->sectionSize(0)));
    QRect r = sgIO->visualRect(sgIO->model()->index(1, 0));
    if (fModel.EditMode()) r.setRight(sgIO->visualRect(sgIO->model()->index(1, 1)).right());
    eSource->setGeometry(r);
    eTarget->setGeometry(sgIO->visualRect(sgIO->model()->index(1, 3)).adjusted(3, 3, -3, -3));
}

void TfmIO::reportError() {
    if (fModel.lastError() == fReported) return;
    fReported = fModel.lastError();
    emit typingError(qs(fReported));
    showMessage();
}

void TfmIO::showMessage() {
    const std::string& text = !fReported.empty()          ? fReported
                              : !fModel.refusal().empty() ? fModel.refusal()
                                                          : fKeyTip;
    const QString shown = qs(text);
    if (lblMessage->text() == shown) return;
    lblMessage->setText(shown);
    lblMessage->setToolTip(shown); // the whole text, where the line is too narrow
}

void TfmIO::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) applyColours();
}

void TfmIO::applyColours() {
    // The fixed colours, readable on the desktop's palette of the moment: worked out once
    // per palette, not per keystroke.
    fColours = ViewColours::of(palette());
    QPalette target = eTarget->palette();
    target.setColor(QPalette::Text, fColours.target);
    eTarget->setPalette(target);
    QPalette error = lblMessage->palette();
    error.setColor(QPalette::WindowText, fColours.error);
    lblMessage->setPalette(error);
}

bool TfmIO::eventFilter(QObject* watched, QEvent* event) {
    if (watched == eSource && event->type() == QEvent::KeyPress)
        return sourceKey(static_cast<QKeyEvent*>(event));
    if (watched == eTarget && event->type() == QEvent::KeyPress)
        return targetKey(static_cast<QKeyEvent*>(event));
    if (watched == eTarget &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        targetFocus(event);
    if (watched == sgIO->viewport() && event->type() == QEvent::MouseButtonRelease)
        gridMouseUp(static_cast<QMouseEvent*>(event));
    // The viewport gets its width only after the panel's own resize (and, before the
    // first show, only when it is shown): lay out when it really changes.
    if (watched == sgIO->viewport() && event->type() == QEvent::Resize) layOut();
    return QWidget::eventFilter(watched, event);
}

// True when the key is swallowed. Only typed characters go through the model's filter;
// cursor keys and shortcuts such as Ctrl+V stay the edit box's own.
bool TfmIO::sourceKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_Tab && fModel.EditMode()) {
        // Tab commits whole-text editing and moves on; a text that does not read stays.
        fModel.clearLastError();
        fModel.commitEdit();
        reportError();
        return fModel.EditMode() && !fModel.ModeLocked;
    }
    char32_t c = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        c = U'\r';
    } else if (key->key() == Qt::Key_Backspace) {
        c = U'\b';
    } else {
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint()) return false;
        c = text.toUcs4().value(0);
    }
    const int caret = eSource->cursorPosition();
    switch (fModel.filterKey(c, caret)) {
    case KeyAction::Pass:
        return false; // the edit itself reports through textEdited
    case KeyAction::StepOver:
        eSource->cursorForward(false, 1);
        return true;
    case KeyAction::Swallow:
        // Never nothing: say why the key did not go in, under the box.
        fKeyTip = fModel.keyTip();
        showMessage();
        return true;
    default: {
        fModel.clearLastError();
        fModel.keyPress(c, caret); // a mode switch rewrites the text
        const EditSelection sel = fModel.editSelection();
        if (fModel.EditMode() && (sel.start > 0 || sel.length > 0))
            eSource->setSelection(sel.start, sel.length);
        reportError();
        return true;
    }
    }
}

bool TfmIO::keepsKey(const QObject* watched, int key) const {
    return watched == eTarget && fEditingTarget &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape);
}

bool TfmIO::targetKey(QKeyEvent* key) {
    // Where To is read-only the box keeps its own keys: the cursor, selecting, Ctrl+C.
    if (!fModel.targetTypable()) return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitTarget();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return !commitTarget(); // a text that does not read keeps the focus
    case Qt::Key_Escape:
        if (!fEditingTarget) return false;
        fEditingTarget = false; // the last target comes back
        refresh();
        return true;
    default:
        break;
    }
    // After a result, typing starts a new target over the shown unit part.
    const bool edits = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                       (!key->text().isEmpty() && key->text().at(0).isPrint() &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
    if (edits && !fEditingTarget) startTargetEdit();
    return false;
}

void TfmIO::targetFocus(QEvent* event) {
    const auto* focus = static_cast<QFocusEvent*>(event);
    if (event->type() == QEvent::FocusIn) {
        if (!fModel.targetTypable() || fEditingTarget) return;
        startTargetEdit();
        // A click places the caret after focusing: select once it has.
        if (focus->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, eTarget, [this] {
                if (fEditingTarget) eTarget->selectAll();
            });
        return;
    }
    // A menu popping up or another window coming to the front is no leaving: the typing
    // goes on when the user is back. Leaving for another control settles it.
    if (!fEditingTarget || focus->reason() == Qt::PopupFocusReason ||
        focus->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (eTarget->text() == fTargetStart) {
        fEditingTarget = false;
        refresh();
        return;
    }
    commitTarget();
}

void TfmIO::startTargetEdit() {
    fEditingTarget = true;
    fTargetStart = qs(fModel.targetUnitsText());
    eTarget->setText(fTargetStart);
    eTarget->selectAll();
}

bool TfmIO::commitTarget() {
    if (!fEditingTarget) return true;
    if (eTarget->text() != fTargetStart) {
        fModel.clearLastError();
        const bool read = fModel.typeTarget(eTarget->text().toStdString());
        reportError();
        if (!read) return false;
        // A target the user typed is a settled choice: the History records the pair.
        if (fModel.hasResult()) LogIt();
    }
    fEditingTarget = false;
    refresh();
    return true;
}

void TfmIO::gridMouseUp(QMouseEvent* mouse) {
    const QModelIndex at = sgIO->indexAt(mouse->position().toPoint());
    if (!at.isValid()) return;
    fModel.clearLastError();
    const MouseAction a = fModel.mouseUp(at.column(), at.row(), mouse->button() == Qt::RightButton);
    reportError();
    if (!a.popup) return;
    piCopyTarget->setEnabled(a.copyTarget);
    piCopyBoth->setEnabled(a.copyBoth);
    pmIOTable->popup(mouse->globalPosition().toPoint());
}

void TfmIO::copy(const std::string& text) {
    if (text.empty()) return; // no result: the clipboard keeps what it had
    QApplication::clipboard()->setText(qs(text));
}

} // namespace tarnel
