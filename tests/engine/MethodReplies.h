#pragma once

#include "StandardMethodCodec.h"

#include <initializer_list>
#include <optional>
#include <utility>

// Building arguments and reading replies of method calls in tests (standard library only, so the
// checks under Wine use it too).
namespace methodtest {

inline velmora::engine::EncodableValue map(std::initializer_list<std::pair<const char*, velmora::engine::EncodableValue>> entries)
{
    velmora::engine::EncodableMap out;
    for (const auto& [key, value] : entries)
        out.emplace_back(velmora::engine::EncodableValue(key), value);
    return out;
}

inline bool isError(const std::optional<velmora::engine::MethodReply>& reply, const char* code)
{
    return reply && reply->kind == velmora::engine::MethodReply::Kind::Error && reply->errorCode == code;
}

inline bool isSuccess(const std::optional<velmora::engine::MethodReply>& reply, const velmora::engine::EncodableValue& value)
{
    return reply && reply->kind == velmora::engine::MethodReply::Kind::Success && reply->result == value;
}

inline bool isNotImplemented(const std::optional<velmora::engine::MethodReply>& reply)
{
    return reply && reply->kind == velmora::engine::MethodReply::Kind::NotImplemented;
}

}  // namespace methodtest
