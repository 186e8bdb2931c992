#pragma once
// The category tree on screen with its domain tool bar and a search box above it: domains
// bold italic, categories with the image and colour of their kind. It shows what a
// CategoryTreeModel holds and reports clicks, selections and the typed search text.

#include "core/views/categorybrowser.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QToolBar;
class QToolButton;
class QModelIndex;
class QTreeView;

namespace tarnel {

class CategoryTreeItemModel;

class CategoryTree : public QWidget {
    Q_OBJECT
  public:
    explicit CategoryTree(QWidget* parent = nullptr);

    /// Rebuilds nodes and buttons from the model (after its build); the view reads the
    /// model from then on, so it must live until the next rebuild or this widget's end.
    /// A hidden tree does this when it is next shown.
    void rebuild(const CategoryTreeModel& model);
    /// Shows what the browser's state says; changes made here fire no signal. A hidden
    /// tree shows the browser's state when it is next shown: the browser must live as long.
    void present(const CategoryBrowser& browser);

    QTreeView* tree() const { return Tree1; }
    QLineEdit* searchBox() const { return eSearchCat; }

  signals:
    void categorySelected(int domain, int category);
    void domainButtonClicked(const QString& hint);
    void searchChanged(const QString& text);
    /// The user opened or closed a domain.
    void domainExpanded(int domain, bool open);
    /// The web search button: look up the selected category.
    void webSearchClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// A new palette (the desktop's changed): the kinds' colours are made readable again.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildPending();
    void build(const CategoryTreeModel& model);
    void presentNow(const CategoryBrowser& browser);
    void selectionChanged();
    void recolour();
    void rootOpened(const QModelIndex& index, bool open);
    QModelIndex indexOf(int domain, int category) const;

    QToolBar* tbarDomains;
    QToolButton* sbSearch4Cat;
    QLineEdit* eSearchCat;
    QTreeView* Tree1;
    CategoryTreeItemModel* fItems;
    // What a hidden tree is to show when it is shown (null: shown already).
    const CategoryTreeModel* fPendingModel = nullptr;
    const CategoryBrowser* fPendingBrowser = nullptr;
    /// Set while rebuild or present changes the view: what the view reports then is ours.
    bool fPresenting = false;
    // What the view shows, so that present touches only the rows whose state changes:
    // per domain open and hidden, per category (numbered as fItems->firstRows()) hidden.
    std::vector<char> fOpen;
    std::vector<char> fRootHidden;
    std::vector<char> fHidden;
};

/// Passes the tree's user actions to a model that browses with a CategoryBrowser; a
/// selection made while the view presents the model (refreshing) is the model's own.
template <class Model>
void connectBrowsing(CategoryTree* tree, Model& model, const bool& refreshing) {
    QObject::connect(tree, &CategoryTree::categorySelected, tree,
                     [&model, &refreshing](int d, int c) {
                         if (!refreshing) model.selectNode(d, c);
                     });
    QObject::connect(tree, &CategoryTree::domainButtonClicked, tree, [&model](const QString& hint) {
        model.domainButtonClicked(hint.toStdString());
    });
    QObject::connect(tree, &CategoryTree::domainExpanded, tree,
                     [&model](int d, bool open) { model.setExpanded(d, open); });
    QObject::connect(tree, &CategoryTree::searchChanged, tree,
                     [&model](const QString& t) { model.setSearchText(t.toStdString()); });
}

} // namespace tarnel
