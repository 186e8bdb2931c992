#pragma once
// The Base tab: the replaced and the included units left, the list of every core unit
// with a base definition right, with Numerator and Denominator between them. What it
// shows comes from TfmBaseModel.

#include "core/views/tfmbasemodel.h"

#include "gui/widgets/latecontrols.h"

#include <QWidget>

class QSplitter;
class QTableWidget;
class QToolButton;

namespace tarnel {

class TfmBase : public LatePage {
    Q_OBJECT
  public:
    explicit TfmBase(TfmBaseModel& model, QWidget* parent = nullptr);
    /// The model outlives the widget: it must not call back into it.
    ~TfmBase() override;

    TfmBaseModel& model() { return fModel; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* makeControls() override;
    void refresh() override;
    /// The right grid, after the model's Init built its list again.
    void showAllBaseUnits();
    void includeSelected(int sign);

    TfmBaseModel& fModel;
    int fShownInits = 0;
    QSplitter* Splitter1 = nullptr; // null until the page is first shown
    QWidget* Panel5 = nullptr;
    QTableWidget* sgReplacedUnits = nullptr;
    QTableWidget* sgIncludedUnits = nullptr;
    QTableWidget* sgAllBaseUnits = nullptr;
    QToolButton* tbNomin = nullptr;
    QToolButton* tbDenomin = nullptr;
};

} // namespace tarnel
