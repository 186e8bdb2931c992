/*
 * Builds one row of the Simple view and shows its model in it. The constructor makes the captions,
 * the two unit lists, the SI buttons and the degree controls, wires each user action to a call on
 * the model, and installs the model's OnChanged hook to refresh. refresh refills the lists only
 * when the model's items version moved, sets their positions with signals blocked, updates hints,
 * captions and visibility, then places every child by hand in layOut, which also runs on each
 * resize. The unit lists tell a step (key or wheel) from a pick and report settling on Enter or
 * when focus moves away.
 */
#include "gui/views/tfmsimpleone.h"

#include "core/views/flagguard.h"
#include "core/views/tfmsimpleonemodel.h"
#include "gui/views/viewhint.h"
#include "gui/widgets/viewcolours.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tarnel {

namespace {
// Fixed widths in pixels handed to the model's row layout; the degree panel sits this far from the
// right edge.
constexpr int kDegreeWidth = 64;
constexpr int kArrowWidth = 26;
constexpr int kSIWidth = 26;

QWidget* panel(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

/// The list's entries for type-ahead: "sq.metre", "cub.metre" and "square kilometre"
/// are found by the unit's name ("metre", "kilometre") as well as by their whole text.
class UnitListItems : public QStandardItemModel {
  public:
    using QStandardItemModel::QStandardItemModel;
    // Scans forward from start's row and collects matches until hits is reached; a negative hits
    // means no limit.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        const QString typed = value.toString();
        if (role != Qt::DisplayRole || !(flags & Qt::MatchStartsWith) || typed.isEmpty())
            return QStandardItemModel::match(start, role, value, hits, flags);
        // A text matches when it begins with the typed text, or when what follows one of the
        // prefixes does: typing "met" finds "sq.metre", since "sq." is cut and "metre" starts with
        // "met". The prefix itself is compared case-sensitively, the rest not.
        auto found = [&typed](const QString& text) {
            if (text.startsWith(typed, Qt::CaseInsensitive)) return true;
            for (const char* prefix : {"sq.", "cub.", "square ", "cubic "})
                if (text.startsWith(QLatin1String(prefix)) &&
                    text.mid(int(strlen(prefix))).startsWith(typed, Qt::CaseInsensitive))
                    return true;
            return false;
        };
        QModelIndexList out;
        const int n = rowCount();
        for (int k = 0; k < n && (hits < 0 || out.size() < hits); ++k) {
            // With wrapping the scan goes round once: n = 5, start row 3 and k = 3 give row 1.
            // Without it, a row past the end stops the scan at the next line.
            const int r = (flags & Qt::MatchWrap) ? (start.row() + k) % n : start.row() + k;
            if (r >= n) break;
            if (found(item(r)->text())) out << index(r, 0);
        }
        return out;
    }
};

/// A unit list that tells a key step through it (arrows, paging, type-ahead, the wheel
/// while closed) from a pick in the open list, and says when the user settles: Enter, or
/// focus moving on to another control.
class UnitList : public QComboBox {
  public:
    // Called on Enter and on focus leaving for another control; empty until the row sets it.
    std::function<void()> onSettle;

    explicit UnitList(QWidget* parent) : QComboBox(parent) {}
    bool stepping() const { return fStepping; }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter settles before the base handler sees the key.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onSettle)
            onSettle();
        // fStepping reads true while the base handler runs, so an activated signal it emits counts
        // as a step.
        const FlagGuard step(fStepping, true);
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        const FlagGuard step(fStepping, true);
        QComboBox::wheelEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QComboBox::focusOutEvent(event);
        // Its own pop-up opening, or the window losing activation (also as it is destroyed,
        // its views already gone), is no move away; a row being taken down (its model
        // already gone) is hidden first.
        const Qt::FocusReason why = event->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && isVisible() &&
            onSettle)
            onSettle();
    }

  private:
    bool fStepping = false;
};

UnitList* unitList(const char* name, QWidget* parent) {
    auto* c = new UnitList(parent);
    c->setObjectName(name);
    // The list owns its items model, whose match gives type-ahead the unit-name search.
    c->setModel(new UnitListItems(c));
    // Open, the list shows 16 entries and scrolls; a style that pops the list up as a
    // menu would cover the whole screen with a long one.
    c->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    c->setMaxVisibleItems(16);
    // Width comes from four characters of content, not from the longest unit name; layOut sets the
    // real geometry.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(4);
    return c;
}

void setBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QToolButton* toolButton(const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(false);
    // Without focus, clicking the button leaves focus on a list, so the click does not make that
    // list settle.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

TfmSimpleOne::TfmSimpleOne(TfmSimpleOneModel& model, QWidget* parent)
    : QFrame(parent), fModel(model) {
    setObjectName(QString::fromStdString(model.name));
    setFixedHeight(kHeight);

    pnlCat = panel("pnlCat", this);
    lbCat = label("lbCat", "", pnlCat);
    sttPlus = label("sttPlus", "", pnlCat);
    sttL2 = label("sttL2", "", pnlCat);
    for (QLabel* l : {sttPlus, sttL2}) {
        QFont f = l->font();
        // The two small captions at nine tenths of the label font: 10 pt becomes 9 pt.
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
    }

    pnlSource = panel("pnlSource", this);
    auto* inList = unitList("cbInUnit", pnlSource);
    cbInUnit = inList;
    sbSI_Source = toolButton("sbSI_Source", pnlSource);
    sbSI_Source->setText("SI");
    sbSI_Source->setToolTip("SI unit");

    pnlDoubleArrow = panel("pnlDoubleArrow", this);
    lbArrows = label("lbArrows", ">>", pnlDoubleArrow);
    lbArrows->setAlignment(Qt::AlignCenter);

    pnlTarget = panel("pnlTarget", this);
    auto* outList = unitList("cbOutUnit", pnlTarget);
    cbOutUnit = outList;
    sbSI_Target = toolButton("sbSI_Target", pnlTarget);
    sbSI_Target->setText("SI");
    sbSI_Target->setToolTip("SI unit");

    pnlDegree = panel("pnlDegree", this);
    lbDegree = label("lbDegree", "", pnlDegree);
    setBold(lbDegree);
    // lbDegree exists from here on; before this, changeEvent skips colouring it.
    colourDegree();
    lbDegree->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbDegree = panel("sbDegree", pnlDegree);
    auto* spin = new QVBoxLayout(sbDegree);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    auto* up = toolButton("sbDegreeUp", sbDegree);
    up->setArrowType(Qt::UpArrow);
    auto* down = toolButton("sbDegreeDown", sbDegree);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        // Two 15 px buttons stack to the 30 px that layOut gives sbDegree.
        b->setFixedSize(18, 15);
        spin->addWidget(b);
    }
    lbX = label("lbX", "x", pnlDegree);
    setBold(lbX);

    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Plain);

    // User choices only: a programmatic selection runs no handler.
    connect(inList, &QComboBox::activated, this,
            [this, inList](int i) { inList->stepping() ? fModel.stepIn(i) : fModel.chooseIn(i); });
    connect(outList, &QComboBox::activated, this, [this, outList](int i) {
        outList->stepping() ? fModel.stepOut(i) : fModel.chooseOut(i);
    });
    // Both lists settle the same row model.
    for (UnitList* list : {inList, outList})
        list->onSettle = [this] { fModel.settle(); };
    connect(sbSI_Source, &QToolButton::clicked, this, [this] { fModel.siSource(); });
    connect(sbSI_Target, &QToolButton::clicked, this, [this] { fModel.siTarget(); });
    connect(up, &QToolButton::clicked, this, [this] { fModel.degreeUp(); });
    connect(down, &QToolButton::clicked, this, [this] { fModel.degreeDown(); });
    // The model calls back here whenever the row changes; the first refresh below fills the lists,
    // as fFilled is still false.
    fModel.OnChanged = [this] { refresh(); };
    refresh();
}

// Both lists get the same texts, one entry per model item, with signals blocked while cleared and
// refilled; storing the version stops refresh refilling until the model's items change.
void TfmSimpleOne::fillLists() {
    QStringList texts;
    texts.reserve(static_cast<int>(fModel.items().size()));
    for (const TUnitItem& item : fModel.items())
        texts << QString::fromStdString(item.text);
    for (QComboBox* c : {cbInUnit, cbOutUnit}) {
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(texts);
    }
    fItemsVersion = fModel.itemsVersion();
    fFilled = true;
}

void TfmSimpleOne::refresh() {
    // Lists shown at version 3 with a model at 4 are refilled before the positions are set, so the
    // indexes refer to the new entries.
    if (!fFilled || fItemsVersion != fModel.itemsVersion()) fillLists();
    {
        // Indexes are set only where they differ, and with signals blocked, so showing the model's
        // positions raises no index signal.
        const QSignalBlocker blockIn(cbInUnit), blockOut(cbOutUnit);
        if (cbInUnit->currentIndex() != fModel.inPos()) cbInUnit->setCurrentIndex(fModel.inPos());
        if (cbOutUnit->currentIndex() != fModel.outPos())
            cbOutUnit->setCurrentIndex(fModel.outPos());
    }
    const QString inHint = longHint(fModel.inHint()), outHint = longHint(fModel.outHint());
    if (cbInUnit->statusTip() != inHint) cbInUnit->setStatusTip(inHint);
    // Only a change of the target list's hint goes to the status bar; the source hint only updates
    // its tip.
    if (cbOutUnit->statusTip() != outHint) {
        cbOutUnit->setStatusTip(outHint);
        emit hintChanged(outHint);
    }
    lbCat->setText(QString::fromStdString(fModel.catCaption()));
    sttPlus->setText(QString::fromStdString(fModel.plusCaption()));
    sttL2->setText(QString::fromStdString(fModel.l2Caption()));
    sttPlus->setVisible(fModel.supShown());
    sttL2->setVisible(fModel.supShown());
    lbDegree->setText(QString::fromStdString(fModel.degreeText()));
    sbDegree->setVisible(fModel.degreeButtonsShown());
    lbX->setVisible(fModel.xShown);
    // Greyed, not disabled: a unit picked here still takes the target back from To.
    QPalette out = palette();
    // While TargetTyped, the active and inactive text colours take the disabled ones; otherwise
    // the row's palette goes on unchanged, which undoes any earlier greying.
    if (fModel.TargetTyped)
        for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            for (const auto group : {QPalette::Active, QPalette::Inactive})
                out.setColor(group, role, out.color(QPalette::Disabled, role));
    cbOutUnit->setPalette(out);
    // SI buttons only when Expanded, the same flag layOut passes to the model's layout.
    sbSI_Source->setVisible(fModel.Expanded);
    sbSI_Target->setVisible(fModel.Expanded);
    // Placed again last, since captions and visible buttons may just have changed.
    layOut();
}

void TfmSimpleOne::colourDegree() {
    QPalette degree = palette();
    // The degree colour is taken from ViewColours for the row's current palette.
    degree.setColor(QPalette::WindowText, ViewColours::of(degree).degree);
    lbDegree->setPalette(degree);
}

void TfmSimpleOne::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // The null check covers a palette change arriving before the constructor has made lbDegree.
    if (event->type() == QEvent::PaletteChange && lbDegree) colourDegree();
}

void TfmSimpleOne::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOut();
}

void TfmSimpleOne::layOut() {
    const int w = width();
    // The model splits the width into the category, source and list widths and the SI button's
    // left edge.
    const TSimpleRowLayout l =
        TfmSimpleOneModel::layout(w, kDegreeWidth, kArrowWidth, kSIWidth, fModel.Expanded);
    // One pixel short of the row: the bottom pixel line belongs to Shape1.
    const int h = kHeight - 1;
    pnlCat->setGeometry(0, 0, l.cat, h);
    lbCat->setGeometry(0, 0, l.cat, h);
    const int line = sttPlus->sizeHint().height();
    // The two small captions sit at the bottom of the category cell: with a 14 px line, sttPlus
    // lands at y 14 and sttL2 at y 28.
    sttPlus->setGeometry(0, h - 2 * line - 2, l.cat, line);
    sttL2->setGeometry(0, h - line - 2, l.cat, line);
    pnlSource->setGeometry(l.cat, 0, l.source, h);
    pnlDoubleArrow->setGeometry(l.cat + l.source, 0, kArrowWidth, h);
    lbArrows->setGeometry(0, 0, kArrowWidth, h);
    // To starts after the source cell and the arrows and takes the source's width.
    pnlTarget->setGeometry(l.cat + l.source + kArrowWidth, 0, l.source, h);
    // The degree panel is pinned to the right edge whatever the model gives the other cells.
    pnlDegree->setGeometry(w - kDegreeWidth, 0, kDegreeWidth, h);
    const int listHeight = cbInUnit->sizeHint().height();
    // Lists are centred vertically, and one taller than the row starts at the top; with 24 px
    // lists, top is 10.
    const int top = std::max(0, (h - listHeight) / 2);
    for (QComboBox* c : {cbInUnit, cbOutUnit})
        c->setGeometry(3, top, l.list, listHeight);
    for (QToolButton* b : {sbSI_Source, sbSI_Target})
        b->setGeometry(l.siLeft, top, kSIWidth, listHeight);
    // Inside the 64 px degree panel: the text at 0–22, the buttons at 25–43, the x at 48–62;
    // sbDegree's top is (44 − 30) / 2 = 7.
    lbDegree->setGeometry(0, 0, 22, h);
    sbDegree->setGeometry(25, (h - 30) / 2, 18, 30);
    lbX->setGeometry(48, 0, 14, h);
    Shape1->setGeometry(0, kHeight - 1, w, 1);
}

} // namespace tarnel
