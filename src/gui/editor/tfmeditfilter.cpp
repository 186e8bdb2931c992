/*
 * Builds the Filter page. It holds a tool bar for Enable, Disable and Statistics, a domain check
 * list, an OR/AND choice, a keyword check list, and a two-page stack for a note and a statistics
 * table. Enable and Disable pass both lists' check marks and the AND choice to the model's
 * SwitchEnabled, then emit the count it returns as status text. The Statistics button flips the
 * stack and refills the table from the model each time it is turned on.
 */
#include "gui/editor/tfmeditfilter.h"

#include "core/text/messages.h"
#include "core/views/uniteditmodel.h"
#include "gui/editor/editorwidgets.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarnel {

TfmEditFilter::TfmEditFilter(TfrmUnitEditModel& model, IMessages& messages, QWidget* parent)
    : QWidget(parent), fModel(model), fMessages(messages) {
    setObjectName(QStringLiteral("pnlFilter"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(header(tr("F i l t e r")));
    auto* bar = new QToolBar;
    QAction* on = action(bar, "tbSwitchEnabled", tr("Enable the units "), {});
    QAction* off = action(bar, "tbSwtchDisabled", tr(" Disable the units "), {});
    tbStats = action(bar, "tbStats", tr("   Statistics"), {});
    tbStats->setCheckable(true);
    box->addWidget(bar);
    auto* gb = new QGroupBox(tr(" From selected domains "));
    auto* gbBox = new QVBoxLayout(gb);
    chklDomains = named(new QListWidget, "chklDomains");
    gbBox->addWidget(chklDomains);
    box->addWidget(gb, 1);
    auto* where = new QGroupBox(tr(" Where... "));
    auto* whereBox = new QVBoxLayout(where);
    rbOr = new QRadioButton(tr(" ... at least one of the checked keywords is found (OR)"));
    rbAnd = new QRadioButton(tr(" ...all the checked keywords are found (AND)"));
    // OR is the default; switchEnabled reads only whether AND is checked.
    rbOr->setChecked(true);
    whereBox->addWidget(rbOr);
    whereBox->addWidget(rbAnd);
    box->addWidget(where);
    chklFilterKeywords = checkColumns("chklFilterKeywords");
    box->addWidget(chklFilterKeywords, 1);
    // Page 0 is the note and page 1 the statistics table; statsToggled and reset choose between
    // them by index.
    pcFilterBottom = new QStackedWidget;
    auto* note = new QPlainTextEdit;
    note->setReadOnly(true);
    note->setPlainText(
        tr("\nEnabled property of a unit or category will switch the \nitem On/Off, only for the "
           "units converter. Disabled items can be \nturned back On.\n\nYou can manually "
           "Enable/Disable any unit or category \n- select it and use Enabled checkbox.\nThe "
           "filter works you only with units, categories don't \nhave keywords."));
    pcFilterBottom->addWidget(note);
    // Row 0 holds the column titles and column 0 the row titles; cell 0,0 stays empty.
    sgStats = named(new QTableWidget(3, 4), "sgStats");
    sgStats->horizontalHeader()->hide();
    sgStats->verticalHeader()->hide();
    sgStats->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pcFilterBottom->addWidget(sgStats);
    box->addWidget(pcFilterBottom, 1);
    connect(on, &QAction::triggered, this, [this] { switchEnabled(true); });
    connect(off, &QAction::triggered, this, [this] { switchEnabled(false); });
    connect(tbStats, &QAction::toggled, this, &TfmEditFilter::statsToggled);
}

void TfmEditFilter::fill() {
    fillChecks(chklDomains, fModel.filterDomains());
    fillChecks(chklFilterKeywords, fModel.keywordList());
}

void TfmEditFilter::reset() {
    // Blocked so that unchecking the button does not run statsToggled; the page is set directly
    // instead.
    const QSignalBlocker b(tbStats);
    tbStats->setChecked(false);
    pcFilterBottom->setCurrentIndex(0);
}

void TfmEditFilter::switchEnabled(bool enable) {
    const int n = fModel.SwitchEnabled(checks(chklDomains), checks(chklFilterKeywords),
                                       rbAnd->isChecked(), enable);
    // Example: 12 units switched give the status " 12 units switched".
    emit switched(tr(" %1 units switched").arg(n));
}

void TfmEditFilter::statsToggled(bool on) {
    pcFilterBottom->setCurrentIndex(on ? 1 : 0);
    // Turning it off only shows the note again; the table keeps its last contents.
    if (!on) return;
    EditStats s;
    try {
        s = fModel.Statistics();
    } catch (const std::exception& e) {
        // The table keeps whatever it held before and stays on show.
        fMessages.info(e.what());
        return;
    }
    // Takes the column first and then the row, the reverse of setItem, so cell(3, 2) fills row 2,
    // column 3.
    auto cell = [this](int col, int row, const QString& t) {
        sgStats->setItem(row, col, new QTableWidgetItem(t));
    };
    cell(1, 0, tr("Enabled"));
    cell(2, 0, tr("Total"));
    cell(3, 0, tr("Possible Conversions"));
    cell(0, 1, tr("Categories"));
    cell(0, 2, tr("Units"));
    cell(1, 1, QString::number(s.catsEnabled));
    cell(2, 1, QString::number(s.catsTotal));
    cell(1, 2, QString::number(s.unitsEnabled));
    cell(2, 2, QString::number(s.unitsTotal));
    // Only the units row gets a conversions entry; the categories row leaves column 3 empty.
    cell(3, 2, QString::number(s.conversions));
}

} // namespace tarnel
