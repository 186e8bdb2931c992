#pragma once
// The unit file editor's Filter page: enables or disables many units at once, chosen by
// domain and keyword, and shows the statistics of the document.

#include <QWidget>

class QAction;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace tarnel {

class IMessages;
class TfrmUnitEditModel;

class TfmEditFilter : public QWidget {
    Q_OBJECT
  public:
    TfmEditFilter(TfrmUnitEditModel& model, IMessages& messages, QWidget* parent = nullptr);

    /// The domain and keyword lists, from the model, all unchecked.
    void fill();
    /// Back to the note, Statistics released (on entering the filter mode).
    void reset();

  signals:
    /// Units were switched; the text is for the status bar.
    void switched(const QString& status);

  private:
    void switchEnabled(bool enable);
    void statsToggled(bool on);

    TfrmUnitEditModel& fModel;
    IMessages& fMessages;
    QListWidget* chklDomains;
    QRadioButton* rbOr;
    QRadioButton* rbAnd;
    QListWidget* chklFilterKeywords;
    QAction* tbStats;
    QStackedWidget* pcFilterBottom;
    QTableWidget* sgStats;
};

} // namespace tarnel
