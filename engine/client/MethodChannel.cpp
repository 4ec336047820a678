/*
 * Carries method calls both ways over the engine's messenger. Incoming bytes are decoded and
 * passed to the one handler with a result object that owes the answer; outgoing calls are encoded
 * and may carry a reply callback. While a handler is set, the messenger holds a raw pointer to the
 * channel, which the destructor withdraws.
 */
#include "MethodChannel.h"

namespace velmora::engine {

MethodChannel::MethodChannel(VelmoraMessengerRef messenger, std::string name)
    : m_messenger(messenger), m_name(std::move(name))
{
}

MethodChannel::~MethodChannel()
{
    if (m_handler)
        velmora_messenger_set_callback(m_messenger, m_name.c_str(), nullptr, nullptr);
}

void MethodChannel::setMethodCallHandler(Handler handler)
{
    m_handler = std::move(handler);
    velmora_messenger_set_callback(m_messenger, m_name.c_str(), m_handler ? &MethodChannel::onMessage : nullptr,
                                   m_handler ? this : nullptr);
}

void MethodChannel::onMessage(VelmoraMessengerRef messenger, const VelmoraMessage* message, void* userData)
{
    auto* self = static_cast<MethodChannel*>(userData);
    // Created before decoding, so that a message which cannot be decoded is still answered when
    // this goes out of scope.
    std::unique_ptr<MethodResult> result = std::make_unique<MessengerMethodResult>(messenger, message->response_handle);
    auto call = StandardMethodCodec::decodeMethodCall(message->message, message->message_size);
    if (!call || !self->m_handler)
        return;  // the result answers "not implemented" as it goes
    self->m_handler(*call, std::move(result));
}

bool MethodChannel::invokeMethod(const std::string& method, const EncodableValue& argument, ReplyHandler onReply)
{
    const ByteList bytes = StandardMethodCodec::encodeMethodCall({method, argument});
    if (!onReply)
        return velmora_messenger_send(m_messenger, m_name.c_str(), bytes.data(), bytes.size(), nullptr, nullptr);
    // The reply may arrive after this method has returned, so the handler lives on the heap and
    // deliver frees it.
    auto* pending = new ReplyHandler(std::move(onReply));
    auto deliver = [](const std::uint8_t* reply, std::size_t size, void* userData) {
        std::unique_ptr<ReplyHandler> handler(static_cast<ReplyHandler*>(userData));
        auto decoded = StandardMethodCodec::decodeReply(reply, size);
        (*handler)(decoded ? *decoded : MethodReply {});
    };
    const bool sent = velmora_messenger_send(m_messenger, m_name.c_str(), bytes.data(), bytes.size(), deliver, pending);
    // Without a send there is no deliver to free the handler.
    if (!sent)
        delete pending;
    return sent;
}

}  // namespace velmora::engine
