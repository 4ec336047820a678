#pragma once

#include "MethodResult.h"
#include "StandardMethodCodec.h"

#include "velmora_engine.h"

#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {

// A named channel of method calls in the standard method codec on top of the engine's messenger.
// Bytes that are not a method call are answered "not implemented" before the handler is reached.
// Destroying the channel removes its handler, so later calls get the engine's empty answer.
class MethodChannel {
public:
    using Handler = std::function<void(const MethodCall&, std::unique_ptr<MethodResult>)>;
    using ReplyHandler = std::function<void(const MethodReply&)>;

    MethodChannel(VelmoraMessengerRef messenger, std::string name);
    ~MethodChannel();
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const std::string& name() const { return m_name; }
    void setMethodCallHandler(Handler handler);
    // Sends a call; `onReply` receives the decoded answer (a malformed answer counts as "not
    // implemented"). False when the engine refused the message.
    bool invokeMethod(const std::string& method, const EncodableValue& argument, ReplyHandler onReply = {});

private:
    static void onMessage(VelmoraMessengerRef messenger, const VelmoraMessage* message, void* userData);

    VelmoraMessengerRef m_messenger;
    std::string m_name;
    Handler m_handler;
};

}  // namespace velmora::engine
