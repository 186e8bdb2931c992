#pragma once
// The Base tab: the replaced and the included units left, the list of every core unit
// with a base definition right, with Numerator and Denominator between them. What it
// shows comes from TfmBaseModel.

#include "core/views/tfmbasemodel.h"

#include <QWidget>

class QSplitter;
class QTableWidget;
class QToolButton;

namespace tarnel {

class TfmBase : public QWidget, public UnitModule {
    Q_OBJECT
  public:
    TfmBase(ConverterSession& session, TfmIOModel& io, QWidget* parent = nullptr);

    TfmBaseModel& model() { return fModel; }

    void Init() override;
    void PageChanging(TPageType oldPage, TPageType newPage) override;
    void Execute() override;
    void OnSourceChange() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void showAllBaseUnits();
    void refresh();
    void includeSelected(int sign);

    TfmBaseModel fModel;
    QSplitter* Splitter1 = nullptr; // null until the page is first shown
    QWidget* Panel5 = nullptr;
    QTableWidget* sgReplacedUnits = nullptr;
    QTableWidget* sgIncludedUnits = nullptr;
    QTableWidget* sgAllBaseUnits = nullptr;
    QToolButton* tbNomin = nullptr;
    QToolButton* tbDenomin = nullptr;
};

} // namespace tarnel
