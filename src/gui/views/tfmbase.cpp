/*
 * Builds the Base page's controls lazily and keeps them in step with TfmBaseModel. The constructor
 * only sets up an empty horizontal layout and hooks the model's OnChanged. makeControls then
 * creates a splitter holding two left grids (replaced and included units) and a right grid of base
 * units with Numerator and Denominator buttons. Each model change calls refresh, which only acts
 * once the splitter exists; it refills the right grid only when the model's inits counter moved,
 * then refills both left grids. Buttons, splitter drags and resizes all go through the model,
 * which stores the left width and applies the include.
 */
#include "gui/views/tfmbase.h"

#include "gui/widgets/qtext.h"

#include "gui/views/viewhint.h"
#include "gui/widgets/latecontrols.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarnel {

namespace {
// Builds a read-only grid with hidden headers: a single selected row at a time, arrows move
// between rows, and the last column takes any spare width.
QTableWidget* grid(const QString& name, int columns, QWidget* parent) {
    auto* g = new QTableWidget(0, columns, parent);
    g->setObjectName(name);
    g->setTabKeyNavigation(false); // arrows walk the rows; Tab goes on to the next control
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // refresh reads this 20 px back to compute the fixed height of the replaced-units grid.
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

QLabel* header(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QTableWidgetItem* cell(const QString& text) {
    auto* it = new QTableWidgetItem(text);
    it->setTextAlignment(Qt::AlignCenter);
    return it;
}

/// Rows of degree, symbol, "=", definition; the grid keeps `count` rows.
void showRows(QTableWidget* g, const std::vector<BaseRow>& rows, int count) {
    // clearContents drops the old items but keeps the row count, so setRowCount below decides how
    // many rows remain.
    g->clearContents();
    // The grid never has fewer rows than `count`: with count 3 and one BaseRow it shows 3 rows,
    // the last two empty; with 5 BaseRows it grows to 5.
    g->setRowCount(std::max<int>(count, static_cast<int>(rows.size())));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const BaseRow& b = rows[static_cast<size_t>(r)];
        g->setItem(r, 0, cell(QString::number(b.degree)));
        g->setItem(r, 1, cell(qs(b.sym)));
        g->setItem(r, 2, cell(QStringLiteral("=")));
        g->setItem(r, 3, cell(qs(b.def)));
    }
}
} // namespace

TfmBase::TfmBase(TfmBaseModel& model, QWidget* parent) : LatePage(parent), fModel(model) {
    setObjectName(QStringLiteral("fmBase1"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fModel.OnChanged = [this] {
        // OnChanged can fire before the page is first shown; Splitter1 is still null then and
        // there is nothing to redraw.
        if (Splitter1) refresh();
    };
}

// Made when the page is first shown: most starts never show it.
QWidget* TfmBase::makeControls() {
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    // layout() is the QHBoxLayout made in the constructor, with zero margins.
    layout()->addWidget(Splitter1);

    Panel5 = new QWidget(Splitter1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* left = new QVBoxLayout(Panel5);
    left->setContentsMargins(0, 2, 0, 0);
    left->addWidget(header("StaticText3", "Replaced Units", Panel5));
    sgReplacedUnits = grid("sgReplacedUnits", 4, Panel5);
    left->addWidget(sgReplacedUnits);
    left->addWidget(header("sttLeft", "Included Units", Panel5));
    sgIncludedUnits = grid("sgIncludedUnits", 4, Panel5);
    // Stretch 1 gives spare height to the included grid; refresh fixes the replaced grid's height.
    left->addWidget(sgIncludedUnits, 1);

    auto* Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* right = new QVBoxLayout(Panel1);
    right->setContentsMargins(2, 2, 0, 0);
    right->addWidget(
        header("StaticText1", "  The left cell unit of seleced row to be included as...", Panel1));
    auto* ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    tbNomin = new QToolButton(ToolBar1);
    tbNomin->setObjectName(QStringLiteral("tbNomin"));
    tbNomin->setText(QStringLiteral(" Numerator"));
    setViewHint(tbNomin, "| Insert selected category units as numerator");
    tbDenomin = new QToolButton(ToolBar1);
    tbDenomin->setObjectName(QStringLiteral("tbDenomin"));
    tbDenomin->setText(QStringLiteral(" Denominator "));
    setViewHint(tbDenomin, "| Insert selected category units as denominator");
    ToolBar1->addWidget(tbNomin);
    ToolBar1->addWidget(tbDenomin);
    right->addWidget(ToolBar1);
    right->addWidget(
        header("StaticText2",
               "  ... and the right cell units - inversed, so the target doesn't change ", Panel1));
    sgAllBaseUnits = grid("sgAllBaseUnits", 3, Panel1);
    right->addWidget(sgAllBaseUnits, 1);

    // The sign tells the model which side the selected unit goes on: +1 numerator, -1 denominator.
    connect(tbNomin, &QToolButton::clicked, this, [this] { includeSelected(+1); });
    connect(tbDenomin, &QToolButton::clicked, this, [this] { includeSelected(-1); });
    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { fModel.splitterMoved(Panel5->width(), width()); });
    return Splitter1;
}

TfmBase::~TfmBase() {
    // Cleared so the model, which outlives this widget, never calls refresh on a destroyed object.
    fModel.OnChanged = nullptr;
}

void TfmBase::includeSelected(int sign) {
    // currentRow is passed as it is, which is -1 when no row is current.
    fModel.include(sgAllBaseUnits->currentRow(), sign);
}

void TfmBase::showAllBaseUnits() {
    // Recorded before filling, so refresh can tell whether the model's Init ran again since.
    fShownInits = fModel.inits();
    const auto& all = fModel.allBaseUnits();
    sgAllBaseUnits->clearContents();
    sgAllBaseUnits->setRowCount(static_cast<int>(all.size()));
    for (int r = 0; r < static_cast<int>(all.size()); ++r) {
        sgAllBaseUnits->setItem(r, 0, cell(qs(all[static_cast<size_t>(r)].sym)));
        sgAllBaseUnits->setItem(r, 1, cell(QStringLiteral("=")));
        sgAllBaseUnits->setItem(r, 2, cell(qs(all[static_cast<size_t>(r)].def)));
    }
    sgAllBaseUnits->setColumnWidth(1, 24);
    // Called with null to reapply the splitter sizes after refilling; resizeEvent skips the base
    // handler when the event is null.
    resizeEvent(nullptr);
}

void TfmBase::refresh() {
    if (fShownInits != fModel.inits()) showAllBaseUnits();
    showRows(sgReplacedUnits, fModel.replaced(), fModel.replacedRowCount());
    const int rowHeight = sgReplacedUnits->verticalHeader()->defaultSectionSize();
    // With the default row height 20 and 2 replaced rows the grid is (20 + 1) * 2 + 3 = 45 px
    // high, so it shows exactly its rows without scrolling.
    sgReplacedUnits->setFixedHeight((rowHeight + 1) * fModel.replacedRowCount() + 3);
    showRows(sgIncludedUnits, fModel.included(), fModel.includedRowCount());
    for (QTableWidget* g : {sgReplacedUnits, sgIncludedUnits}) {
        g->setColumnWidth(0, 36);
        g->setColumnWidth(2, 24);
    }
}

void TfmBase::resizeEvent(QResizeEvent* event) {
    if (event) QWidget::resizeEvent(event);
    // Resizes arrive before makeControls has run; there is no splitter to size yet.
    if (!Splitter1) return;
    const int w = width();
    const int left = fModel.leftWidth(w);
    // With width 600, a left width of 200 and a handle of 5 the sizes are {200, 395}; max keeps
    // the right side from going negative on a narrow page.
    Splitter1->setSizes({left, std::max(0, w - left - Splitter1->handleWidth())});
}

} // namespace tarnel
