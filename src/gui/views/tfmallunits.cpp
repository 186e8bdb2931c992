/*
 * Shows the data of a TfmAllUnitsModel in a page whose controls are made only when it is first
 * shown, and sends the user's actions back to that model. The model's OnChanged callback runs
 * refresh, which copies captions, visibility, grid rows, selections and the tree's state into the
 * widgets. While it does so fRefreshing is set, so the selection signals this causes are not sent
 * back as user choices. Tree clicks, grid selections, buttons and splitter drags call model
 * methods, and those methods report back through OnChanged. The destructor clears both callbacks
 * because the model outlives the page.
 */
#include "gui/views/tfmallunits.h"

#include "gui/widgets/qtext.h"
#include "gui/widgets/websearch.h"

#include "gui/views/categorytree.h"
#include "gui/views/viewhint.h"
#include "gui/widgets/latecontrols.h"
#include "gui/widgets/viewcolours.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarnel {

namespace {
QTableWidget* unitGrid(const QString& name, QWidget* parent) {
    auto* g = new QTableWidget(0, 2, parent);
    g->setObjectName(name);
    g->setTabKeyNavigation(false); // arrows walk the rows; Tab goes on to the next control
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // Each row gets a default height of 20 pixels.
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without mouse tracking, cellEntered would fire only while a button is held, and the status
    // hint connected below relies on it.
    g->setMouseTracking(true);
    return g;
}
} // namespace

TfmAllUnits::TfmAllUnits(const QString& name, ConverterSession& session, TfmAllUnitsModel& model,
                         QWidget* parent)
    : LatePage(parent), fSession(session), fModel(model) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fModel.OnChanged = [this] {
        // Until the controls exist Splitter1 is null and the change is skipped. refresh reads
        // everything it shows from the model each time it runs.
        if (Splitter1) refresh();
    };
    // Engine messages are converted to QString and passed on as the message signal for the status
    // bar.
    fModel.OnMessage = [this](const std::string& m) { emit message(qs(m)); };
}

// Made when the page is first shown: a start shows one page.
QWidget* TfmAllUnits::makeControls() {
    auto* layout = this->layout();
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1);

    fTree = new CategoryTree(Splitter1);
    pnlDimentions = new QWidget(Splitter1);
    pnlDimentions->setObjectName(QStringLiteral("pnlDimentions"));
    // The panel is filtered so that its Resize events can set the target box's height in
    // eventFilter.
    pnlDimentions->installEventFilter(this);
    auto* dims = new QVBoxLayout(pnlDimentions);
    dims->setContentsMargins(2, 0, 0, 0);

    gbSource = new QGroupBox(pnlDimentions);
    gbSource->setObjectName(QStringLiteral("gbSource"));

    auto* src = new QVBoxLayout(gbSource);
    src->setContentsMargins(3, 3, 3, 3);
    tbarDegree = new QWidget(gbSource);
    tbarDegree->setObjectName(QStringLiteral("tbarDegree"));
    auto* bar = new QHBoxLayout(tbarDegree);
    bar->setContentsMargins(0, 0, 0, 0);
    tbNomer = hintedToolButton("tbNomer", " Numerator ", "| Put selected unit in the numerator",
                               tbarDegree);
    tbDenomin = hintedToolButton("tbDenomin", " Denominator ",
                                 "| Put selected unit in the denomerator", tbarDegree);
    sbSearch4Unit = hintedToolButton(
        "sbSearch4Unit", "Web", "Search the web| Search the web for selected unit", tbarDegree);
    // refresh enables the button again whenever the model has a source row.
    sbSearch4Unit->setEnabled(false); // until a unit row is selected
    bar->addWidget(tbNomer);
    bar->addWidget(tbDenomin);
    bar->addStretch(1);
    bar->addWidget(sbSearch4Unit);
    src->addWidget(tbarDegree);
    sgSource = unitGrid("sgSource", gbSource);
    src->addWidget(sgSource, 1);
    dims->addWidget(gbSource, 1);

    gbTarget = new QGroupBox(QStringLiteral(" Target (To) Units "), pnlDimentions);
    gbTarget->setObjectName(QStringLiteral("gbTarget"));
    // Both boxes are filtered so that eventFilter can paint their backgrounds.
    for (QGroupBox* box : {gbSource, gbTarget})
        box->installEventFilter(this);
    applyColours();
    auto* trg = new QVBoxLayout(gbTarget);
    trg->setContentsMargins(3, 3, 3, 3);
    sgTarget = unitGrid("sgTarget", gbTarget);
    trg->addWidget(sgTarget, 1);
    dims->addWidget(gbTarget, 0, Qt::AlignBottom);

    // fRefreshing is passed by reference, so the tree's lambdas check its value at the moment a
    // signal arrives, not the value it had when they were connected.
    connectBrowsing(fTree, fModel, fRefreshing);
    connect(fTree, &CategoryTree::webSearchClicked, this, [this, &session = fSession] {
        searchWebFor(session, selectedCategoryName(), "", fLinkOpener);
    });
    connect(sbSearch4Unit, &QToolButton::clicked, this, [this, &session = fSession] {
        const int r = fModel.sourceRow();
        // sourceRow can be -1 or beyond the rows, and then nothing is searched.
        if (r >= 0 && r < static_cast<int>(fModel.rows().size()))
            searchWebFor(session, selectedCategoryName(),
                         fModel.rows()[static_cast<size_t>(r)].name, fLinkOpener);
    });
    connect(sgSource, &QTableWidget::itemSelectionChanged, this, [this] {
        // Both checks are needed: refresh selecting a row must not feed back into the model, and a
        // cleared selection leaves currentRow at -1.
        if (!fRefreshing && sgSource->currentRow() >= 0)
            fModel.selectSourceRow(sgSource->currentRow());
    });
    connect(sgTarget, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!fRefreshing && sgTarget->currentRow() >= 0)
            fModel.selectTargetRow(sgTarget->currentRow());
    });
    // A click, Enter, or leaving the grid settles the target; key steps do not.
    connect(sgTarget, &QTableWidget::cellClicked, this, [this] { fModel.recordPair(); });
    // The filter lets Enter and leaving the grid record the pair as well (see eventFilter).
    sgTarget->installEventFilter(this);
    connect(sgSource, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The row is selected first, so that include works on the row that was double-clicked,
        // just like the Numerator button does.
        fModel.selectSourceRow(row);
        fModel.include(+1);
    });
    connect(tbNomer, &QToolButton::clicked, this, [this] { fModel.include(+1); });
    connect(tbDenomin, &QToolButton::clicked, this, [this] { fModel.include(-1); });
    // The model gets the tree's width and the page's width, and later gives back a tree width
    // through treeWidth in resizeEvent.
    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { fModel.splitterMoved(fTree->width(), width()); });
    // The grid's hint for a cell is the status-bar text, not a pop-up.
    for (QTableWidget* g : {sgSource, sgTarget})
        connect(g, &QTableWidget::cellEntered, this, [this, g](int row, int) {
            const auto& rows = fModel.rows();
            // cellEntered can report a row that no longer exists after the rows change, so it is
            // checked against the model.
            if (row >= 0 && row < static_cast<int>(rows.size()))
                showStatusHint(g, "| " + qs(rows[static_cast<size_t>(row)].name) + " [" +
                                      qs(rows[static_cast<size_t>(row)].symbol) + "]");
        });
    return Splitter1;
}

TfmAllUnits::~TfmAllUnits() {
    fModel.OnChanged = nullptr;
    fModel.OnMessage = nullptr;
}

void TfmAllUnits::fillGrid(QTableWidget* grid) {
    const auto& rows = fModel.rows();
    // Both grids get the same rows, name then symbol, and setRowCount drops any rows beyond the
    // new count. With stretchLastSection the symbol column takes the width the name column leaves.
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(qs(rows[static_cast<size_t>(r)].name)));
        grid->setItem(r, 1, new QTableWidgetItem(qs(rows[static_cast<size_t>(r)].symbol)));
    }
    grid->resizeColumnToContents(0);
}

void TfmAllUnits::selectRow(QTableWidget* grid, int row) {
    // Any row outside the grid, including the model's -1 for no row, clears the selection.
    if (row < 0 || row >= grid->rowCount()) {
        grid->clearSelection();
        return;
    }
    // The current cell is moved only when it is on another row, and then the whole row is
    // selected.
    if (grid->currentRow() != row) grid->setCurrentCell(row, 0);
    grid->selectRow(row);
}

void TfmAllUnits::refresh() {
    // The model's own changes reach the widgets without coming back as user selections.
    fRefreshing = true;
    // The model's Init built the tree again from new data (or the controls were just
    // made): the grids' rows and the splitter's place start over with it.
    const bool rebuilt = fShownTree != fModel.browser().builds();
    if (rebuilt) {
        // When the build count changes, the tree is rebuilt from the new data and fShownRows is
        // reset, so the version check below fills both grids again.
        fShownTree = fModel.browser().builds();
        fTree->rebuild(fModel.browser().tree());
        fShownRows = -1;
    }
    gbSource->setTitle(qs(fModel.sourceCaption()));
    gbTarget->setVisible(fModel.targetVisible());
    tbarDegree->setVisible(fModel.degreeBarVisible());
    // The grids are filled again only when the rows' version changes, so a change of selection
    // alone keeps their items.
    if (fShownRows != fModel.rowsVersion()) {
        fShownRows = fModel.rowsVersion();
        fillGrid(sgSource);
        fillGrid(sgTarget);
    }
    selectRow(sgSource, fModel.sourceRow());
    selectRow(sgTarget, fModel.targetRow());
    sbSearch4Unit->setEnabled(fModel.sourceRow() >= 0);
    // Both grids hold the same rows, so both are scrolled to centre the same row.
    if (const int s = fModel.scrollRow(); s >= 0 && s < sgSource->rowCount()) {
        sgSource->scrollToItem(sgSource->item(s, 0), QAbstractItemView::PositionAtCenter);
        sgTarget->scrollToItem(sgTarget->item(s, 0), QAbstractItemView::PositionAtCenter);
    }
    // The tree is updated while fRefreshing is still set, so a selection it reports during the
    // update is ignored by connectBrowsing.
    fTree->present(fModel.browser());
    fRefreshing = false;
    // After a rebuild the splitter is resized to the model's tree width. The null event skips the
    // base class call.
    if (rebuilt) resizeEvent(nullptr);
}

void TfmAllUnits::resizeEvent(QResizeEvent* event) {
    if (event) QWidget::resizeEvent(event);
    if (!Splitter1) return;
    const int w = width();
    // The model picks the tree's width, and the grids get the rest minus the handle, never below
    // 0. With w = 800, left = 250 and a 5-pixel handle, the sizes are 250 and 545.
    const int left = fModel.treeWidth(w);
    Splitter1->setSizes({left, std::max(0, w - left - Splitter1->handleWidth())});
}

void TfmAllUnits::applyColours() {
    // Painted under each box (eventFilter) rather than set as its palette's window
    // colour, which its grids and buttons would inherit.
    const ViewColours colours = ViewColours::of(palette());
    fSourceBack = colours.sourceBox;
    fTargetBack = colours.targetBox;
    gbSource->update();
    gbTarget->update();
}

void TfmAllUnits::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // gbSource is null until the controls are made, so a palette change before then has nothing to
    // recolour.
    if (event->type() == QEvent::PaletteChange && gbSource) applyColours();
}

bool TfmAllUnits::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgTarget) {
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        // The event is still passed on, so the grid handles Enter and focus loss as usual.
        if (enter || event->type() == QEvent::FocusOut) fModel.recordPair();
    }
    if ((watched == gbSource || watched == gbTarget) && event->type() == QEvent::Paint) {
        auto* box = static_cast<QWidget*>(watched);
        // The filter runs before the box's own paint event and does not stop it, so the frame and
        // title are drawn over this fill.
        QPainter(box).fillRect(box->rect(), watched == gbSource ? fSourceBack : fTargetBack);
    }
    // The target box's height is set from the panel's height only while the target box is shown.
    if (watched == pnlDimentions && event->type() == QEvent::Resize && fModel.targetVisible())
        gbTarget->setFixedHeight(TfmAllUnitsModel::targetHeight(pnlDimentions->height()));
    return QWidget::eventFilter(watched, event);
}

std::string TfmAllUnits::selectedCategoryName() const {
    const TreeCategory* c = fModel.browser().selectedCategory();
    // With nothing selected the name is empty, and that empty name is what gets passed to
    // searchWebFor.
    return c ? c->name : std::string();
}

} // namespace tarnel
