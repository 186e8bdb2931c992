#pragma once
// The History view on screen: a strip of buttons over the grid of recorded conversions,
// newest first. The log model records, keeps and stores the entries; this widget shows
// them and hands the user's picks back to the From/To panel or the clipboard.

#include "core/views/tfmunitlogmodel.h"

#include <QWidget>

class QFontMetrics;
class QPushButton;
class QTableWidget;

namespace tarnel {

class TfmUnitLog : public QWidget {
    Q_OBJECT
  public:
    explicit TfmUnitLog(TfmUnitLogModel& model, QWidget* parent = nullptr);
    /// The model outlives the widget: it must not call back into it.
    ~TfmUnitLog() override;

    TfmUnitLogModel& model() { return fModel; }

    bool Dated() const { return fDated; }
    /// Shows or hides the date column; columns are sized to their content.
    void setDated(bool v);

    /// " " + short date + " " + long time without the zone + two blanks.
    static std::string nowText();
    /// A cell's text in `room` pixels: whole, else its number whole with the unit part
    /// elided, else only "…"; never part of a number.
    static QString shownText(const QString& text, const QFontMetrics& fm, int room);

  signals:
    /// A line for the status bar (a copy that found nothing to copy).
    void message(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();
    /// The model's rows changed; a new first entry moves the selection down with its entry.
    void rowsChanged(bool recorded);
    void sizeColumns();
    /// The model row of the selected entry; -1 when none.
    int selectedRow() const;
    void selectRow(int r);
    /// Model row r back into the panel (ignored below 1).
    void putBack(int r, bool targetButton, bool doubleClick);
    void copySelection();

    TfmUnitLogModel& fModel;
    bool fDated = true;
    QWidget* FlowPanel1;
    QPushButton *atbSourceBack, *atbTargetBack, *atbCopy;
    QTableWidget* sgLog;
};

} // namespace tarnel
