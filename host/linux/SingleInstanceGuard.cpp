/*
 * Decides by a lock file which start is the first, and lets later starts reach it over a local
 * socket. The constructor settles the state once; after that the first instance calls listen and a
 * later one askFirstInstanceToRaise. Both sides derive the same file names from the executable
 * path, so the name must depend on nothing else.
 */
#include "SingleInstanceGuard.h"

#include "SingleInstanceName.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray kRaiseRequest = "raise\n";
}

QString SingleInstanceGuard::nameForPath(const QString& executablePath)
{
    const std::u16string lowered = SingleInstanceName::lowerCaseModulePath(executablePath.toStdU16String());
    return QStringLiteral("Quilmar.Velmora.SingleInstance.")
        + QString::fromStdString(SingleInstanceName::hashText(SingleInstanceName::fnv1a64(lowered)));
}

SingleInstanceGuard::SingleInstanceGuard(const QString& executablePath, QObject* parent)
    : QObject(parent), m_name(nameForPath(executablePath))
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // Set before the lock is tried, because a start that finds the lock held needs the path to
    // reach the first instance.
    m_socketPath = QDir(folder).filePath(m_name + QStringLiteral(".socket"));
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(m_name + QStringLiteral(".lock")));
    // A lock left by a process that no longer runs is taken over at once.
    m_lock->setStaleLockTime(0);
    // Tries without waiting. Errors other than a held lock, such as missing permission, leave the
    // state at Failed.
    if (m_lock->tryLock(0))
        m_state = State::FirstInstance;
    else if (m_lock->error() == QLockFile::LockFailedError)
        m_state = State::AlreadyRunning;
}

bool SingleInstanceGuard::listen(std::function<void()> onRaise)
{
    if (m_state != State::FirstInstance)
        return false;
    // We hold the lock, so a socket file left here belongs to a dead instance.
    QLocalServer::removeServer(m_socketPath);
    // Takes effect only when set before listen, which creates the socket file.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_socketPath))
        return false;
    connect(&m_server, &QLocalServer::newConnection, this, [this, onRaise] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, onRaise] {
                // A request may arrive in pieces; readyRead fires again when the rest comes.
                if (!socket->canReadLine())
                    return;
                // Only the one request exists; nothing of the other start is taken over.
                if (socket->readLine(64) == kRaiseRequest)
                    onRaise();
                socket->write("ok\n");
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

// Blocks in up to three waits, each with the full timeout, so 3000 ms can become about 9 seconds.
// Any reply counts as success; its text is not compared.
bool SingleInstanceGuard::askFirstInstanceToRaise(int timeoutMs) const
{
    if (m_socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaiseRequest);
    socket.waitForBytesWritten(timeoutMs);
    return socket.waitForReadyRead(timeoutMs);
}
