#include "gui/views/tfmunitlog.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace tarnel {

namespace {
constexpr int kStripLine = 33;
constexpr int kMargin = 10;

/// A strip whose buttons wrap onto further lines when it is narrow.
class FlowStrip : public QWidget {
  public:
    explicit FlowStrip(QWidget* parent) : QWidget(parent) { setObjectName("FlowPanel1"); }
    void add(QPushButton* b) { fButtons.push_back(b); }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        layOut();
    }
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        layOut();
    }

  private:
    void layOut() {
        const int w = width();
        int sum = 0, x = 0, y = 0;
        for (QPushButton* b : fButtons) {
            const QSize s = b->sizeHint();
            sum += s.width();
            if (x > 0 && x + s.width() > w) {
                x = 0;
                y += kStripLine;
            }
            b->setGeometry(x, y + (kStripLine - s.height()) / 2, s.width(), s.height());
            x += s.width();
        }
        // A strip not laid out yet has no width: one line until it has.
        const int lines = w > 0 ? std::max(1, static_cast<int>(std::ceil(double(sum) / w))) : 1;
        const int h = std::max(lines, y / kStripLine + 1) * kStripLine;
        if (height() != h) setFixedHeight(h);
    }
    std::vector<QPushButton*> fButtons;
};

/// A cell too narrow for its text shows its number whole and elides the unit part, or
/// only "…": a number is never cut, so nobody reads a different one.
class WholeNumbers : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the painting elides: the column widths are measured on the whole texts.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QFontMetrics fm(o.font);
        const int room = o.rect.width() - 8; // the style's text margins
        o.text = TfmUnitLog::shownText(o.text, fm, room);
        o.textElideMode = Qt::ElideNone;
        const QWidget* w = o.widget;
        (w ? w->style() : QApplication::style())
            ->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
    }
};

QPushButton* stripButton(const char* name, const QString& caption, FlowStrip* strip) {
    auto* b = new QPushButton(caption, strip);
    b->setObjectName(name);
    b->setAutoDefault(false);
    strip->add(b);
    return b;
}
} // namespace

QString TfmUnitLog::shownText(const QString& text, const QFontMetrics& fm, int room) {
    if (fm.horizontalAdvance(text) <= room) return text;
    const QString ellipsis = QStringLiteral("\u2026");
    const QString t = text.trimmed();
    const int blank = t.indexOf(' ');
    const QString number = t.left(blank < 0 ? t.size() : blank) + ' ' + ellipsis;
    return blank > 0 && fm.horizontalAdvance(number) <= room ? number : ellipsis;
}

std::string TfmUnitLog::nowText() {
    const QLocale loc;
    // The long time format names the zone ("t"): the entry shows local time without it.
    QString time = loc.timeFormat(QLocale::LongFormat);
    time.remove(QRegularExpression("\\s*\\bt+\\b")).replace(QRegularExpression("\\s+$"), "");
    return (" " + loc.toString(QDate::currentDate(), QLocale::ShortFormat) + " " +
            loc.toString(QTime::currentTime(), time) + "  ")
        .toStdString();
}

TfmUnitLog::TfmUnitLog(TfmUnitLogModel& model, QWidget* parent) : QWidget(parent), fModel(model) {
    setObjectName("fmUnitLog1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new FlowStrip(this);
    FlowPanel1 = strip;
    atbSourceBack = stripButton("atbSourceBack", " Copy Source -> From ", strip);
    atbTargetBack = stripButton("atbTargetBack", "Copy Target -> From", strip);
    atbCopy = stripButton("atbCopy", "Copy Sel. -> clipbrd", strip);
    strip->setFixedHeight(kStripLine);

    sgLog = new QTableWidget(this);
    sgLog->setObjectName("sgLog");
    sgLog->setTabKeyNavigation(false); // arrows walk the entries; Tab goes on
    sgLog->setColumnCount(TfmUnitLogModel::kColumns);
    sgLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgLog->setSelectionMode(QAbstractItemView::SingleSelection);
    sgLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns always fit the view, so nothing ever scrolls sideways: a long text is
    // elided and shows whole in its tooltip.
    sgLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgLog->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    sgLog->setTextElideMode(Qt::ElideRight);
    connect(sgLog->horizontalScrollBar(), &QScrollBar::valueChanged, sgLog, [this](int v) {
        if (v != 0) sgLog->horizontalScrollBar()->setValue(0);
    });
    sgLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgLog->verticalHeader()->hide();
    sgLog->verticalHeader()->setDefaultSectionSize(20);
    sgLog->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sgLog->horizontalHeader()->setStretchLastSection(false);
    sgLog->setWordWrap(false);
    sgLog->setItemDelegate(new WholeNumbers(sgLog));
    // The viewport has its new width only after this widget's resize: columns follow it.
    sgLog->viewport()->installEventFilter(this);

    layout->addWidget(FlowPanel1);
    layout->addWidget(sgLog, 1);

    connect(atbSourceBack, &QPushButton::clicked, this,
            [this] { putBack(selectedRow(), false, false); });
    connect(atbTargetBack, &QPushButton::clicked, this,
            [this] { putBack(selectedRow(), true, false); });
    connect(atbCopy, &QPushButton::clicked, this, &TfmUnitLog::copySelection);
    connect(sgLog, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { putBack(row + 1, false, true); });
    fModel.OnChanged = [this](bool recorded) { rowsChanged(recorded); };
    refresh();
}

TfmUnitLog::~TfmUnitLog() {
    fModel.OnChanged = nullptr;
}

void TfmUnitLog::rowsChanged(bool recorded) {
    // The grid still shows the rows from before the change.
    const int selected = selectedRow();
    const bool hadEntries = fModel.entryCount() > 1;
    refresh();
    // The new entry pushed the others down: the selection stays on the entry it was on.
    if (recorded && selected >= 1 && hadEntries) selectRow(selected + 1);
}

void TfmUnitLog::refresh() {
    const auto& rows = fModel.rows();
    QStringList header;
    for (const std::string& h : rows[0])
        header << QString::fromStdString(h);
    sgLog->setHorizontalHeaderLabels(header);
    sgLog->setRowCount(static_cast<int>(rows.size()) - 1);
    for (size_t r = 1; r < rows.size(); ++r)
        for (int c = 0; c < TfmUnitLogModel::kColumns; ++c) {
            const QString text = QString::fromStdString(rows[r][static_cast<size_t>(c)]);
            QTableWidgetItem* item = sgLog->item(static_cast<int>(r) - 1, c);
            if (!item) {
                item = new QTableWidgetItem(text);
                sgLog->setItem(static_cast<int>(r) - 1, c, item);
            } else if (item->text() != text) {
                item->setText(text);
            }
            item->setToolTip(text.trimmed());
        }
    sizeColumns();
}

void TfmUnitLog::setDated(bool v) {
    fDated = v;
    sizeColumns();
}

void TfmUnitLog::sizeColumns() {
    sgLog->setColumnHidden(0, false);
    sgLog->resizeColumnsToContents();
    std::array<int, TfmUnitLogModel::kColumns> want{};
    for (int c = 0; c < TfmUnitLogModel::kColumns; ++c)
        want[static_cast<size_t>(c)] = sgLog->columnWidth(c) + kMargin;
    if (!fDated) want[0] = 0;
    // The date and the "=" keep their width while they fit; Source and Target share
    // what is left in proportion to their texts, so that the sum never exceeds the view.
    const int room = std::max(0, sgLog->viewport()->width());
    int fixed = want[0] + want[2];
    if (fixed > room / 2) {
        want[0] = std::min(want[0], room / 4);
        want[2] = std::min(want[2], room / 8);
        fixed = want[0] + want[2];
    }
    const int free = std::max(0, room - fixed);
    const int texts = want[1] + want[3];
    if (texts > free) {
        want[1] = texts > 0 ? free * want[1] / texts : 0;
        want[3] = free - want[1];
    } else {
        want[3] = free - want[1]; // the last column takes the rest of the row
    }
    auto& widths = fModel.widths();
    for (int c = 0; c < TfmUnitLogModel::kColumns; ++c) {
        sgLog->setColumnWidth(c, want[static_cast<size_t>(c)]);
        widths[static_cast<size_t>(c)] = want[static_cast<size_t>(c)];
    }
    sgLog->setColumnHidden(0, !fDated);
    sgLog->horizontalScrollBar()->setValue(0);
}

void TfmUnitLog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeColumns();
}

bool TfmUnitLog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgLog->viewport() && event->type() == QEvent::Resize) sizeColumns();
    return QWidget::eventFilter(watched, event);
}

int TfmUnitLog::selectedRow() const {
    const auto selected = sgLog->selectionModel()->selectedRows();
    if (selected.isEmpty()) return -1;
    return selected.front().row() + 1;
}

void TfmUnitLog::putBack(int r, bool targetButton, bool doubleClick) {
    if (r < 1) return;
    fModel.putBack(r, targetButton, doubleClick);
}

void TfmUnitLog::selectRow(int r) {
    if (r < 1 || r > sgLog->rowCount()) {
        sgLog->clearSelection();
        return;
    }
    sgLog->setCurrentCell(r - 1, sgLog->currentColumn() < 0 ? 1 : sgLog->currentColumn(),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfmUnitLog::copySelection() {
    const int r = selectedRow();
    if (r < 1) return;
    const std::string text = fModel.copyText(r);
    if (text.empty()) {
        emit message(QStringLiteral("Nothing copied: the entry has no source or no target"));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace tarnel
