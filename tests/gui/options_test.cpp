// The options dialog: OK stores the controls in the settings file, Cancel leaves it alone.
#include "core/text/messages.h"
#include "gui/editor/tfrmunitedit.h"
#include "gui/shell/tfmunitoptionswidget.h"
#include "gui/shell/tfrmoptcont.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tarnel;

// Before each test, init gives the fixture a fresh temporary folder with two minimal unit files
// and clears the recorded messages.
class OptionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    RecordingMessages messages;

    // The folder path ends in a slash, so file names can be appended to it directly.
    std::string folder() const { return (dir->path() + "/").toStdString(); }
    QString ini() const { return dir->filePath("TarnelUC.ini"); }
    // An absent settings file reads as an empty array, which never equals kChanged.
    QByteArray iniText() const {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void touch(const char* name) {
        QFile f(dir->filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A minimal UnitsData document is enough for the file to be offered as a unit file.
        f.write("<UnitsData/>");
    }
    // qFatal stops the run at a control that is not found, instead of returning a null pointer
    // that would crash later.
    template <class W> static W* child(QWidget* w, const char* name) {
        auto* c = w->findChild<W*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    // Changes every control away from its default.
    static void changeEverything(QWidget* d) {
        auto* files = child<QComboBox>(d, "cbUnitFile");
        files->setCurrentIndex(files->findText("other.unt"));
        child<QSpinBox>(d, "sePrec")->setValue(5);
        child<QListWidget>(d, "chksAlone")->item(0)->setCheckState(Qt::Checked);
        child<QListWidget>(d, "chksAlone")->item(2)->setCheckState(Qt::Checked);
        child<QCheckBox>(d, "chkSwapSrcTrg")->setChecked(true);
        child<QTabWidget>(d, "pcUserMode")->setCurrentIndex(1);
        child<QComboBox>(d, "cbSearchEngine")->setCurrentIndex(0);
        child<QLineEdit>(d, "eCustomSE")->setText("example.org/?q=");
    }
    // These are the exact bytes OK writes after changeEverything: every key on a CRLF-ended line
    // in a fixed order, including keys the function leaves untouched. Tab index 1 is stored as
    // MultiTabMode=1.
    static constexpr char kChanged[] =
        "UnitFile=other.unt\r\nPrec=5\r\nCopyBoth=1\r\nMinimOnTray=0\r\nMonthlyCheck=1\r\n"
        "PromptB4Delete=0\r\nSwapSrcTrg=1\r\nMultiTabMode=1\r\nSearchEngine=0\r\n"
        "CustomSearchEngine=example.org/?q=\r\n";

  private slots:
    // Runs before each test, so no settings file survives from an earlier test.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        messages.texts.clear();
        touch("default.unt");
        touch("other.unt");
    }

    void okWritesTheSettingsAndTheNextDialogShowsThem() {
        TfmUnitOptions options(folder(), true);
        QVERIFY(options.Init().ok()); // no settings file yet: defaults apply
        {
            TfrmOptCont d(options, messages);
            // A first start offers the shipped unit file, not an empty choice.
            QCOMPARE(child<QComboBox>(&d, "cbUnitFile")->currentText(), QString("default.unt"));
            changeEverything(&d);
            QTest::mouseClick(child<QPushButton>(&d, "btnOK"), Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(iniText(), QByteArray(kChanged));
        TfrmOptCont again(options, messages);
        QCOMPARE(child<QComboBox>(&again, "cbUnitFile")->currentText(), QString("other.unt"));
        QCOMPARE(child<QSpinBox>(&again, "sePrec")->value(), 5);
        QCOMPARE(child<QTabWidget>(&again, "pcUserMode")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(&again, "eCustomSE")->text(), QString("example.org/?q="));
        // OK also updates the in-memory options, not only the file.
        QVERIFY(options.Opts().value().MultiTabMode);
    }

    void executeAnswersOkOrCancel_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "btnOK" << true;
        QTest::newRow("Cancel") << "btnCancel" << false;
    }
    // execute blocks in the dialog's loop, where the zero-delay timer changes every control and
    // presses the row's button. Only OK writes the file and fills OptList.
    void executeAnswersOkOrCancel() {
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        TfmUnitOptions options(folder(), true);
        QTimer::singleShot(0, this, [button] {
            QWidget* d = QApplication::activeModalWidget();
            QVERIFY(d);
            changeEverything(d);
            QTest::mouseClick(child<QPushButton>(d, button.toLatin1().constData()), Qt::LeftButton);
        });
        QCOMPARE(TfrmOptCont::execute(options, messages, nullptr), accepted);
        QCOMPARE(QFile::exists(ini()), accepted);
        QCOMPARE(options.OptList.empty(), !accepted);
    }

    // Only the engine at index 0 enables the address field and its label; choosing another engine
    // disables the field but keeps its text.
    void customAddressOnlyWithTheCustomEngine() {
        TfmUnitOptions options(folder(), true);
        TfrmOptCont d(options, messages);
        auto* engine = child<QComboBox>(&d, "cbSearchEngine");
        auto* address = child<QLineEdit>(&d, "eCustomSE");
        QCOMPARE(engine->currentText(), QString("Wikipedia"));
        QVERIFY(!address->isEnabled());
        engine->setCurrentIndex(0);
        QVERIFY(address->isEnabled());
        QVERIFY(child<QLabel>(&d, "lbHttp")->isEnabled());
        address->setText("x.org/?q=");
        engine->setCurrentIndex(1);
        QVERIFY(!address->isEnabled());
        QCOMPARE(address->text(), QString("x.org/?q="));
    }

    // A standalone dialog shows pnlAloneOpt and hides the caption, and an attached one does the
    // reverse; the editor button is enabled in both.
    void attachedHidesTheStandAloneControls() {
        for (bool standalone : {true, false}) {
            TfmUnitOptions options(folder(), standalone);
            TfrmOptCont d(options, messages);
            QCOMPARE(child<QWidget>(&d, "pnlAloneOpt")->isVisibleTo(&d), standalone);
            QCOMPARE(child<QLabel>(&d, "stCaption")->isVisibleTo(&d), !standalone);
            auto* editor = child<QPushButton>(&d, "bbUnitDataEditor");
            QVERIFY(editor->isEnabled());
        }
    }

    // The shipped default.unt is edited as the user's own copy in the user's folder; a
    // copy left as shipped (Cancel) is removed, so the next upgrade's units still apply.
    void editingTheShippedFileUsesTheUsersFolder() {
        QTemporaryDir tmp;
        const QString user = tmp.path() + "/user/", share = tmp.path() + "/share/";
        QVERIFY(QDir().mkpath(user) && QDir().mkpath(share));
        QVERIFY(QFile::copy(QString(TARNEL_DATA) + "/default.unt", share + "default.unt"));
        // The user folder is the options folder and starts without default.unt; the shipped copy
        // lives only in the shared folder.
        TfmUnitOptions o(user.toStdString(), true);
        o.setSharedDir(share.toStdString());
        TfmUnitOptionsWidget w(o, messages);
        QCOMPARE(child<QComboBox>(&w, "cbUnitFile")->currentText(), QString("default.unt"));
        QString edited;
        // The editor opens as a modal window, so the timer finds it, notes its file name and
        // cancels it.
        QTimer::singleShot(0, this, [&edited] {
            auto* editor = qobject_cast<TfrmUnitEdit*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            edited = editor->Filename();
            child<QAction>(editor, "tbCancel")->trigger();
        });
        child<QPushButton>(&w, "bbUnitDataEditor")->click();
        QCOMPARE(edited, user + "default.unt");
        // After Cancel the user's copy is gone and the shared file remains.
        QVERIFY(!QFile::exists(user + "default.unt"));
        QVERIFY(QFile::exists(share + "default.unt"));
        QVERIFY(messages.texts.empty());
    }

    void helpOpensTheOptionsPage() {
        TfmUnitOptions options(folder(), true);
        int context = 0;
        // The callback receives the context number the dialog passes when Help is pressed.
        TfrmOptCont d(options, messages, nullptr, [&context](int c) { context = c; });
        QTest::mouseClick(child<QPushButton>(&d, "btnHelp"), Qt::LeftButton);
        QCOMPARE(context, 3218);
    }
};

// QTEST_MAIN runs init before each private test slot, and the moc include builds the meta-object
// for the class declared here.
QTEST_MAIN(OptionsTest)
#include "options_test.moc"
