// Any bytes the engine or the host could carry on a channel must decode to a value, a call or a
// reply, or to none: never a crash, a hang or a sanitizer report. What decodes encodes again to
// bytes that decode to the same value.
#include "StandardMethodCodec.h"

#include <cstddef>
#include <cstdint>

using namespace velmora::engine;

namespace {
// encode(decode(encode(v))) == encode(v): compared as bytes, so a NaN keeps its bits.
void checkRoundTrip(const EncodableValue& value)
{
    const ByteList once = StandardMethodCodec::encodeValue(value);
    const auto again = StandardMethodCodec::decodeValue(once.data(), once.size());
    if (!again || StandardMethodCodec::encodeValue(*again) != once)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto value = StandardMethodCodec::decodeValue(data, size))
        checkRoundTrip(*value);
    if (const auto call = StandardMethodCodec::decodeMethodCall(data, size)) {
        const ByteList bytes = StandardMethodCodec::encodeMethodCall(*call);
        const auto back = StandardMethodCodec::decodeMethodCall(bytes.data(), bytes.size());
        if (!back || back->method != call->method)
            __builtin_trap();
        checkRoundTrip(call->argument);
    }
    if (const auto reply = StandardMethodCodec::decodeReply(data, size)) {
        if (reply->kind == MethodReply::Kind::Success)
            checkRoundTrip(reply->result);
        else if (reply->kind == MethodReply::Kind::Error)
            checkRoundTrip(reply->errorDetails);
    }
    return 0;
}
