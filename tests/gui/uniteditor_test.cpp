// The unit file editor window: the tree selection picks the panel, typing stores at once,
// the tree follows every tree action, the error list follows the tree, Done and Save As
// write the file, and no way out drops unsaved edits without asking.
#include "core/appinfo/buildinfo.h"
#include "core/text/messages.h"
#include "core/unitdata/unitsreader.h"
#include "gui/editor/tfrmprogressmsg.h"
#include "gui/editor/tfrmunitedit.h"
#include "gui/editor/unittreeitemmodel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <Qsci/qsciscintilla.h>

using namespace tarnel;

// These registrations let QTest::addColumn store ItemPath and TreeAction values in the data
// functions' rows, which hold QVariants.
Q_DECLARE_METATYPE(TreeAction)
Q_DECLARE_METATYPE(ItemPath)

namespace {
// Every test starts from this unit file. Its paths run domain, category, unit: {0} is Base, {0,0}
// Length with metre, mile, bad1, rod and bad2, and {0,1} Time with second and bad3. The three bad
// units are factor units with no factor; bad2 is the only one disabled.
std::string document() {
    return std::string("<UnitsData><description keywords='SI,old' version='1.00' copyright='") +
           kCopyrightNotice + R"('/>
  <domain name='Base' enabled='1'>
    <category name='Length' type='root' enabled='1'>
      <unit name='metre' type='si-unit' enabled='1' symbol='m' kw='SI' in_base_units='m'/>
      <unit name='mile' type='factor' enabled='1' symbol='mi' kw='old' factor='1609.344'/>
      <unit name='bad1' type='factor' enabled='1' symbol='b1' kw='old'/>
      <unit name='rod' type='factor' enabled='1' symbol='rd' kw='old' factor='5.0292'/>
      <unit name='bad2' type='factor' enabled='0' symbol='b2' kw='old'/>
    </category>
    <category name='Time' type='root' enabled='1'>
      <unit name='second' type='si-unit' enabled='1' symbol='s' kw='SI' in_base_units='s'/>
      <unit name='bad3' type='factor' enabled='1' symbol='b3' kw='old'/>
    </category>
  </domain>
</UnitsData>)";
}

} // namespace

// Test fixture for the unit file editor. Qt Test calls init before each private slot, so every
// test function starts from a fresh copy of document() in a new temporary directory and with an
// empty message record.
class UnitEditorTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // Path of units.unt inside the current temporary directory. It is rewritten by init and is the
    // file the editor loads.
    QString file;
    // The editor reports through this object. Its texts collect every message in order, and its
    // answer is the reply the editor gets when it asks a question.
    RecordingMessages messages;

    // This stops the whole run with the control's name instead of returning null. A renamed object
    // name then fails clearly rather than crashing later.
    template <class W> static W* child(QObject* w, const char* name) {
        auto* c = w->findChild<W*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    static QTreeView* tree(TfrmUnitEdit& ed) { return child<QTreeView>(&ed, "tvUnits"); }
    // This turns an ItemPath of row indexes from the root into a model index. It relies on the
    // tree's model being a UnitTreeItemModel.
    static QModelIndex at(TfrmUnitEdit& ed, const ItemPath& p) {
        return static_cast<UnitTreeItemModel*>(tree(ed)->model())->indexOf(p);
    }
    // Display text of the selected tree item, for example "metre [m]" for a unit or "Length (root
    // type)" for a category.
    static QString currentText(TfrmUnitEdit& ed) {
        return tree(ed)->currentIndex().data().toString();
    }
    // Fires a toolbar action by object name, the same as a click on its button.
    static void trigger(TfrmUnitEdit& ed, const char* name) {
        child<QAction>(&ed, name)->trigger();
    }

  private slots:
    // Replacing the unique_ptr deletes the previous directory with its files. The QFile closes
    // when it leaves scope, so the text is on disk before the test body runs.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        file = dir->filePath("units.unt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(document().c_str());
        messages = RecordingMessages();
    }

    void treeSelectionShowsThePanelAndTypingIsStored() {
        TfrmUnitEdit ed(dir->path() + "/", messages);
        QVERIFY(ed.load(file));
        auto* panels = child<QStackedWidget>(&ed, "pcPanels");
        // The first category is selected after a load.
        QCOMPARE(currentText(ed), QString("Length (root type)"));
        QCOMPARE(panels->currentWidget()->objectName(), QString("pnlCategory"));
        QCOMPARE(child<QLineEdit>(&ed, "eCatName")->text(), QString("Length"));

        // Path {0,0,1} is mile, the second unit of Length.
        const QModelIndex mile = at(ed, {0, 0, 1});
        tree(ed)->setCurrentIndex(mile);
        QCOMPARE(panels->currentWidget()->objectName(), QString("pnlUnit"));
        QCOMPARE(child<QLineEdit>(&ed, "eFactor")->text(), QString("1609.344"));
        auto* name = child<QLineEdit>(&ed, "eUnitName");
        // The text is typed key by key, and the tree label follows without leaving the field. This
        // shows edits are stored as they are typed.
        name->selectAll();
        QTest::keyClicks(name, "land mile");
        QCOMPARE(mile.data().toString(), QString("land mile [mi]"));

        tree(ed)->setCurrentIndex(at(ed, {0})); // a domain has no panel
        // Stack page 0 is the page shown when the selection has no panel of its own.
        QCOMPARE(panels->currentIndex(), 0);
        QVERIFY(child<QAction>(&ed, "tbAdd")->isEnabled());
        QVERIFY(!child<QAction>(&ed, "tbDelete")->isEnabled());

        // bad1 is disabled too; then Done saves.
        tree(ed)->setCurrentIndex(at(ed, {0, 0, 2}));
        // Each click toggles the unit's enabled box. Turning off bad1 and bad3, the enabled units
        // without a factor, is what lets Done pass; with them on, Done is refused as shown later.
        child<QCheckBox>(&ed, "chkUnitEnabled")->click();
        tree(ed)->setCurrentIndex(at(ed, {0, 1, 1}));
        child<QCheckBox>(&ed, "chkUnitEnabled")->click();
        trigger(ed, "tbDone");
        QCOMPARE(ed.result(), int(QDialog::Accepted));
        // The saved file is read back from disk. Unit 1 of the first category is the renamed mile.
        auto doc = parseUnitsText(readUnitsFileText(file.toStdString())).doc;
        QVERIFY(doc);
        QCOMPARE(
            QString::fromStdString(unitsDataOf(doc).domains().item(0).category(0).unit(1).name()),
            QString("land mile"));
    }

    void webButtonsSearchTheShownNames() {
        TfrmUnitEdit ed(dir->path() + "/", messages);
        QVERIFY(ed.load(file));
        auto* unitButton = child<QToolButton>(&ed, "sbUnitSearch");
        QVERIFY(!unitButton->isEnabled()); // no search given
        std::vector<std::pair<std::string, std::string>> asked;
        // The callback records each (category, unit) pair it is asked for. Once it is set, the
        // search buttons can do something.
        ed.setSearchWeb([&](const std::string& c, const std::string& u) {
            asked.push_back({c, u});
        });
        // The category button sends the category name with an empty unit; the unit button sends
        // the unit name with an empty category.
        child<QToolButton>(&ed, "sbCatSearch")->click();
        tree(ed)->setCurrentIndex(at(ed, {0, 0, 1}));
        unitButton->click();
        QCOMPARE(asked.size(), size_t(2));
        QCOMPARE(asked[0], std::make_pair(std::string("Length"), std::string()));
        QCOMPARE(asked[1], std::make_pair(std::string(), std::string("mile")));
    }

    void theTreeFollowsEveryTreeActionAndSaveAsWritesItsOrder() {
        TfrmUnitEdit ed(dir->path() + "/", messages);
        QVERIFY(ed.load(file));
        // The tester checks every model signal against the model's contents and fails through
        // QtTest. A wrong insert, remove or move notification from any tree action below therefore
        // fails this test.
        QAbstractItemModelTester tester(tree(ed)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree(ed)->setCurrentIndex(at(ed, {0, 0, 1}));
        // Deleting mile selects metre, the row above, and leaves Length with four units.
        trigger(ed, "tbDelete");
        QCOMPARE(currentText(ed), QString("metre [m]"));
        QCOMPARE(tree(ed)->model()->rowCount(at(ed, {0, 0})), 4);
        tree(ed)->setCurrentIndex(at(ed, {0, 0}));
        // Add on a category appends a new unit with an empty symbol, selects it and shows the unit
        // panel.
        trigger(ed, "tbAdd");
        QCOMPARE(currentText(ed), QString("New Unit []"));
        QCOMPARE(child<QStackedWidget>(&ed, "pcPanels")->currentWidget()->objectName(),
                 QString("pnlUnit"));
        // After the delete and the add, Length holds metre, bad1, rod, bad2 and New Unit. Pasting
        // bad1 on Time appends it as Time's third unit.
        tree(ed)->setCurrentIndex(at(ed, {0, 0, 1})); // bad1
        trigger(ed, "tbCut");
        tree(ed)->setCurrentIndex(at(ed, {0, 1}));
        trigger(ed, "tbPaste");
        QCOMPARE(at(ed, {0, 1, 2}).data().toString(), QString("bad1 [b1]"));
        tree(ed)->setCurrentIndex(at(ed, {0, 1})); // Time above Length, opened as it was
        tree(ed)->expand(at(ed, {0, 1}));
        // Up moves Time to row 0, so Length becomes {0,1}. The move keeps Time selected and
        // expanded.
        trigger(ed, "tbUp");
        QCOMPARE(currentText(ed), QString("Time (root type)"));
        QVERIFY(tree(ed)->isExpanded(tree(ed)->currentIndex()));
        QCOMPARE(at(ed, {0, 1, 0}).data().toString(), QString("metre [m]"));
        tree(ed)->setCurrentIndex(at(ed, {0, 1, 0}));
        // Down moves metre below rod, leaving Length with rod, metre, bad2 and New Unit.
        trigger(ed, "tbDown");
        QCOMPARE(currentText(ed), QString("metre [m]"));
        QCOMPARE(tree(ed)->currentIndex().row(), 1);

        // Save As writes the order shown, and the edits count as saved.
        for (const ItemPath p : {ItemPath{0, 0, 1}, ItemPath{0, 0, 2}}) { // bad3, bad1 off
            tree(ed)->setCurrentIndex(at(ed, p));
            child<QCheckBox>(&ed, "chkUnitEnabled")->click();
        }
        // The paths now point at Time's bad3 and bad1, then at Length's New Unit, which has no
        // factor.
        tree(ed)->setCurrentIndex(at(ed, {0, 1, 3})); // the new unit has no factor
        trigger(ed, "tbDelete");
        QVERIFY(ed.holdsEdits());
        const QString other = dir->filePath("other.unt");
        ed.setFileChooser([&](bool, const QString&) { return other; });
        trigger(ed, "tbSave");
        // Save As must pass validation silently. On failure, the first recorded message is shown.
        QVERIFY2(messages.texts.empty(), messages.texts.empty() ? "" : messages.texts[0].c_str());
        QVERIFY(!ed.holdsEdits());
        QCOMPARE(ed.windowTitle(), "Unit File Editor  (" + other + ")");
        auto doc = parseUnitsText(readUnitsFileText(other.toStdString())).doc;
        QVERIFY(doc);
        auto r = unitsDataOf(doc).domains().item(0);
        QCOMPARE(QString::fromStdString(r.category(0).name()), QString("Time"));
        QCOMPARE(QString::fromStdString(r.category(0).unit(2).name()), QString("bad1"));
        QCOMPARE(QString::fromStdString(r.category(1).unit(0).name()), QString("rod"));
        QCOMPARE(QString::fromStdString(r.category(1).unit(1).name()), QString("metre"));

        // Whole categories: copied and pasted on the domain, cut again, a new one added.
        tree(ed)->setCurrentIndex(at(ed, {0, 0}));
        // Copying Time and pasting on the domain appends a third category with Time's three units
        // at {0,2}.
        trigger(ed, "tbCopy");
        tree(ed)->setCurrentIndex(at(ed, {0}));
        trigger(ed, "tbPaste");
        QCOMPARE(at(ed, {0, 2}).data().toString(), QString("Time (root type)"));
        QCOMPARE(tree(ed)->model()->rowCount(at(ed, {0, 2})), 3);
        tree(ed)->setCurrentIndex(at(ed, {0, 2}));
        // Cutting the pasted category moves the selection to Length, the row above it.
        trigger(ed, "tbCut");
        QCOMPARE(currentText(ed), QString("Length (root type)"));
        tree(ed)->setCurrentIndex(at(ed, {0}));
        trigger(ed, "tbAdd");
        QCOMPARE(currentText(ed), QString("New category ( type)"));
        QCOMPARE(tree(ed)->model()->rowCount(at(ed, {0})), 3);
    }

    // Each row gives an item to select, an action to run on it, and the error list's entries
    // afterwards in list order.
    void theErrorListFollowsTheTree_data() {
        QTest::addColumn<ItemPath>("item");
        QTest::addColumn<TreeAction>("action");
        QTest::addColumn<QStringList>("left"); // items of the list's rows afterwards
        // Copy changes nothing, so all three faulty units stay listed.
        QTest::newRow("nothing") << ItemPath{0, 0, 0} << TreeAction::Copy
                                 << QStringList{"bad1 [b1]", "bad2 [b2]", "bad3 [b3]"};
        QTest::newRow("delete a faulty unit")
            << ItemPath{0, 0, 2} << TreeAction::Delete << QStringList{"bad2 [b2]", "bad3 [b3]"};
        // Cutting mile shifts bad1 up a row, but bad1 must still be listed and still be found.
        QTest::newRow("cut a unit before a faulty one")
            << ItemPath{0, 0, 1} << TreeAction::Cut
            << QStringList{"bad1 [b1]", "bad2 [b2]", "bad3 [b3]"};
        // Deleting Length removes bad1 and bad2 with it, leaving only Time's bad3.
        QTest::newRow("delete the category of two")
            << ItemPath{0, 0} << TreeAction::Delete << QStringList{"bad3 [b3]"};
        // Moving Time above Length keeps the same three entries in the same order.
        QTest::newRow("move the other category up")
            << ItemPath{0, 1} << TreeAction::Up
            << QStringList{"bad1 [b1]", "bad2 [b2]", "bad3 [b3]"};
    }

    void theErrorListFollowsTheTree() {
        QFETCH(ItemPath, item);
        QFETCH(TreeAction, action);
        QFETCH(QStringList, left);
        TfrmUnitEdit ed(dir->path() + "/", messages);
        QVERIFY(ed.load(file));
        // The window is shown so the mouse clicks on the list's viewport reach a visible widget.
        ed.show();
        // Validation fills the list before the action. The test therefore sees the list being
        // updated, not rebuilt.
        trigger(ed, "tbValidation");
        tree(ed)->setCurrentIndex(at(ed, item));
        const char* buttons[] = {"tbAdd", "tbDelete", "tbUp",   "tbDown",
                                 "tbCut", "tbCopy",   "tbPaste"};
        // The array is indexed by int(action), so its order must follow TreeAction's order.
        trigger(ed, buttons[int(action)]);
        auto* list = child<QListWidget>(&ed, "lbErrors");
        QCOMPARE(list->count(), left.size());
        for (int row = 0; row < list->count(); ++row) {
            // A double click selects the item the message is about.
            tree(ed)->setCurrentIndex(at(ed, {0}));
            QListWidgetItem* li = list->item(row);
            list->scrollToItem(li);
            const QPoint centre = list->visualItemRect(li).center();
            // The single click comes first because the view accepts a double click only after a
            // press on the same item.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
            QCOMPARE(currentText(ed), left[row]);
        }
        // A disabled faulty unit is red and keeps its frame.
        const QModelIndex bad2 =
            tree(ed)
                ->model()
                ->match(at(ed, {0}), Qt::DisplayRole, "bad2 [b2]", 1, Qt::MatchRecursive)
                .value(0);
        if (bad2.isValid()) {
            QCOMPARE(bad2.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
            QVERIFY(bad2.data(UnitTreeItemModel::FrameRole).toBool());
        }
    }

    void xmlPageEditsReachTheTreeAndBrokenTextStays() {
        TfrmUnitEdit ed(dir->path() + "/", messages);
        QVERIFY(ed.load(file));
        auto* pages = child<QTabWidget>(&ed, "pcPages");
        auto* xml = child<QsciScintilla>(&ed, "edXml");
        // Page 1 is the XML text view of the document.
        pages->setCurrentIndex(1);
        QVERIFY(xml->text().contains("name=\"mile\""));
        QVERIFY(!ed.holdsEdits());
        // Editing the text counts as an edit at once. Returning to page 0 parses the text into the
        // tree.
        xml->setText(xml->text().replace("name=\"mile\"", "name=\"league\""));
        QVERIFY(ed.holdsEdits());
        pages->setCurrentIndex(0);
        QCOMPARE(at(ed, {0, 0, 1}).data().toString(), QString("league [mi]"));
        QVERIFY(ed.holdsEdits()); // the text's edit is now the tree's

        pages->setCurrentIndex(1);
        // This text is unparsable: the attribute quote is never closed.
        xml->setText("<UnitsData><domain name='x></UnitsData>");
        pages->setCurrentIndex(0);
        QCOMPARE(pages->currentIndex(), 1); // back on the text, nothing lost
        // The parse error is reported once through the message interface, and the message contains
        // "Line".
        QCOMPARE(messages.texts.size(), size_t(1));
        QVERIFY(messages.texts[0].find("Line") != std::string::npos);
        QVERIFY(xml->text().startsWith("<UnitsData><domain"));
        QCOMPARE(at(ed, {0, 0, 1}).data().toString(), QString("league [mi]"));
    }

    void validationRunsUnderTheEditorsProgressWindowAndHelpOpensItsPage() {
        TfrmUnitEdit ed(dir->path() + "/", messages);
        QVERIFY(ed.load(file));
        auto* help = child<QAction>(&ed, "tbHelp");
        // Help stays disabled until a help callback is set. Triggering it then passes the editor's
        // help context.
        QVERIFY(!help->isEnabled());
        int asked = 0;
        ed.setHelp([&](int context) { asked = context; });
        help->trigger();
        QCOMPARE(asked, 3219);

        auto* progress = ed.findChild<TfrmProgressMsg*>();
        QVERIFY(progress);
        QStringList shown;
        bool blocking = true;
        // blocking stays true only if every progress message appeared while the progress window
        // was visible and was the active modal widget.
        connect(progress, &TfrmProgressMsg::messageShown, [&](const QString& name) {
            shown << name;
            blocking =
                blocking && progress->isVisible() && QApplication::activeModalWidget() == progress;
        });
        trigger(ed, "tbDone"); // refused: bad1 and bad3 are enabled
        QCOMPARE(ed.result(), int(QDialog::Rejected));
        // One message per category, in tree order, so the maximum equals the category count of 2.
        QCOMPARE(shown, QStringList({"Length", "Time"}));
        QVERIFY(blocking); // nothing else takes input while it runs
        QCOMPARE(progress->maximum(), 2);
        QVERIFY(!progress->isVisible());
    }

    void messagesGoThroughTheMessageInterface() {
        TfrmUnitEdit ed(dir->path() + "/", messages);
        // A file gone before the editor opens: the message names it.
        QVERIFY(!ed.load(dir->filePath("gone.unt")));
        // Loading fails with a message that names the missing path.
        QCOMPARE(messages.texts.back(), "No unit file. " + dir->filePath("gone.unt").toStdString());
        QVERIFY(ed.load(file));
        trigger(ed, "tbDone");
        QCOMPARE(messages.texts.back(), std::string(TfrmUnitEditModel::kDoneRefused));
        // Save is refused with the same message as Done while enabled units have no factor.
        trigger(ed, "tbSave");
        QCOMPARE(messages.texts.back(), std::string(TfrmUnitEditModel::kDoneRefused));
        // After bad1 is deleted, {0,0,3} is bad2. Deleting bad1, bad2 and bad3 leaves no errors.
        for (const ItemPath p : {ItemPath{0, 0, 2}, ItemPath{0, 0, 3}, ItemPath{0, 1, 1}}) {
            tree(ed)->setCurrentIndex(at(ed, p));
            trigger(ed, "tbDelete");
        }
        trigger(ed, "tbValidation");
        QCOMPARE(messages.texts.back(), std::string(TfrmUnitEditModel::kValidationConfirmed));
        QVERIFY(!child<QListWidget>(&ed, "lbErrors")->isVisibleTo(&ed));
        // Four messages in all: missing file, Done refused, Save refused, validation confirmed.
        QCOMPARE(messages.texts.size(), size_t(4));
    }

    void unsavedEditsAreNotDroppedWithoutAsking_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("answer");
        // Each way out gets three rows: no edits, edits kept when the answer is no, and edits
        // dropped when it is yes.
        for (const char* way : {"Cancel", "Escape", "close", "Open"}) {
            QTest::addRow("%s, no edits", way) << way << false << false;
            QTest::addRow("%s, edits kept", way) << way << true << false;
            QTest::addRow("%s, edits dropped", way) << way << true << true;
        }
    }

    void unsavedEditsAreNotDroppedWithoutAsking() {
        QFETCH(QString, way);
        QFETCH(bool, edited);
        QFETCH(bool, answer);
        const QString other = dir->filePath("other.unt");
        // The copy gives Open a second valid file to switch to.
        QVERIFY(QFile::copy(file, other));
        TfrmUnitEdit ed(dir->path() + "/", messages);
        QVERIFY(ed.load(file));
        ed.show();
        // The load selects the first category, so Delete removes Length and makes an unsaved edit.
        if (edited) trigger(ed, "tbDelete");
        messages.answer = answer;
        if (way == "Cancel") {
            trigger(ed, "tbCancel");
        } else if (way == "Escape") {
            QTest::keyClick(&ed, Qt::Key_Escape);
        } else if (way == "close") {
            ed.close();
        } else {
            ed.setFileChooser([&](bool, const QString&) { return other; });
            trigger(ed, "tbOpen");
        }
        // The discard question is asked only when there are edits, and it names the loaded file.
        const std::vector<std::string> asked =
            edited ? std::vector<std::string>{"Discard your changes to " + file.toStdString() + "?"}
                   : std::vector<std::string>{};
        QCOMPARE(messages.texts, asked);
        const bool dropped = !edited || answer;
        // Open keeps the window and loads the other file only when edits are dropped. The other
        // ways close the window only then.
        if (way == "Open") {
            QVERIFY(ed.isVisible());
            QCOMPARE(ed.Filename(), dropped ? other : file);
            QCOMPARE(ed.holdsEdits(), !dropped);
        } else {
            QCOMPARE(ed.isVisible(), !dropped);
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // No way out writes the file, whatever the answer.
        QCOMPARE(f.readAll(), QByteArray(document().c_str())); // nothing written
    }

    void unparsableFileDoesNotOpen() {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<UnitsData><domain name='x></UnitsData>");
        f.close();
        TfrmUnitEdit ed(dir->path() + "/", messages);
        // Execute returns false on the broken file. The window is never shown, and exactly one
        // message is reported.
        QVERIFY(!ed.Execute(file));
        QVERIFY(!ed.isVisible());
        QCOMPARE(messages.texts.size(), size_t(1));
    }
};

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(UnitEditorTest)
#include "uniteditor_test.moc"
