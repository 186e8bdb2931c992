// One converter per user and data root: a second start wakes the first and exits.

#include "gui/shell/singleinstance.h"
#include "support/dataroot.h"

#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace tarnel;

class SingleInstanceTest : public QObject {
    Q_OBJECT
  private slots:
    void secondOfOneRootWakesFirst();
    void differentRootsDoNotMeet();
    void secondProgramExitsAndWakesFirst();
    void lockAndSocketLiveInAPrivateFolder();
    void aLockWithoutAnAnswerIsSaid();
    void theSocketIsBounded();
};

// The first object takes the lock and listens. The second, on the same root, is refused the lock,
// so it reaches the first instead, which emits wakeUp exactly once.
void SingleInstanceTest::secondOfOneRootWakesFirst() {
    SingleInstance first("/data/root/a/"), second("/data/root/a/");
    QVERIFY(first.acquire());
    QSignalSpy woken(&first, &SingleInstance::wakeUp);
    QVERIFY(!second.acquire());
    QVERIFY(second.wakeFirst());
    QVERIFY(woken.wait(2000));
    QCOMPARE(woken.count(), 1);
}

void SingleInstanceTest::differentRootsDoNotMeet() {
    SingleInstance a("/data/root/a/"), b("/data/root/b/");
    // The server name follows from the root, so two roots give two names, and each object gets its
    // own lock.
    QVERIFY(a.serverName() != b.serverName());
    QVERIFY(a.acquire());
    QVERIFY(b.acquire());
}

void SingleInstanceTest::secondProgramExitsAndWakesFirst() {
    // The program itself, started under its own name beside a location.dir of the root.
    TestDataRoot root;
    // The built program is copied into the root's exe folder, so on start it finds this root and
    // the first's lock. It must wake the first and then exit normally with code 0.
    const QString exe = root.exeDir() + "TarnelUC";
    QVERIFY(QFile::copy(TARNEL_GUI_EXE, exe));
    SingleInstance first(root.root());
    QVERIFY(first.acquire());
    QSignalSpy woken(&first, &SingleInstance::wakeUp);

    QProcess second;
    second.start(exe, {});
    QVERIFY(second.waitForStarted(5000));
    QVERIFY(woken.wait(10000));
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

void SingleInstanceTest::lockAndSocketLiveInAPrivateFolder() {
    // Without XDG_RUNTIME_DIR the folder is made in the temporary folder.
    QTemporaryDir tmp;
    // The folder is chosen when the object is built, which is why both variables can be restored
    // before folder() is read.
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR"), tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    SingleInstance first("/data/root/a/");
    qputenv("XDG_RUNTIME_DIR", xdg);
    qputenv("TMPDIR", tmpdir);
    QCOMPARE(first.folder(), tmp.path() + "/TarnelUC-" + QString::number(::getuid()));
    QVERIFY(first.acquire());
    struct stat st {};
    QCOMPARE(::lstat(first.folder().toLocal8Bit().constData(), &st), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits; only the owner may
    // have access.
    QCOMPARE(st.st_mode & 07777, 0700u);
    QVERIFY(first.lockPath().startsWith(first.folder() + "/"));
    QVERIFY(first.serverName().startsWith(first.folder() + "/"));
    QVERIFY(QFile::exists(first.lockPath()));
    QVERIFY(QFile::exists(first.serverName()));
}

void SingleInstanceTest::aLockWithoutAnAnswerIsSaid() {
    // A lock held by a live process that does not listen (stuck, or planted).
    SingleInstance second("/data/root/stuck/");
    // The lock is held by this very process, so it counts as live. acquire fails, and wakeFirst
    // fails because nobody listens, which leaves refusal() naming the lock path.
    QLockFile held(second.lockPath());
    QVERIFY(held.tryLock(0));
    QVERIFY(!second.acquire());
    QVERIFY(!second.wakeFirst());
    QCOMPARE(second.refusal(),
             "Tarnel Unit Converter cannot start: another start holds the lock " +
                 second.lockPath() +
                 " but does not answer.\nClose the other Tarnel Unit Converter, or remove the "
                 "lock file if no such program runs.");
}

void SingleInstanceTest::theSocketIsBounded() {
    SingleInstance first("/data/root/bounded/");
    QVERIFY(first.acquire());
    QSignalSpy woken(&first, &SingleInstance::wakeUp);
    auto connectClient = [&first] {
        auto* s = new QLocalSocket(&first);
        s->connectToServer(first.serverName());
        return s;
    };
    // As many silent clients as the server takes at once: one more is closed at once,
    // and the silent ones once their time for a line is up.
    QList<QLocalSocket*> silent;
    for (int i = 0; i < SingleInstance::kMaxClients; ++i) {
        silent << connectClient();
        QVERIFY(silent.back()->waitForConnected(2000));
        // The short wait lets the server take each connection before the next arrives.
        QTest::qWait(50);
    }
    QLocalSocket* extra = connectClient();
    QVERIFY(extra->waitForConnected(2000));
    // One client past kMaxClients is dropped within a second, while the last accepted one stays
    // connected.
    QTRY_COMPARE_WITH_TIMEOUT(extra->state(), QLocalSocket::UnconnectedState, 1000);
    QCOMPARE(silent.back()->state(), QLocalSocket::ConnectedState);
    for (QLocalSocket* s : silent)
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), QLocalSocket::UnconnectedState,
                                  SingleInstance::kLineTimeoutMs + 2000);
    // Each client sends one kind of bad input and must be disconnected within its time. Overlong
    // data is cut off at once, but an unfinished short message waits for the line timeout.
    struct Client {
        const char* what;
        QByteArray sends;
        int within;
    } clients[] = {
        {"a line too long", QByteArray(4096, 'x') + "\n", 1000},
        {"a megabyte without newline", QByteArray(1 << 20, '\0'), 1000},
        {"the start of a message, never finished", "51", SingleInstance::kLineTimeoutMs + 2000},
    };
    for (const Client& c : clients) {
        QLocalSocket* s = connectClient();
        QVERIFY2(s->waitForConnected(2000), c.what);
        s->write(c.sends);
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), QLocalSocket::UnconnectedState, c.within);
    }
    // None of the bad or silent clients counted as a wake-up.
    QCOMPARE(woken.count(), 0);
    // And the wake-up still comes through.
    SingleInstance second("/data/root/bounded/");
    QVERIFY(!second.acquire());
    QVERIFY(second.wakeFirst());
    QVERIFY(woken.wait(2000));
}

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
