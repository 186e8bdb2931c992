/*
 * Builds the stacked editor panels for one category or one unit and keeps them in step with the
 * unit editing model. showModel copies the model's fields into the page the model names, with
 * signals blocked. Edits flow back to the model through categoryEdited or unitEdited. A type
 * choice goes through unitTypeChosen, which writes pending edits, changes the type and redraws the
 * panel. The web-search buttons stay disabled until setSearchWeb supplies a non-empty function.
 */
#include "gui/editor/tfmuniteditpanels.h"

#include "core/views/uniteditmodel.h"
#include "gui/editor/editorwidgets.h"
#include "gui/editor/unittreeitemmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarnel {

namespace {
QToolButton* webButton(const char* name) {
    auto* b = named(new QToolButton, name);
    b->setText(QStringLiteral("www"));
    b->setEnabled(false); // until the opener gives a search
    b->setToolTip(QStringLiteral("Search the web"));
    b->setStatusTip(QStringLiteral(" Search the web"));
    return b;
}

/// A name edit with its web-search button beside it.
QHBoxLayout* nameRow(QLineEdit* edit, QToolButton* search) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(search);
    return row;
}

// A row with an empty label spreads its widget across the whole row, as the hint labels need.
QWidget* formPage(std::initializer_list<std::pair<QString, QWidget*>> rows) {
    auto* w = new QWidget;
    auto* form = new QFormLayout(w);
    for (const auto& [label, field] : rows)
        if (label.isEmpty())
            form->addRow(field);
        else
            form->addRow(label, field);
    return w;
}
} // namespace

TfmUnitEditPanels::TfmUnitEditPanels(TfrmUnitEditModel& model, QWidget* parent)
    : QStackedWidget(parent), fModel(model) {
    setObjectName(QStringLiteral("pcPanels"));
    // Pages are added as empty, category, unit; the NoPage, CategoryPage and UnitPage indices used
    // by showModel must match this order.
    addWidget(new QWidget);
    addWidget(buildCategoryPanel());
    addWidget(buildUnitPanel());
}

QWidget* TfmUnitEditPanels::buildCategoryPanel() {
    auto* w = named(new QWidget, "pnlCategory");
    auto* box = new QVBoxLayout(w);
    box->addWidget(header(tr("C a t e g o r y")));
    auto* form = new QFormLayout;
    chkCatEnabled = named(new QCheckBox(tr("Enabled")), "chkCatEnabled");
    form->addRow(chkCatEnabled);
    cbCatType = named(new QComboBox, "cbCatType");
    // The item index is the category type: showModel sets it from f.type and categoryEdited reads
    // it back.
    for (const char* l : TfrmUnitEditModel::kCategoryTypeLabels)
        cbCatType->addItem(QString::fromLatin1(l));
    form->addRow(tr("Type"), cbCatType);
    eCatName = named(new QLineEdit, "eCatName");
    sbCatSearch = webButton("sbCatSearch");
    form->addRow(tr("Category Name"), nameRow(eCatName, sbCatSearch));
    eCatComment = named(new QLineEdit, "eCatComment");
    form->addRow(tr("Comment"), eCatComment);
    box->addLayout(form);
    box->addStretch(1);
    connect(sbCatSearch, &QToolButton::clicked, this, [this] {
        // The category search passes the name first and an empty second argument; the unit search
        // does the reverse.
        if (fSearchWeb) fSearchWeb(eCatName->text().toStdString(), "");
    });
    connect(chkCatEnabled, &QCheckBox::toggled, this, &TfmUnitEditPanels::categoryEdited);
    // activated fires only on the user's choice, but toggled also fires on setChecked, which is
    // why showModel blocks these widgets.
    connect(cbCatType, &QComboBox::activated, this, &TfmUnitEditPanels::categoryEdited);
    connect(eCatName, &QLineEdit::textEdited, this, &TfmUnitEditPanels::categoryEdited);
    connect(eCatComment, &QLineEdit::textEdited, this, &TfmUnitEditPanels::categoryEdited);
    return w;
}

QWidget* TfmUnitEditPanels::buildUnitPanel() {
    auto* w = named(new QWidget, "pnlUnit");
    auto* box = new QVBoxLayout(w);
    box->addWidget(header(tr("U n i t")));
    auto* form = new QFormLayout;
    chkUnitEnabled = named(new QCheckBox(tr("Enabled")), "chkUnitEnabled");
    form->addRow(chkUnitEnabled);
    cbUnitType = named(new QComboBox, "cbUnitType");
    // Three unit types, each shown with the tree's icon of the same index.
    for (int i = 0; i < 3; ++i)
        cbUnitType->addItem(UnitTreeItemModel::typeIcon(i),
                            QString::fromLatin1(TfrmUnitEditModel::kUnitTypeLabels[i]));
    form->addRow(tr("Unit Type"), cbUnitType);
    eUnitName = named(new QLineEdit, "eUnitName");
    sbUnitSearch = webButton("sbUnitSearch");
    form->addRow(tr("Unit Name"), nameRow(eUnitName, sbUnitSearch));
    lbSymbol = new QLabel(tr("Unit Symbol"));
    eUnitSymbol = named(new QLineEdit, "eUnitSymbol");
    // Kept as a member so showModel can rename it to Unit Definition when the model marks the
    // symbol as a definition.
    form->addRow(lbSymbol, eUnitSymbol);
    box->addLayout(form);
    box->addWidget(header(tr("K e y w o r d s")));
    chklKeywords = checkColumns("chklKeywords");
    box->addWidget(chklKeywords, 1);
    auto* form2 = new QFormLayout;
    eUnitComment = named(new QLineEdit, "eUnitComment");
    form2->addRow(tr("Comment"), eUnitComment);
    box->addLayout(form2);

    eInBaseUnits = named(new QLineEdit, "eInBaseUnits");
    eFactor = named(new QLineEdit, "eFactor");
    eRuleFrom = named(new QLineEdit, "eRuleFrom");
    eRuleTo = named(new QLineEdit, "eRuleTo");
    pcTypePages = named(new QStackedWidget, "pcTypePages");
    // Page 0 is empty. Pages 1 to 3 are base units, factor and the two rules. showModel picks
    // f.typePage + 1, so typePage 0 shows base units, 2 shows the rules, and -1 lands on the empty
    // page.
    pcTypePages->addWidget(new QWidget);
    pcTypePages->addWidget(
        formPage({{tr("In Base Units (optional)"), eInBaseUnits},
                  {{}, new QLabel(tr("Use only the base units: m, kg, s, A, K, mol, cd"))}}));
    pcTypePages->addWidget(formPage({{tr("Conversion factor"), eFactor}}));
    pcTypePages->addWidget(
        formPage({{tr("Conversion rule from SI unit"), eRuleFrom},
                  {tr("Conversion rule to SI unit"), eRuleTo},
                  {{}, new QLabel(tr(" Use # symbol to mark the input variable"))}}));
    box->addWidget(pcTypePages);

    connect(sbUnitSearch, &QToolButton::clicked, this, [this] {
        if (fSearchWeb) fSearchWeb("", eUnitName->text().toStdString());
    });
    connect(chkUnitEnabled, &QCheckBox::toggled, this, &TfmUnitEditPanels::unitEdited);
    connect(cbUnitType, &QComboBox::activated, this, &TfmUnitEditPanels::unitTypeChosen);
    for (QLineEdit* e :
         {eUnitName, eUnitSymbol, eUnitComment, eInBaseUnits, eFactor, eRuleFrom, eRuleTo})
        connect(e, &QLineEdit::textEdited, this, &TfmUnitEditPanels::unitEdited);
    // itemChanged also fires for marks set in code; fillKeywords and showModel block it so that
    // only the user's marks reach unitEdited.
    connect(chklKeywords, &QListWidget::itemChanged, this, &TfmUnitEditPanels::unitEdited);
    return w;
}

void TfmUnitEditPanels::setSearchWeb(
    std::function<void(const std::string&, const std::string&)> search) {
    fSearchWeb = std::move(search);
    // An empty function disables both buttons again.
    sbCatSearch->setEnabled(bool(fSearchWeb));
    sbUnitSearch->setEnabled(bool(fSearchWeb));
}

void TfmUnitEditPanels::fillKeywords() {
    // Leaves every keyword unchecked with signals blocked; showModel then sets the current unit's
    // marks.
    fillChecks(chklKeywords, fModel.keywordList());
}

void TfmUnitEditPanels::showModel() {
    switch (fModel.panel()) {
    case EditPanel::None:
        setCurrentIndex(NoPage);
        return;
    case EditPanel::Filter:
        // Filter leaves the stack's current page unchanged.
        return;
    case EditPanel::Category: {
        setCurrentIndex(CategoryPage);
        const CategoryFields& f = fModel.categoryFields();
        // Blocked so that filling the widgets does not send the same values back to the model.
        const QSignalBlocker b1(chkCatEnabled), b2(cbCatType), b3(eCatName), b4(eCatComment);
        chkCatEnabled->setChecked(f.enabled);
        cbCatType->setCurrentIndex(f.type);
        eCatName->setText(qs(f.name));
        eCatComment->setText(qs(f.comment));
        // Shows the start of a comment that is longer than the field.
        eCatComment->setCursorPosition(0);
        return;
    }
    case EditPanel::Unit: {
        setCurrentIndex(UnitPage);
        const UnitFields& f = fModel.unitFields();
        const QSignalBlocker b1(chkUnitEnabled), b2(cbUnitType), b3(eUnitName), b4(eUnitSymbol),
            b5(chklKeywords), b6(eUnitComment), b7(eInBaseUnits), b8(eFactor), b9(eRuleFrom),
            b10(eRuleTo);
        chkUnitEnabled->setChecked(f.enabled);
        // The box can be greyed out while still showing the unit's enabled state.
        chkUnitEnabled->setEnabled(f.enabledUsable);
        cbUnitType->setCurrentIndex(f.type);
        eUnitName->setText(qs(f.name));
        eUnitSymbol->setText(qs(f.symbol));
        lbSymbol->setText(f.symbolIsDefinition ? tr("Unit Definition") : tr("Unit Symbol"));
        // Sets only as many marks as both the list and f.keywords hold. With 10 entries and 8
        // flags, the last 2 keep their previous marks.
        for (int i = 0; i < chklKeywords->count() && i < int(f.keywords.size()); ++i)
            chklKeywords->item(i)->setCheckState(f.keywords[i] ? Qt::Checked : Qt::Unchecked);
        eUnitComment->setText(qs(f.comment));
        eUnitComment->setCursorPosition(0);
        pcTypePages->setCurrentIndex(f.typePage + 1);
        eInBaseUnits->setText(qs(f.inBaseUnits));
        eFactor->setText(qs(f.factor));
        eRuleFrom->setText(qs(f.ruleFrom));
        eRuleTo->setText(qs(f.ruleTo));
        return;
    }
    }
}

void TfmUnitEditPanels::categoryEdited() {
    // Built from the widgets alone, since every category field has one.
    CategoryFields f;
    f.enabled = chkCatEnabled->isChecked();
    f.type = cbCatType->currentIndex();
    f.name = eCatName->text().toStdString();
    f.comment = eCatComment->text().toStdString();
    fModel.setCategoryFields(f);
}

void TfmUnitEditPanels::unitEdited() {
    // Starts from the model's fields so that type, typePage, enabledUsable and symbolIsDefinition,
    // which no widget here writes, stay as they are.
    UnitFields f = fModel.unitFields();
    f.enabled = chkUnitEnabled->isChecked();
    f.name = eUnitName->text().toStdString();
    f.symbol = eUnitSymbol->text().toStdString();
    f.keywords = checks(chklKeywords);
    f.comment = eUnitComment->text().toStdString();
    f.inBaseUnits = eInBaseUnits->text().toStdString();
    f.factor = eFactor->text().toStdString();
    f.ruleFrom = eRuleFrom->text().toStdString();
    f.ruleTo = eRuleTo->text().toStdString();
    fModel.setUnitFields(f);
}

void TfmUnitEditPanels::unitTypeChosen(int index) {
    unitEdited(); // what the other fields hold now goes along with the type change
    fModel.changeUnitType(index);
    // Redrawn because the new type can change what showModel shows, such as the type page and the
    // symbol label.
    showModel();
}

} // namespace tarnel
