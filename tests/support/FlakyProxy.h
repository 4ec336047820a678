#pragma once

// A proxy on 127.0.0.1 between the client and the fake service that fails on cue, the way a
// network fails: for a chosen request it lets the request through (so the service acts on it)
// and then drops the connection before any byte of the answer, or holds the answer back for
// good. Runs on the test's event loop; every other request and answer passes unchanged.
//
//     FlakyProxy proxy(server.port());
//     useFlakyProxy(proxy, 20);  // the client talks to the proxy; a second of its limits is 20 ms
//     proxy.failNext("POST", "/m/app/stockChange/add", FlakyProxy::Fault::DropAfterStore);

#include "http/HttpsClient.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <memory>
#include <vector>

namespace testsupport {

class FlakyProxy {
public:
    enum class Fault {
        DropAfterStore,   // the service answers; the client's connection is closed before the answer
        HoldAnswer,       // the service answers; the client never gets the answer
        DropBeforeStore,  // the whole request is sent, but the connection closes before the service has it
    };

    explicit FlakyProxy(int upstreamPort) : m_upstreamPort(upstreamPort)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection())
                link(client);
        });
    }
    ~FlakyProxy()
    {
        // Connections close before the rules they read go away.
        for (const auto& l : m_links) {
            if (l->client)
                l->client->abort();
            if (l->upstream)
                l->upstream->abort();
        }
    }

    int port() const { return m_server.serverPort(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/m").arg(port()); }

    // The next `times` requests of METHOD PATH (query left out) meet `fault`.
    void failNext(const QByteArray& method, const QByteArray& path, Fault fault, int times = 1)
    {
        m_rules.push_back({method, path, fault, times});
    }
    // How many requests met a fault so far.
    int faultsDealt() const { return m_dealt; }

private:
    struct Rule {
        QByteArray method;
        QByteArray path;
        Fault fault;
        int left;
    };
    struct Link {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> upstream;
        QByteArray request;  // client bytes not yet known as a whole request
        bool faulted = false;
        Fault fault = Fault::DropAfterStore;
    };

    void link(QTcpSocket* client)
    {
        auto l = std::make_shared<Link>();
        l->client = client;
        l->upstream = new QTcpSocket(client);
        l->upstream->connectToHost(QHostAddress::LocalHost, quint16(m_upstreamPort));
        m_links.push_back(l);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, l] { fromClient(*l); });
        QObject::connect(client, &QTcpSocket::disconnected, client, [l] {
            if (l->upstream)
                l->upstream->abort();
            if (l->client)
                l->client->deleteLater();
        });
        QObject::connect(l->upstream, &QTcpSocket::readyRead, client, [l] {
            const QByteArray bytes = l->upstream->readAll();
            if (!l->faulted) {
                l->client->write(bytes);
                return;
            }
            // The service has acted on the request: its answer is lost on the way.
            if (l->fault == Fault::DropAfterStore)
                l->client->abort();
        });
        QObject::connect(l->upstream, &QTcpSocket::disconnected, client, [l] {
            if (l->client && !l->faulted)
                l->client->disconnectFromHost();
        });
    }

    // Passes the client's bytes on; a whole request that a rule names marks the connection.
    void fromClient(Link& l)
    {
        const QByteArray bytes = l.client->readAll();
        l.request += bytes;
        for (;;) {
            const int headEnd = l.request.indexOf("\r\n\r\n");
            if (headEnd < 0)
                break;
            const QByteArray head = l.request.left(headEnd);
            qsizetype length = 0;
            for (const QByteArray& line : head.split('\n')) {
                const QByteArray trimmed = line.trimmed();
                if (trimmed.toLower().startsWith("content-length:"))
                    length = trimmed.mid(15).trimmed().toLongLong();
            }
            if (l.request.size() < headEnd + 4 + length)
                break;
            const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
            const QByteArray method = first.value(0);
            QByteArray path = first.value(1);
            if (const int q = path.indexOf('?'); q >= 0)
                path.truncate(q);
            for (Rule& rule : m_rules) {
                if (rule.left > 0 && rule.method == method && rule.path == path) {
                    --rule.left;
                    ++m_dealt;
                    l.faulted = true;
                    l.fault = rule.fault;
                    break;
                }
            }
            if (l.faulted && l.fault == Fault::DropBeforeStore) {
                // The last bytes of the request never reach the service, which acts on no part.
                l.upstream->abort();
                l.client->abort();
                return;
            }
            l.request.remove(0, headEnd + 4 + length);
        }
        l.upstream->write(bytes);
    }

    QTcpServer m_server;
    int m_upstreamPort;
    std::vector<Rule> m_rules;
    std::vector<std::shared_ptr<Link>> m_links;
    int m_dealt = 0;
};

// Points the client at the proxy, with a second of its overall limits lasting `secondMs`.
inline void useFlakyProxy(const FlakyProxy& proxy, int secondMs = 1000)
{
    HttpsClientOptions options = HttpsClientOptions::defaults();
    options.baseUrl = proxy.baseUrl();
    options.secondLength = std::chrono::milliseconds(secondMs);
    HttpsClient::configure(options);
}

}  // namespace testsupport
