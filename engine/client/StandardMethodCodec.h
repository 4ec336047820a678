#pragma once

#include "EncodableValue.h"

#include <optional>
#include <string>

namespace velmora::engine {

struct MethodCall {
    std::string method;
    EncodableValue argument;
};

// A decoded reply: success with a value, an error, or "not implemented" (the empty message).
struct MethodReply {
    enum class Kind { Success, Error, NotImplemented } kind = Kind::NotImplemented;
    EncodableValue result;        // success
    std::string errorCode;        // error
    EncodableValue errorMessage;  // error: text or null
    EncodableValue errorDetails;  // error: any value or null
};

// The engine's standard method codec; the byte layout is described in docs/engine-method-codec.md.
// Decoding never throws: malformed bytes give no value.
namespace StandardMethodCodec {

ByteList encodeValue(const EncodableValue& value);
std::optional<EncodableValue> decodeValue(const std::uint8_t* data, std::size_t size);

ByteList encodeMethodCall(const MethodCall& call);
std::optional<MethodCall> decodeMethodCall(const std::uint8_t* data, std::size_t size);

ByteList encodeSuccess(const EncodableValue& result);
ByteList encodeError(const std::string& code, const EncodableValue& message = {}, const EncodableValue& details = {});
inline ByteList encodeNotImplemented() { return {}; }
std::optional<MethodReply> decodeReply(const std::uint8_t* data, std::size_t size);

}  // namespace StandardMethodCodec

}  // namespace velmora::engine
