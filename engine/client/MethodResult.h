#pragma once

#include "StandardMethodCodec.h"

#include "velmora_engine.h"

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

}  // namespace velmora::engine
