#pragma once

#include "toolkit/Future.h"

#include <QString>

#include <functional>
#include <memory>

// The application's side of the channel to the host program: one method call, answered exactly
// once with success, an error, or "not implemented".
struct ChannelReply {
    enum class Kind { Success, Error, NotImplemented } kind = Kind::NotImplemented;
    QString errorCode;
    QString errorMessage;
};

class WindowChannel {
public:
    virtual ~WindowChannel() = default;
    virtual Future<ChannelReply> invokeMethod(const QString& method, const QString& argument) = 0;

    // The channel in use: the engine's once the entry installed it; without an engine (tests that
    // build the application directly) an in-process stand-in acknowledges.
    static WindowChannel& current();
    static void install(std::shared_ptr<WindowChannel> channel);
};
