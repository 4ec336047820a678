#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::engine {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
// Keeps the order in which the pairs were written; keys may be any value.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;
using ByteList = std::vector<std::uint8_t>;

// One value of the standard method codec: null, bool, int, double, text (UTF-8), byte list,
// list or map.
class EncodableValue {
public:
    using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string, ByteList, EncodableList,
                                 EncodableMap>;

    EncodableValue() = default;
    EncodableValue(std::nullptr_t) {}
    EncodableValue(bool v) : m_value(v) {}
    EncodableValue(int v) : m_value(std::int64_t(v)) {}
    EncodableValue(std::int64_t v) : m_value(v) {}
    EncodableValue(double v) : m_value(v) {}
    EncodableValue(const char* v) : m_value(std::string(v)) {}
    EncodableValue(std::string v) : m_value(std::move(v)) {}
    EncodableValue(ByteList v) : m_value(std::move(v)) {}
    EncodableValue(EncodableList v) : m_value(std::move(v)) {}
    EncodableValue(EncodableMap v) : m_value(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    template <class T>
    bool is() const
    {
        return std::holds_alternative<T>(m_value);
    }
    template <class T>
    const T& as() const
    {
        return std::get<T>(m_value);
    }
    // The value when it holds a T, else null.
    template <class T>
    const T* get() const
    {
        return std::get_if<T>(&m_value);
    }
    const Variant& variant() const { return m_value; }

    friend bool operator==(const EncodableValue& a, const EncodableValue& b) { return a.m_value == b.m_value; }

private:
    Variant m_value;
};

}  // namespace velmora::engine
