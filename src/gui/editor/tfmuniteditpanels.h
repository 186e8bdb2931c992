#pragma once
// The right-hand side of the unit file editor: no panel, the Category panel or the Unit
// panel, filled from the editor's model and storing every change into it at once.

#include <QStackedWidget>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace tarnel {

class TfrmUnitEditModel;

class TfmUnitEditPanels : public QStackedWidget {
    Q_OBJECT
  public:
    enum Page { NoPage, CategoryPage, UnitPage };

    explicit TfmUnitEditPanels(TfrmUnitEditModel& model, QWidget* parent = nullptr);

    /// Shows the model's panel with its current values (a page of its own, such as the
    /// Filter page, is left to the caller).
    void showModel();
    /// The keyword check list, from the model's keyword list.
    void fillKeywords();
    /// The web search of the name buttons (category, unit); unset, the buttons are off.
    void setSearchWeb(std::function<void(const std::string&, const std::string&)> search);

  private:
    QWidget* buildCategoryPanel();
    QWidget* buildUnitPanel();
    void categoryEdited();
    void unitEdited();
    void unitTypeChosen(int index);

    TfrmUnitEditModel& fModel;
    std::function<void(const std::string&, const std::string&)> fSearchWeb;

    QCheckBox* chkCatEnabled;
    QComboBox* cbCatType;
    QLineEdit* eCatName;
    QToolButton* sbCatSearch;
    QLineEdit* eCatComment;

    QCheckBox* chkUnitEnabled;
    QComboBox* cbUnitType;
    QLineEdit* eUnitName;
    QToolButton* sbUnitSearch;
    QLabel* lbSymbol;
    QLineEdit* eUnitSymbol;
    QListWidget* chklKeywords;
    QLineEdit* eUnitComment;
    QStackedWidget* pcTypePages;
    QLineEdit* eInBaseUnits;
    QLineEdit* eFactor;
    QLineEdit* eRuleFrom;
    QLineEdit* eRuleTo;
};

} // namespace tarnel
