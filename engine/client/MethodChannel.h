#pragma once

#include "StandardMethodCodec.h"

#include "velmora_engine.h"

#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {

// The answer to one incoming method call. It answers exactly once: later answers are ignored.
class MethodResult {
public:
    virtual ~MethodResult() = default;
    MethodResult() = default;
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void success(const EncodableValue& result = {});
    void error(const std::string& code, const EncodableValue& message = {}, const EncodableValue& details = {});
    void notImplemented();
    bool answered() const { return m_answered; }

protected:
    virtual void send(const ByteList& bytes) = 0;

private:
    void answer(const ByteList& bytes);
    bool m_answered = false;
};

// The answer to a call that came through the engine's messenger. Dropped without an answer, it
// answers "not implemented", so a caller never waits forever.
class MessengerMethodResult : public MethodResult {
public:
    MessengerMethodResult(VelmoraMessengerRef messenger, const VelmoraResponseHandle* handle);
    ~MessengerMethodResult() override;

protected:
    void send(const ByteList& bytes) override;

private:
    VelmoraMessengerRef m_messenger;
    const VelmoraResponseHandle* m_handle;
};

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
