// The first start of an installed program: the shipped data in share/tarneluc/ beside
// bin/, and no data folder of the user's yet. The start makes the user's folder, opens
// the window at its first size in the middle of the screen, says nothing and touches no
// network; the next start leaves the user's files alone.

#include "core/appinfo/aboutinfo.h"
#include "core/platform/dirmap.h"
#include "core/platform/userroot.h"
#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "gui/about/taboutuc.h"
#include "gui/shell/tfrmunitsconvert.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarnel;

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// What main does before the window: the map, and the user's folder when it is missing.
TDirMap startMap(const QString& exe, const QString& userData, IMessages& messages) {
    TDirMap dirs(exe.toStdString(), userData.toStdString(), "Tarnel Calculator", false, messages);
    if (!dirs.UserRootMissing) return dirs;
    SetupUserRoot(dirs.Root(), dirs.Share());
    return TDirMap(exe.toStdString(), userData.toStdString(), "Tarnel Calculator", false, messages);
}
} // namespace

class FirstStartTest : public QObject {
    Q_OBJECT
  private slots:
    void quietFirstStartThenUntouchedFiles();
};

void FirstStartTest::quietFirstStartThenUntouchedFiles() {
    QTemporaryDir tmp;
    const QString exe = tmp.path() + "/usr/bin/";
    const QString share = tmp.path() + "/usr/share/tarneluc/";
    QVERIFY(QDir().mkpath(exe) && QDir().mkpath(share));
    for (const char* name : {"default.unt", "abrv.lst", "spellings.lst"})
        QVERIFY(QFile::copy(QString(TARNEL_DATA) + "/" + name, share + name));
    const QString userData = tmp.path() + "/home/.local/share/"; // not there yet
    const QString unitDir = userData + "Tarnel Calculator/UnitConverter/";

    // Anything that reaches for the update server lands here.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&server, &QTcpServer::newConnection, &server, [&] { ++connections; });
    AboutConfig about;
    about.webSite = "https://maker.test";
    about.updateUrl =
        QString("http://127.0.0.1:%1/verUC.xml").arg(server.serverPort()).toStdString();
    about.connected = [] { return true; };
    ShellStart start;
    start.about = about;

    QSize firstSize;
    {
        RecordingMessages messages;
        const TDirMap dirs = startMap(exe, userData, messages);
        ConverterSession session(messages, dirs, true);
        TfrmUnitsConvert window(session, messages, start);
        QVERIFY(!window.startFailed());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(200);
        QVERIFY2(messages.texts.empty(), messages.texts.empty() ? "" : messages.texts[0].c_str());
        QCOMPARE(connections, 0);
        QVERIFY(!window.about()->isVisible());

        QCOMPARE(readAll(unitDir + "abrv.lst"), readAll(share + "abrv.lst"));
        QCOMPARE(readAll(unitDir + "spellings.lst"), readAll(share + "spellings.lst"));
        QVERIFY(!QFile::exists(unitDir + "default.unt")); // read from the shipped data
        QCOMPARE(QString::fromStdString(session.UnitFile()), share + "default.unt");

        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        firstSize = window.size();
        QCOMPARE(firstSize, QSize(std::max(640, least.width()), std::max(420, least.height())));
        const QPoint middle = window.screen()->availableGeometry().center();
        // Centred up to the frame, which the window system adds after the move.
        QVERIFY2((window.frameGeometry().center() - middle).manhattanLength() <= 10,
                 qPrintable(QString("window %1,%2 %3x%4, screen middle %5,%6")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(middle.x())
                                .arg(middle.y())));

        // The about box says why nothing was checked and offers the check.
        window.about()->Execute(false);
        QCOMPARE(window.about()->findChild<QLabel*>("sttBottom")->text(),
                 QString(" The update check is off."));
        window.about()->hide();
        QTest::qWait(100);
        QCOMPARE(connections, 0);
        window.close(); // writes the window size
    }
    QVERIFY(QFile::exists(unitDir + "TarnelUC.ext"));

    // The user edits a list; the next start keeps it and still says nothing.
    {
        QFile f(unitDir + "abrv.lst");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("deg=\xB0\r\nmine=x\r\n");
    }
    RecordingMessages messages;
    const TDirMap dirs = startMap(exe, userData, messages);
    ConverterSession session(messages, dirs, true);
    TfrmUnitsConvert window(session, messages, start);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(messages.texts.empty());
    QCOMPARE(readAll(unitDir + "abrv.lst"), QByteArray("deg=\xB0\r\nmine=x\r\n"));
    QCOMPARE(window.size(), firstSize);
    QCOMPARE(connections, 0);
}

QTEST_MAIN(FirstStartTest)
#include "firststart_test.moc"
