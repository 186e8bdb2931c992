// The about box and the update check against a loopback HTTP server of the test's own:
// every outcome of the fetch, the labels and links of the box, and its place in the main
// window. Nothing leaves the machine.

#include "core/appinfo/aboutinfo.h"
#include "core/platform/filedate.h"
#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "gui/about/taboutuc.h"
#include "gui/adapters/clicklabel.h"
#include "gui/adapters/qtdocumentfetcher.h"
#include "gui/shell/tfrmunitsconvert.h"
#include "gui/widgets/messageboxes.h"
#include "support/dataroot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tarnel;

namespace {
// Builds a version document whose Program_Version is the given number. updateCheck writes
// document(360) as the local file, so the 370 served for "newer" is above it and the 350 served
// for "older" is below it. The change URL is the one linksAndBottomLine expects the bottom line to
// open.
QByteArray document(int version) {
    return "<?xml version=\"1.0\"?>\n<XML_DIZ_INFO><Program_Info><Program_Version>" +
           QByteArray::number(version) +
           "</Program_Version></Program_Info><Web_Info><Application_URLs>"
           "<Application_Change_URL>https://maker.test/changes</Application_Change_URL>"
           "</Application_URLs></Web_Info></XML_DIZ_INFO>\n";
}

/// Answers GET /CASE/verUC.xml by the case name; "stall" never answers.
class UpdateServer : public QObject {
  public:
    // Listens on loopback on a port the system picks, which base() reads back. Each incoming
    // socket's readyRead is routed to answer(), so one server can take several connections in one
    // test.
    UpdateServer() {
        QVERIFY(fServer.listen(QHostAddress::LocalHost));
        connect(&fServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = fServer.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
            }
        });
    }
    // The URL's first path segment is the case name. config() appends "/verUC.xml", and answer()
    // dispatches on that segment.
    std::string base(const QString& kase) const {
        return QString("http://127.0.0.1:%1/%2").arg(fServer.serverPort()).arg(kase).toStdString();
    }
    // Counts complete request heads, including "stall" ones that get no reply. Tests compare it to
    // prove whether a check went out at all and that it went out exactly once.
    int requests = 0;

  private:
    // Bytes are gathered per socket because a request can arrive over several reads. Nothing is
    // answered until the blank line that ends the head is in.
    void answer(QTcpSocket* s) {
        fRequest[s] += s->readAll();
        if (!fRequest[s].contains("\r\n\r\n")) return;
        ++requests;
        // Example: "GET /older/verUC.xml HTTP/1.1" split on spaces gives "/older/verUC.xml" at
        // index 1. Splitting that on '/' gives "", "older" and "verUC.xml", so index 1 yields
        // "older".
        const QByteArray kase = fRequest[s].split(' ').value(1).split('/').value(1);
        // With length false, no Content-Length is sent, so the client learns the size only by
        // reading to the close. That is the only difference between "oversized" and
        // "oversizedstream".
        auto reply = [s](const QByteArray& status, const QByteArray& body, bool length = true) {
            QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Type: text/xml\r\n";
            if (length) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
            s->write(head + "Connection: close\r\n\r\n" + body);
            s->disconnectFromHost();
        };
        if (kase == "newer")
            reply("200 OK", document(370));
        else if (kase == "older")
            reply("200 OK", document(350));
        else if (kase == "malformed")
            reply("200 OK", "<XML_DIZ_INFO><Program_Info><Program_Version>370");
        else if (kase == "oversized")
            reply("200 OK", QByteArray(2 << 20, ' ') + document(370));
        else if (kase == "oversizedstream")
            reply("200 OK", QByteArray(2 << 20, ' ') + document(370), false);
        else if (kase == "deep") // 700 KB: 100,000 nested elements
            reply("200 OK", "<XML_DIZ_INFO>" + QByteArray("<a>").repeated(100000) +
                                QByteArray("</a>").repeated(100000) + "</XML_DIZ_INFO>");
        else if (kase != "stall")
            reply("404 Not Found", "<html>gone</html>");
    }

    QTcpServer fServer;
    QHash<QTcpSocket*, QByteArray> fRequest;
};

// Stores each URL in order instead of opening it, so link clicks can be compared as a list.
struct RecordingOpener : ILinkOpener {
    std::vector<std::string> urls;
    void openUrl(const std::string& url) override { urls.push_back(url); }
};

// Points the update URL at one server case. Checking is allowed, and the connection state is the
// online flag. The day is fixed, so results do not depend on the real clock. The 400 ms timeout is
// what the stalled row's "0.4 s" reflects.
AboutConfig config(const std::string& server, bool online = true) {
    AboutConfig c;
    c.webSite = "https://maker.test";
    c.updateUrl = server + "/verUC.xml";
    c.checkAllowed = [] { return true; };
    c.today = [] { return CivilDate{2024, 3, 1}; };
    c.connected = [online] { return online; };
    c.timeoutMs = 400;
    return c;
}

// Returns an empty array when the file cannot be opened, so a missing file fails the comparison
// instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class AboutTest : public QObject {
    Q_OBJECT
  private slots:
    void updateCheck_data();
    void updateCheck();
    void splashShowsNoticeAndHides();
    void linksAndBottomLine();
    void modalAboutClosesWithOk();
    void mainWindowSplashAndAboutPicture();
    void checkOffStaysOfflineUntilAsked();
    void messageBoxesNeverHideUnderTheBox();
};

// Each row gives a case name, whether a newer version is expected, and a substring the error must
// contain. For an empty substring, contains() is true, which is how the success rows pass.
void AboutTest::updateCheck_data() {
    QTest::addColumn<QString>("kase");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("error");
    QTest::newRow("newer") << "newer" << true << "";
    QTest::newRow("older") << "older" << false << "";
    QTest::newRow("malformed") << "malformed" << false << "XML parse error";
    QTest::newRow("not found") << "missing" << false << "Not Found";
    QTest::newRow("oversized") << "oversized" << false << "larger than 1024 KiB";
    QTest::newRow("oversized stream") << "oversizedstream" << false << "larger than 1024 KiB";
    QTest::newRow("deep") << "deep" << false << "more than 32 levels deep";
    QTest::newRow("stalled") << "stall" << false << "No answer from 127.0.0.1 within 0.4 s";
}

// The local file starts as version 360 dated 2024-02-01. On success the date must become
// 2024-03-15, and the content changes only when the server's version is newer. On any failure both
// the date and the content must stay as they were.
void AboutTest::updateCheck() {
    QFETCH(QString, kase);
    QFETCH(bool, newer);
    QFETCH(QString, error);
    UpdateServer server;
    QTemporaryDir dir;
    const QString local = dir.filePath("verUC.xml");
    {
        QFile f(local);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(document(360));
    }
    // Setting a known date before loading lets the later date check show whether the check touched
    // the file.
    setFileDate(local.toStdString(), CivilDate{2024, 2, 1});

    RecordingMessages messages;
    const AboutConfig c = config(server.base(kase));
    // maxBytes is left at its AboutConfig default, and that default sets the size limit the
    // oversized rows run into.
    QtDocumentFetcher fetcher(c.timeoutMs, c.maxBytes);
    AboutInfo info(c, fetcher, messages);
    info.LoadLocalInfo(local.toStdString());
    std::optional<UpdateOutcome> outcome;
    QElapsedTimer clock;
    clock.start();
    info.Checking4Updates(false, [&](const UpdateOutcome& o) { outcome = o; });
    // The callback must not run during the call itself, because the result only arrives through
    // the event loop.
    QVERIFY(!outcome); // the window goes on while the server answers
    // The wait spins the event loop so the server and the fetcher can run. 5000 ms is only an
    // outer bound, and the elapsed check that follows requires the stall to end by the 400 ms
    // timeout.
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 5000);
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(outcome->newer, newer);
    QVERIFY2(QString::fromStdString(outcome->error).contains(error), outcome->error.c_str());
    // Exactly one request means a failure is not retried.
    QCOMPARE(server.requests, 1);
    const CivilDate date = *fileDate(local.toStdString());
    if (error.isEmpty()) {
        QVERIFY(date == (CivilDate{2024, 3, 15}));
        QCOMPARE(readAll(local).contains("<Program_Version>370</Program_Version>"), newer);
        QCOMPARE(info.Warning, std::string(newer ? "New program update is available." : ""));
    } else {
        QVERIFY(date == (CivilDate{2024, 2, 1}));
        QCOMPARE(readAll(local), document(360));
        QVERIFY(info.Warning.empty());
    }
    // Failures travel in the outcome and never go to the message sink.
    QVERIFY(messages.texts.empty());
}

void AboutTest::splashShowsNoticeAndHides() {
    UpdateServer server;
    QTemporaryDir dir;
    RecordingMessages messages;
    RecordingOpener opener;
    // Passing false makes connected() report offline. The box must then show the Internet notice
    // and send no request.
    TAboutUC about(config(server.base("newer"), false), dir.filePath("verUC.xml").toStdString(),
                   messages, &opener);
    // Non-modal Execute returns false at once and leaves the box showing as a splash.
    QCOMPARE(about.Execute(false), false);
    QVERIFY(about.isVisible());
    QCOMPARE(about.windowTitle(), QString(" Welcome to"));
    QCOMPARE(about.size(), QSize(308, 262));
    QVERIFY(about.findChild<QLabel*>("lbInternet")->isVisible());
    QVERIFY(!about.findChild<QLabel*>("lbUpdates")->isVisible());
    QVERIFY(about.findChild<QLabel*>("stVersion")->text().startsWith("ver. "));
    QCOMPARE(server.requests, 0); // offline: no attempt
    QTest::mouseClick(about.findChild<QLabel*>("imgProgram"), Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void AboutTest::linksAndBottomLine() {
    UpdateServer server;
    QTemporaryDir dir;
    RecordingMessages messages;
    RecordingOpener opener;
    TAboutUC about(config(server.base("newer")), dir.filePath("verUC.xml").toStdString(), messages,
                   &opener);
    about.Execute(false);
    auto* updates = about.findChild<QLabel*>("lbUpdates");
    // The wait lets the asynchronous check finish, after which the updates label appears.
    QTRY_VERIFY(updates->isVisible());
    QVERIFY(about.findChild<QLabel*>("lbUpdatesLink")->isVisible());
    QVERIFY(!about.findChild<QLabel*>("lbInternet")->isVisible());
    auto* bottom = about.findChild<ClickLabel*>("sttBottom");
    // This showing's bottom line was prepared before the check: plain, and a click does nothing.
    QCOMPARE(bottom->text(), QString(" "));
    QTest::mouseClick(bottom, Qt::LeftButton);
    QVERIFY(opener.urls.empty());
    // The next showing shows the notice as a link to the change page.
    about.Execute(false, "");
    QCOMPARE(bottom->text(), QString(" New program update is available."));
    QVERIFY(bottom->font().underline());
    QCOMPARE(bottom->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The order of these four clicks matches the expected URL list: the change page, then contact,
    // the website, and the updates link, which shares the website URL.
    QTest::mouseClick(bottom, Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("llContact"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("llWebsite"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("lbUpdatesLink"), Qt::LeftButton);
    QCOMPARE(opener.urls,
             (std::vector<std::string>{
                 "https://maker.test/changes", "https://maker.test/survey/comment.html?sj=TarnelUC",
                 "https://maker.test/?pg=converter/", "https://maker.test/?pg=converter/"}));
    QVERIFY(about.isVisible()); // links do not dismiss the box
    QCOMPARE(about.findChild<QLabel*>("llWebsite")->text(), QString("maker.test"));
    // A text given to Execute replaces the notice.
    about.Execute(false, "Loading units...");
    QCOMPARE(bottom->text(), QString(" Loading units..."));
    QVERIFY(!bottom->font().underline());
    QCOMPARE(server.requests, 1);
    QVERIFY(messages.texts.empty());
}

// Modal Execute blocks until the box closes, so the checks are queued with a zero-delay timer to
// run inside its loop. The click on lbTarnel closes the box, after which Execute returns true.
void AboutTest::modalAboutClosesWithOk() {
    QTemporaryDir dir;
    RecordingMessages messages;
    UpdateServer server;
    TAboutUC about(config(server.base("missing")), dir.filePath("verUC.xml").toStdString(),
                   messages);
    QString caption, bottom;
    QTimer::singleShot(0, &about, [&] {
        caption = about.windowTitle();
        // This wait runs inside the modal loop until the 404 outcome reaches the bottom line.
        QTRY_VERIFY(about.findChild<QLabel*>("sttBottom")->text().contains("Not Found"));
        bottom = about.findChild<QLabel*>("sttBottom")->text();
        QTest::mouseClick(about.findChild<QLabel*>("lbTarnel"), Qt::LeftButton);
    });
    QVERIFY(about.Execute(true));
    QCOMPARE(caption, QString(" About"));
    QVERIFY2(bottom.startsWith(" Update check failed: "), qPrintable(bottom));
    QVERIFY(messages.texts.empty()); // the failure shows on the box, not in a message box
}

void AboutTest::mainWindowSplashAndAboutPicture() {
    RecordingMessages messages;
    TestDataRoot root("UnitFile=default.unt\nMultiTabMode=1\nMonthlyCheck=1\n");
    TDirMap dirs = root.dirs(messages);
    ConverterSession session(messages, dirs, true);
    ShellStart start;
    // Port 1 with the connection reported offline means the start-up splash attempts no update
    // check.
    start.about = config("http://127.0.0.1:1", false);
    TfrmUnitsConvert window(session, messages, start);
    TAboutUC* about = window.about();
    QVERIFY(about);
    QVERIFY(!about->isVisible()); // the splash is gone once the data is loaded
    QVERIFY(messages.texts.empty());
    window.show();
    QString caption;
    // Queued before the click, because the click on imgAbout opens the box modally and does not
    // return until the box is closed.
    QTimer::singleShot(0, about, [&] {
        caption = about->windowTitle();
        QVERIFY(about->isModal());
        QTest::mouseClick(about->findChild<QLabel*>("imgProgram"), Qt::LeftButton);
    });
    QTest::mouseClick(window.findChild<QLabel*>("imgAbout"), Qt::LeftButton);
    QCOMPARE(caption, QString(" About"));
    QVERIFY(!about->isVisible());
}

// The option off (the default): showing the splash and the box sends nothing, the bottom
// line says the check is off, and "Check for updates now" runs it on request.
void AboutTest::checkOffStaysOfflineUntilAsked() {
    UpdateServer server;
    QTemporaryDir dir;
    RecordingMessages messages;
    AboutConfig c = config(server.base("newer"));
    // Turning the check off is the only change from the online config.
    c.checkAllowed = [] { return false; };
    TAboutUC about(c, dir.filePath("verUC.xml").toStdString(), messages);
    about.Execute(false);
    about.Execute(false, "");
    // The pause gives any request that might have been queued time to reach the server before the
    // count is asserted to be zero.
    QTest::qWait(100);
    QCOMPARE(server.requests, 0);
    auto* bottom = about.findChild<QLabel*>("sttBottom");
    QCOMPARE(bottom->text(), QString(" The update check is off."));
    auto* now = about.findChild<ClickLabel*>("lbCheckNow");
    QVERIFY(now->isVisible());
    QCOMPARE(now->text(), QString("Check for updates now"));
    QTest::mouseClick(now, Qt::LeftButton);
    QTRY_VERIFY(about.findChild<QLabel*>("lbUpdates")->isVisible());
    QCOMPARE(server.requests, 1);
    QCOMPARE(bottom->text(), QString(" New program update is available."));
    QVERIFY(messages.texts.empty());

    // Switched on, the link goes away and the showing checks by itself.
    TAboutUC on(config(server.base("older")), dir.filePath("other.xml").toStdString(), messages);
    on.Execute(false);
    QVERIFY(!on.findChild<ClickLabel*>("lbCheckNow")->isVisible());
    QTRY_COMPARE(server.requests, 2);
}

// A message during start-up hides the splash first; one from the modal about box is
// parented to it, so it shows above the stay-on-top box.
void AboutTest::messageBoxesNeverHideUnderTheBox() {
    QTemporaryDir dir;
    RecordingMessages quiet;
    TAboutUC about(config("http://127.0.0.1:1", false), dir.filePath("verUC.xml").toStdString(),
                   quiet);
    MessageBoxes boxes;
    bool splashShown = true;
    QWidget* parent = nullptr;
    // Runs while a message box is modal. It records whether the about box was still visible and
    // what the message box's parent is, then closes the message box so info() can return.
    auto closeBox = [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<QMessageBox*>(box));
        splashShown = about.isVisible();
        parent = box->parentWidget();
        box->close();
    };
    about.Execute(false);
    QVERIFY(about.isVisible());
    // info() blocks in its own loop, so the closer has to be queued before the call.
    QTimer::singleShot(0, &about, closeBox);
    boxes.info("The settings file is damaged.");
    QVERIFY(!splashShown);
    QVERIFY(parent == nullptr);

    // Inside the modal about box, a closer is queued for the message and then info() is called.
    // Once it returns, accept() ends the modal Execute.
    QTimer::singleShot(0, &about, [&] {
        QTimer::singleShot(0, &about, closeBox);
        boxes.info("Only http, https and mailto links are opened.");
        about.accept();
    });
    about.Execute(true);
    QVERIFY(splashShown); // the modal box stays; the message sits on it
    QVERIFY(parent == &about);
}

QTEST_MAIN(AboutTest)
#include "about_test.moc"
