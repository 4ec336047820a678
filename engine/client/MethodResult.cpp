/*
 * Encodes the outcome of a call and sends it at most once, whichever method reports it first.
 */
#include "MethodResult.h"

namespace velmora::engine {

void MethodResult::success(const EncodableValue& result)
{
    answer(StandardMethodCodec::encodeSuccess(result));
}

void MethodResult::error(const std::string& code, const EncodableValue& message, const EncodableValue& details)
{
    answer(StandardMethodCodec::encodeError(code, message, details));
}

void MethodResult::notImplemented()
{
    answer(StandardMethodCodec::encodeNotImplemented());
}

void MethodResult::answer(const ByteList& bytes)
{
    if (m_answered)
        return;
    // Set before sending, so a second answer made during send is dropped too.
    m_answered = true;
    send(bytes);
}

MessengerMethodResult::MessengerMethodResult(VelmoraMessengerRef messenger, const VelmoraResponseHandle* handle)
    : m_messenger(messenger), m_handle(handle)
{
}

MessengerMethodResult::~MessengerMethodResult()
{
    // Does nothing after an earlier answer. It has to run here, because send is pure virtual by
    // the time the base destructor runs.
    notImplemented();
}

void MessengerMethodResult::send(const ByteList& bytes)
{
    velmora_messenger_send_response(m_messenger, m_handle, bytes.data(), bytes.size());
}

}  // namespace velmora::engine
