#pragma once

#include "toolkit/Future.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// The application's side of a channel to the host program: one method call, answered exactly
// once with success, an error, or "not implemented".
struct ChannelReply {
    enum class Kind { Success, Error, NotImplemented } kind = Kind::NotImplemented;
    QString errorCode;
    QString errorMessage;
    // What a success carries: null, bool, qint64, double, QString, QByteArray, QVariantList or
    // QVariantMap (map keys as text).
    QVariant value;
};

// The window-layout channel; the same interface serves the application's other host channels
// (the file dialogs of ImageFilePicker).
class WindowChannel {
public:
    virtual ~WindowChannel() = default;
    // The argument as the reply's value kinds (a QString for the layout names).
    virtual Future<ChannelReply> invokeMethod(const QString& method, const QVariant& argument) = 0;

    // The channel in use: the engine's once the entry installed it; without an engine (tests that
    // build the application directly) an in-process stand-in acknowledges.
    static WindowChannel& current();
    static void install(std::shared_ptr<WindowChannel> channel);
};
