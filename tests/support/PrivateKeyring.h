#pragma once

// A session bus of the test's own with the test Secret Service on it
// (tests/support/fake_secret_service.py, under Debian's python3 with python3-dbus and python3-gi):
// the secure store's keyring path, talked to through the real Secret Service client.

#include "support/ChildProcess.h"
#include "support/PatientWaits.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace testsupport {

class PrivateKeyring {
public:
    ~PrivateKeyring()
    {
        stopService();
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.kill();
            m_bus.waitForFinished(5000);
        }
    }

    // Starts the bus and names it as this process's session bus. "" when done, else what failed.
    QString startBus()
    {
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("the bus configuration cannot be written");
        // Nothing is started on demand: only what the test starts is on this bus.
        file.write("<busconfig><type>session</type><listen>unix:dir=" + QFile::encodeName(m_dir.path())
                   + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        // The bus and the service end with the test program even when it dies without running
        // this object's destructor.
        endWithThisProcess(m_bus);
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                    QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(10000))
            return QStringLiteral("dbus-daemon (Debian's dbus-daemon) cannot be started");
        if (!QTest::qWaitFor([this] { return m_bus.canReadLine(); }, testsupport::waitMs(10000)))
            return QStringLiteral("dbus-daemon gave no address");
        m_address = m_bus.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
        return {};
    }

    QByteArray address() const { return m_address; }

    // The bus's and the service's process ids (0 for one not running).
    qint64 busProcessId() const { return m_bus.processId(); }
    qint64 serviceProcessId() const { return m_service.processId(); }

    // The next service starts with no items.
    void forgetItems() { QFile::remove(m_dir.filePath(QStringLiteral("items.json"))); }

    // Starts the Secret Service with the items it held when it last stopped; "" when it owns its
    // name, else what failed.
    QString startService()
    {
        stopService();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(m_address));
        m_service.setProcessEnvironment(environment);
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithThisProcess(m_service);
        // Debian's interpreter, where python3-dbus and python3-gi are installed.
        m_service.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VELMORA_SOURCE_DIR "/tests/support/fake_secret_service.py"),
                                                          m_dir.filePath(QStringLiteral("items.json"))});
        if (!m_service.waitForStarted(10000))
            return QStringLiteral("/usr/bin/python3 cannot be started");
        const QString ready = nextLine();
        if (ready != QStringLiteral("ready"))
            return QStringLiteral("the test Secret Service did not start (python3-dbus and python3-gi installed?): ") + ready;
        return {};
    }

    // Sends one command (see the script) and gives its answer: "ok", or "ok <number>".
    QString tell(const QString& command)
    {
        m_service.write(command.toUtf8() + '\n');
        return nextLine();
    }

    int number(const QString& command)
    {
        return tell(command).section(QLatin1Char(' '), 1).toInt();
    }

    void stopService()
    {
        if (m_service.state() == QProcess::NotRunning)
            return;
        m_service.write("quit\n");
        m_service.closeWriteChannel();
        if (!m_service.waitForFinished(5000)) {
            m_service.kill();
            m_service.waitForFinished(5000);
        }
    }

private:
    QString nextLine()
    {
        if (!QTest::qWaitFor([this] { return m_service.canReadLine() || m_service.state() == QProcess::NotRunning; }, testsupport::waitMs(10000)))
            return QStringLiteral("<no answer>");
        return QString::fromUtf8(m_service.readLine()).trimmed();
    }

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_service;
    QByteArray m_address;
};

}  // namespace testsupport
