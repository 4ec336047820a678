#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// One instance per executable path: a lock file named from the path's hash, held until exit, and
// a local socket beside it on which a second start asks the first to bring its window forward.
// Both live in the user's runtime folder, which only the user can enter.
class SingleInstanceGuard : public QObject {
public:
    explicit SingleInstanceGuard(const QString& executablePath, QObject* parent = nullptr);

    // False when the lock could not be taken nor found held (no place to create it).
    bool holdsMutex() const { return m_state != State::Failed; }
    bool alreadyRunning() const { return m_state == State::AlreadyRunning; }
    QString name() const { return m_name; }

    // First instance: serve raise requests; `onRaise` runs on each.
    bool listen(std::function<void()> onRaise);
    // Second instance: asks the first to raise its window. False when nobody answered.
    bool askFirstInstanceToRaise(int timeoutMs) const;

    static QString nameForPath(const QString& executablePath);

private:
    enum class State { Failed, FirstInstance, AlreadyRunning };
    QString m_name;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::Failed;
    QLocalServer m_server;
};
