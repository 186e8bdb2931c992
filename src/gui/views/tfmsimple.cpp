/*
 * Builds the Simple view inside a scroll area: an upper panel of numerator rows, a dark rule, and
 * a lower panel of denominator rows that takes the spare height. The constructor makes the panels
 * first, then hooks the model's OnRowsRebuilt and OnConverted callbacks and builds the rows once;
 * the destructor unhooks them. A rebuild replaces every row widget, upper rows before lower, while
 * a conversion only refreshes the existing widgets and updates the typed-target notice and
 * message.
 */
#include "gui/views/tfmsimple.h"

#include "gui/views/tfmsimpleone.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tarnel {

namespace {
// Floor for the upper panel's height and the fixed height of the "1" caption, so an empty
// numerator still keeps a line.
constexpr int kMinUpperHeight = 40;

// Rows stacked edge to edge at the top of their panel, so each keeps its own fixed height and any
// space left over stays below them.
QVBoxLayout* rowColumn(QWidget* w) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->setAlignment(Qt::AlignTop);
    return l;
}
} // namespace

TfmSimple::TfmSimple(TfmSimpleModel& model, QWidget* parent) : QWidget(parent), fModel(model) {
    setObjectName("fmSimple1");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The rows keep their height however small the window: what does not fit scrolls,
    // and no row is ever drawn over another.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("sbRows");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Over the rows while To holds a target typed in other units than theirs.
    lbTargetTyped = new QLabel("target typed", content);
    lbTargetTyped->setObjectName("lbTargetTyped");
    lbTargetTyped->setAlignment(Qt::AlignCenter);
    lbTargetTyped->setEnabled(false); // greyed, as the rows are
    lbTargetTyped->hide();
    layout->addWidget(lbTargetTyped);

    pnlUpper = new QFrame(content);
    pnlUpper->setObjectName("pnlUpper");
    fUpperRows = rowColumn(pnlUpper);
    lbOne = new QLabel("1", pnlUpper);
    lbOne->setObjectName("lbOne");
    lbOne->setAlignment(Qt::AlignCenter);
    QFont one = lbOne->font();
    one.setBold(true);
    one.setPointSize(14);
    lbOne->setFont(one);
    lbOne->setFixedHeight(kMinUpperHeight);
    fUpperRows->addWidget(lbOne);

    ShapeDiv = new QFrame(content);
    ShapeDiv->setObjectName("ShapeDiv");
    ShapeDiv->setFixedHeight(3);
    // A dark rule with a navy outline.
    ShapeDiv->setFrameShape(QFrame::Box);
    ShapeDiv->setFrameShadow(QFrame::Plain);
    ShapeDiv->setAutoFillBackground(true);
    QPalette rule = ShapeDiv->palette();
    rule.setColor(QPalette::Window, QColor(0x27, 0x4E, 0x4E));
    rule.setColor(QPalette::WindowText, QColor(Qt::darkBlue));
    ShapeDiv->setPalette(rule);

    pnlLower = new QFrame(content);
    pnlLower->setObjectName("pnlLower");
    fLowerRows = rowColumn(pnlLower);

    layout->addWidget(pnlUpper);
    layout->addWidget(ShapeDiv);
    layout->addWidget(pnlLower, 1);

    // The panels and layouts above must exist before these hooks and the first rebuild, which adds
    // rows to them.
    fModel.OnRowsRebuilt = [this] { rebuildRows(); };
    fModel.OnConverted = [this] { afterConversion(); };
    rebuildRows();
}

TfmSimple::~TfmSimple() {
    fModel.OnRowsRebuilt = nullptr;
    fModel.OnConverted = nullptr;
}

void TfmSimple::rebuildRows() {
    // The old rows' models are gone: their widgets must never be refreshed again.
    for (TfmSimpleOne* w : fRows) {
        // Hidden at once, so a list losing focus while its row is taken down does not settle into
        // the removed model; deleteLater frees the widget only when control returns to the event
        // loop.
        w->hide();
        w->deleteLater();
    }
    fRows.clear();
    int upper = 0, lowerRows = 0;
    for (bool lower : {false, true})
        for (TfmSimpleOneModel* row : fModel.rows(lower)) {
            auto* w = new TfmSimpleOne(*row, lower ? pnlLower : pnlUpper);
            (lower ? fLowerRows : fUpperRows)->addWidget(w);
            connect(w, &TfmSimpleOne::hintChanged, this, &TfmSimple::hintChanged);
            fRows.push_back(w);
            ++(lower ? lowerRows : upper);
        }
    // The bare "1" shows only when the model's upper caption is exactly "1".
    lbOne->setVisible(fModel.upperCaption() == "1");
    // No upper rows give 40 px, one row gives max(40, 45) = 45, three rows give 135.
    pnlUpper->setFixedHeight(std::max(kMinUpperHeight, upper * TfmSimpleOne::kHeight));
    // Only a minimum: with its stretch factor the lower panel may grow past its rows.
    pnlLower->setMinimumHeight(lowerRows * TfmSimpleOne::kHeight);
}

void TfmSimple::refreshRows() {
    for (TfmSimpleOne* w : fRows)
        w->refresh();
}

void TfmSimple::afterConversion() {
    refreshRows();
    // The notice shows only while To holds a typed target and there are rows to grey.
    lbTargetTyped->setVisible(fModel.targetTyped() && !fRows.empty());
    // An empty message emits nothing.
    if (!fModel.lastMessage().empty())
        emit conversionMessage(QString::fromStdString(fModel.lastMessage()));
}

} // namespace tarnel
