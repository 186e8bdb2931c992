#pragma once
// One running converter per user and data root. A lock file decides the first instance;
// it listens on a local socket, and a later start sends it the wake-up message instead
// of opening a window. Lock and socket live in a folder of mode 0700 that belongs to the
// user, so nobody else can plant either; names carry a hash of the data root, so
// instances over different roots never meet. The socket takes a few short lines from a
// few clients at a time, and drops a client that sends no line soon.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tarnel {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    /// The message a second start sends.
    static constexpr int WakeUpMessage = 5121;
    /// Clients served at once; more are closed at once.
    static constexpr int kMaxClients = 4;
    /// Bytes of one message line with its newline; a longer line drops the client.
    static constexpr int kMaxLineBytes = 32;
    /// Time a client has to send its line.
    static constexpr int kLineTimeoutMs = 2000;

    explicit SingleInstance(const QString& dataRoot, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// True when this process is the first one; it then keeps the lock and listens.
    bool acquire();
    /// Sends the wake-up message to the first instance; false when none answered.
    bool wakeFirst() const;
    /// Why a start that could neither acquire nor wake a first instance cannot go on.
    QString refusal() const;

    /// The private folder and the names in it used for the lock file and the socket.
    QString folder() const { return fFolder; }
    QString lockPath() const;
    QString serverName() const;

  signals:
    /// A later start asked this instance to come to the front.
    void wakeUp();

  private:
    void accept();
    void serve(QLocalSocket* socket);

    QString fFolder;
    QString fFolderProblem;
    QString fKey;
    std::unique_ptr<QLockFile> fLock;
    QLocalServer* fServer = nullptr;
    int fClients = 0;
};

} // namespace tarnel
