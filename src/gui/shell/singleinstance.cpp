/*
 * Decides whether this process is the first converter for a data root, and if not, passes a
 * wake-up line to the first one. The constructor only derives names. acquire takes a lock file and
 * then opens a local server, while wakeFirst connects to that server as a client. accept limits
 * how many clients are served at once, and serve gives each one a single short, timed line whose
 * match emits wakeUp. The lock and server stay held by this object for its lifetime.
 */
#include "gui/shell/singleinstance.h"

#include "core/platform/privatefolder.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace tarnel {

SingleInstance::SingleInstance(const QString& dataRoot, QObject* parent) : QObject(parent) {
    // The key is the first 16 hex digits of the SHA-1 of the UTF-8 data root.
    const QByteArray root =
        QCryptographicHash::hash(dataRoot.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    fKey = QString::fromLatin1(root);
    // The folder name carries the numeric user id. A folder problem is kept as text, and acquire
    // and wakeFirst give up while it is set.
    const PrivateFolder f = privateFolder(runtimeBase(), "TarnelUC-" + std::to_string(::getuid()));
    fFolder = QString::fromStdString(f.path);
    fFolderProblem = QString::fromStdString(f.problem);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const {
    return fFolder + "/" + fKey + ".lock";
}

QString SingleInstance::serverName() const {
    return fFolder + "/" + fKey + ".socket";
}

bool SingleInstance::acquire() {
    if (!fFolderProblem.isEmpty()) return false;
    fLock = std::make_unique<QLockFile>(lockPath());
    // A live owner holds the lock however old it is; only a dead owner's file is stale.
    fLock->setStaleLockTime(0);
    // tryLock(0) does not wait. On failure the lock object is dropped, so this process holds
    // nothing.
    if (!fLock->tryLock(0)) {
        fLock.reset();
        return false;
    }
    fServer = new QLocalServer(this);
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left by a crashed instance is ours to remove.
    QLocalServer::removeServer(serverName());
    fServer->listen(serverName());
    connect(fServer, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

bool SingleInstance::wakeFirst() const {
    if (!fFolderProblem.isEmpty()) return false;
    // The first instance takes the lock a moment before it listens: ask a few times.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (socket.waitForConnected(1000)) {
            socket.write(QByteArray::number(WakeUpMessage) + "\n");
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(100);
    }
    return false;
}

QString SingleInstance::refusal() const {
    // Without a folder problem, the only remaining cause is a held lock whose owner did not
    // answer.
    if (!fFolderProblem.isEmpty())
        return "Tarnel Unit Converter cannot start: " + fFolderProblem + ".";
    return "Tarnel Unit Converter cannot start: another start holds the lock " + lockPath() +
           " but does not answer.\nClose the other Tarnel Unit Converter, or remove the lock "
           "file if no such program runs.";
}

void SingleInstance::accept() {
    // Drains every pending connection in one call. Beyond kMaxClients, each connection is aborted.
    // The count drops whenever a served socket is destroyed, whichever path deletes it.
    while (QLocalSocket* socket = fServer->nextPendingConnection()) {
        if (fClients >= kMaxClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++fClients;
        connect(socket, &QObject::destroyed, this, [this] { --fClients; });
        serve(socket);
    }
}

void SingleInstance::serve(QLocalSocket* socket) {
    // One short line per client, soon; anything else is dropped unread.
    socket->setReadBufferSize(kMaxLineBytes);
    auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The timer is tied to the socket, so it is discarded if the socket goes first.
    QTimer::singleShot(kLineTimeoutMs, socket, drop);
    auto read = [this, socket, drop] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() >= kMaxLineBytes) drop();
            return;
        }
        // The client is dropped after its first line whether or not it matched; the line is
        // compared, trimmed, with the decimal text of WakeUpMessage.
        const QByteArray line = socket->readLine(kMaxLineBytes + 1);
        drop();
        if (line.trimmed() == QByteArray::number(WakeUpMessage)) emit wakeUp();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    // Reads at once, because data may already be buffered before readyRead was connected.
    read();
}

} // namespace tarnel
