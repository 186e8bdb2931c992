#pragma once
// The All Units tab and, in compose mode, the Edit tab: the category tree left of a
// splitter, the source grid (with the Numerator / Denominator bar when composing) and
// the target grid right of it. Everything it shows comes from TfmAllUnitsModel.

#include "core/views/tfmallunitsmodel.h"

#include "gui/widgets/latecontrols.h"

#include <QColor>
#include <QWidget>

class QGroupBox;
class QSplitter;
class QTableWidget;
class QToolButton;

namespace tarnel {

class CategoryTree;
class ILinkOpener;

class TfmAllUnits : public LatePage {
    Q_OBJECT
  public:
    /// `session` gives the web search its spellings.
    TfmAllUnits(const QString& name, ConverterSession& session, TfmAllUnitsModel& model,
                QWidget* parent = nullptr);
    /// The model outlives the widget: it must not call back into it.
    ~TfmAllUnits() override;

    TfmAllUnitsModel& model() { return fModel; }
    /// Where the web search buttons open their address (tests); null: the desktop.
    void setLinkOpener(ILinkOpener* opener) { fLinkOpener = opener; }

  signals:
    /// An engine message of the last operation, for the status bar.
    void message(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* makeControls() override;
    void refresh() override;
    void fillGrid(QTableWidget* grid);
    void selectRow(QTableWidget* grid, int row);
    std::string selectedCategoryName() const;
    /// The group boxes' colours, readable on the palette in force.
    void applyColours();

    ConverterSession& fSession;
    TfmAllUnitsModel& fModel;
    // The controls, null until the page is first shown.
    CategoryTree* fTree = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* pnlDimentions = nullptr;
    QGroupBox* gbSource = nullptr;
    QWidget* tbarDegree = nullptr;
    QToolButton* tbNomer = nullptr;
    QToolButton* tbDenomin = nullptr;
    QToolButton* sbSearch4Unit = nullptr;
    QTableWidget* sgSource = nullptr;
    QGroupBox* gbTarget = nullptr;
    QTableWidget* sgTarget = nullptr;
    ILinkOpener* fLinkOpener = nullptr;
    QColor fSourceBack, fTargetBack; // under the group boxes
    int fShownRows = -1;
    int fShownTree = 0; // the browser's build the tree shows
    bool fRefreshing = false;
};

} // namespace tarnel
