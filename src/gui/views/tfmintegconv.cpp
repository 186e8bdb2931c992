/*
 * Builds the integrated converter frame: a splitter with the From/To panel area on the left and a
 * tab widget on the right holding a category tree page and a History page. The main window
 * supplies the panel and both views later through placePanel, placeSimple and placeHistory. The
 * model's OnChanged drives refresh, and its OnShowCategories switches to the tree page and redoes
 * the split. The Numerator and Denominator buttons and a tree double-click all call the model's
 * include and pass its outcome to the session's messages. fRefreshing is raised while refresh runs
 * and is shared by reference with connectBrowsing.
 */
#include "gui/views/tfmintegconv.h"

#include "gui/widgets/sizedtabs.h"
#include "gui/widgets/websearch.h"

#include "gui/views/categorytree.h"
#include "gui/views/viewhint.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace tarnel {

namespace {
// Minimum height of pnlIO, the area that receives the From/To panel.
constexpr int kPanelHeight = 65;
// Lower bound for the tab pane's width, used both as its minimum width and in layOut.
constexpr int kMinPageWidth = 180;

QToolButton* toolButton(const QString& name, const QString& caption, const QString& hint,
                        QToolBar* bar) {
    QToolButton* b = hintedToolButton(name, caption, hint, bar);
    bar->addWidget(b);
    return b;
}
} // namespace

TfmIntegConv::TfmIntegConv(ConverterSession& session, TfmIntegConvModel& model, QWidget* parent)
    : QFrame(parent), fModel(model) {
    setObjectName("fmIntegConv1");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1);

    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName("Panel1");
    fLeftLayout = new QVBoxLayout(Panel1);
    fLeftLayout->setContentsMargins(0, 0, 0, 0);
    fLeftLayout->setSpacing(0);
    pnlIO = new QWidget(Panel1);
    pnlIO->setObjectName("pnlIO");
    pnlIO->setMinimumHeight(kPanelHeight);
    fIOLayout = new QVBoxLayout(pnlIO);
    fIOLayout->setContentsMargins(0, 0, 0, 0);
    fLeftLayout->addWidget(pnlIO);
    auto* rule = new QWidget(Panel1);
    rule->setObjectName("Panel2");
    rule->setFixedHeight(2);
    rule->setAutoFillBackground(true);
    QPalette white = rule->palette();
    white.setColor(QPalette::Window, Qt::white);
    rule->setPalette(white);
    fLeftLayout->addWidget(rule);
    // The layout now holds pnlIO at 0, the rule at 1 and the stretch at 2; placeSimple inserts at
    // index 2, so the Simple view lands between the rule and the stretch.
    fLeftLayout->addStretch(1);

    PageControl1 = new SizedTabs(QSize(-1, 24), Splitter1);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setMinimumWidth(kMinPageWidth);
    tsCategories = new QWidget(PageControl1);
    tsCategories->setObjectName("tsCategories");
    auto* cats = new QVBoxLayout(tsCategories);
    cats->setContentsMargins(0, 0, 0, 0);
    cats->setSpacing(0);
    auto* ToolBar1 = new QToolBar(tsCategories);
    ToolBar1->setObjectName("ToolBar1");
    tbEditMode = toolButton("tbEditMode", "  Edit", "| Enable Edit mode", ToolBar1);
    tbEditMode->setCheckable(true);
    ToolBar1->addSeparator();
    tbNomer =
        toolButton("tbNomer", " Numer.", "| Insert selected category units as numerator", ToolBar1);
    tbDenomin = toolButton("tbDenomin", " Denom.",
                           "| Insert selected category units as denominator", ToolBar1);
    cats->addWidget(ToolBar1);
    fTree = new CategoryTree(tsCategories);
    cats->addWidget(fTree, 1);
    PageControl1->addTab(tsCategories, "Unit Categories");
    tsILog = new QWidget(PageControl1);
    tsILog->setObjectName("tsILog");
    fLogLayout = new QVBoxLayout(tsILog);
    fLogLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(tsILog, " History");
    // Turning to the History is leaving the rows: the focus goes to the entries, so a list
    // stepped through with the keys settles and its pair is there to see.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (PageControl1->widget(page) != tsILog) return;
        // Once the page is shown: a hidden widget takes no focus.
        QTimer::singleShot(0, tsILog, [this] {
            if (auto* entries = tsILog->findChild<QTableWidget*>()) entries->setFocus();
        });
    });
    // Extra width from the splitter's own resizing goes to the left panel; layOut still sets both
    // sizes explicitly.
    Splitter1->setStretchFactor(0, 1);

    fModel.OnChanged = [this] { refresh(); };
    // Init took the layout over: the tree's page shows, the splitter starts over.
    fModel.OnShowCategories = [this] {
        PageControl1->setCurrentWidget(tsCategories);
        layOut();
    };
    connect(tbEditMode, &QToolButton::clicked, this,
            [this](bool down) { fModel.setEditDown(down); });
    // session is captured by reference, so it must outlive this frame.
    const auto include = [this, &session](int sign) {
        shown(session.messages(), fModel.include(sign));
    };
    connect(tbNomer, &QToolButton::clicked, this, [include] { include(+1); });
    connect(tbDenomin, &QToolButton::clicked, this, [include] { include(-1); });
    // A double-click on the tree includes the selection the same way Numerator does.
    connect(fTree->tree(), &QTreeView::doubleClicked, this, [include] { include(+1); });
    connect(fTree, &CategoryTree::webSearchClicked, this, [this, &session] {
        // With no category selected, nothing is searched.
        if (const TreeCategory* c = fModel.browser().selectedCategory())
            searchWebFor(session, c->name, "", fLinkOpener);
    });
    connectBrowsing(fTree, fModel, fRefreshing);
    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { fModel.splitterMoved(PageControl1->width(), width()); });
    // Brings the tree and buttons in line with the model before the first show, since OnChanged
    // only fires on later changes.
    refresh();
}

TfmIntegConv::~TfmIntegConv() {
    // Both callbacks are cleared so the model, which outlives the frame, never calls into it after
    // destruction.
    fModel.OnChanged = nullptr;
    fModel.OnShowCategories = nullptr;
}

void TfmIntegConv::placePanel(QWidget* io) {
    fIOLayout->addWidget(io);
}

void TfmIntegConv::placeSimple(QWidget* simple) {
    // Stretch 1 makes the Simple view share the panel's spare height with the stretch after it.
    fLeftLayout->insertWidget(2, simple, 1);
    simple->show();
}

void TfmIntegConv::placeHistory(QWidget* history) {
    fLogLayout->addWidget(history);
    history->show();
}

void TfmIntegConv::refresh() {
    fRefreshing = true;
    // The model built its tree again (a reload, or the layout taken over).
    if (fShownTree != fModel.browser().builds()) {
        fShownTree = fModel.browser().builds();
        fTree->rebuild(fModel.browser().tree());
    }
    tbEditMode->setChecked(fModel.editDown());
    tbNomer->setEnabled(fModel.nomerEnabled());
    // Both include buttons follow the same model flag.
    tbDenomin->setEnabled(fModel.nomerEnabled());
    fTree->present(fModel.browser());
    fRefreshing = false;
}

void TfmIntegConv::layOut() {
    const int w = width();
    // With width 800, a model page width of 150 and a handle of 4 the page is raised to 180 and
    // the sizes become {616, 180}.
    const int page = std::max(kMinPageWidth, fModel.pageWidth(w));
    Splitter1->setSizes({std::max(0, w - page - Splitter1->handleWidth()), page});
}

void TfmIntegConv::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Each resize reapplies the model's page width, so dragging the window keeps the right pane at
    // the model's width instead of scaling it.
    layOut();
}

} // namespace tarnel
