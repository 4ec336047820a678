#pragma once

// Helpers for tests that talk to the local fake service through the real client.

#include "FakeBackOffice.h"
#include "http/HttpsClient.h"
#include "http/ZorvSessionToken.h"
#include "toolkit/Future.h"

#include <QElapsedTimer>
#include <QTest>

#include <optional>

namespace testsupport {

// Spins the event loop until the future settles (or `timeoutMs` passes).
template <class T>
bool waitFor(const Future<T>& future, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isReady() && timer.elapsed() < timeoutMs)
        QTest::qWait(2);
    return future.isReady();
}

// The value of a settled future; fails the test (through QVERIFY at the caller) when it is not.
template <class T>
std::optional<T> valueOf(const Future<T>& future, int timeoutMs = 10000)
{
    if (!waitFor(future, timeoutMs) || future.hasError())
        return std::nullopt;
    return future.result();
}

// The message of a failed future, "" when it did not fail.
template <class T>
QString errorOf(const Future<T>& future, int timeoutMs = 10000)
{
    if (!waitFor(future, timeoutMs) || !future.hasError())
        return QString();
    try {
        std::rethrow_exception(future.error());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Points the client at the fake service with short limits: one "second" of the overall limits
// lasts `secondMs`.
inline void useFakeService(const FakeBackOffice& server, int secondMs = 1000, int phaseMs = 15000)
{
    HttpsClientOptions options = HttpsClientOptions::defaults();
    options.baseUrl = QString::fromStdString(server.baseUrl());
    options.secondLength = std::chrono::milliseconds(secondMs);
    options.phaseTimeout = std::chrono::milliseconds(phaseMs);
    HttpsClient::configure(options);
}

// A token host for client tests that need no session holder.
struct TestTokenHost : ZorvSessionTokenHost {
    QString token;
    QString sessionToken() const override { return token; }
    void setSessionToken(const QString& t) override { token = t; }
};

}  // namespace testsupport
