/*
 * Turns values, method calls and replies into bytes and back. Each value is a tag byte followed by
 * its content, and lists and maps nest by recursion. A call is two values in a row, name and
 * argument; a reply starts with an envelope byte that tells success from error. Writing appends to
 * one byte list, while decoding moves a Reader over the caller's bytes and gives nullopt at the
 * first malformed, truncated or left-over byte, so no partly decoded result gets out.
 */
#include "StandardMethodCodec.h"

#include <cstring>

namespace velmora::engine::StandardMethodCodec {

namespace {

// These numbers are the wire format: both sides must agree on them, so existing ones cannot be
// renumbered.
enum Tag : std::uint8_t {
    TagNull = 0x00,
    TagFalse = 0x01,
    TagTrue = 0x02,
    TagInt = 0x03,
    TagDouble = 0x04,
    TagText = 0x05,
    TagBytes = 0x06,
    TagList = 0x07,
    TagMap = 0x08,
};

enum Envelope : std::uint8_t { EnvelopeSuccess = 0x00, EnvelopeError = 0x01 };

// Deeper nesting is refused so that hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// Writes seven bits per byte, lowest first, with the high bit set while more bytes follow: 300
// becomes 0xAC 0x02. The loop body runs at least once, so size 0 still takes one byte.
void writeSize(ByteList& out, std::uint64_t size)
{
    do {
        std::uint8_t byte = size & 0x7F;
        size >>= 7;
        if (size)
            byte |= 0x80;
        out.push_back(byte);
    } while (size);
}

// Shifting puts the lowest byte first whatever the machine's own byte order.
void writeFixed64(ByteList& out, std::uint64_t bits)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(std::uint8_t(bits >> (8 * i)));
}

void write(ByteList& out, const EncodableValue& value)
{
    // There is one overload for each alternative of the variant; a new alternative needs an
    // overload here, a tag, and a case in Reader::value.
    struct Visitor {
        ByteList& out;
        void operator()(std::monostate) { out.push_back(TagNull); }
        void operator()(bool v) { out.push_back(v ? TagTrue : TagFalse); }
        void operator()(std::int64_t v)
        {
            out.push_back(TagInt);
            writeFixed64(out, std::uint64_t(v));
        }
        void operator()(double v)
        {
            out.push_back(TagDouble);
            std::uint64_t bits;
            // Copies the bit pattern, so negative zero and NaN values are not changed by a
            // conversion.
            std::memcpy(&bits, &v, sizeof bits);
            writeFixed64(out, bits);
        }
        void operator()(const std::string& v)
        {
            out.push_back(TagText);
            writeSize(out, v.size());
            out.insert(out.end(), v.begin(), v.end());
        }
        void operator()(const ByteList& v)
        {
            out.push_back(TagBytes);
            writeSize(out, v.size());
            out.insert(out.end(), v.begin(), v.end());
        }
        void operator()(const EncodableList& v)
        {
            out.push_back(TagList);
            writeSize(out, v.size());
            for (const auto& item : v)
                write(out, item);
        }
        void operator()(const EncodableMap& v)
        {
            out.push_back(TagMap);
            writeSize(out, v.size());
            // Pairs are written in stored order, key first, and duplicate keys are kept.
            for (const auto& [key, item] : v) {
                write(out, key);
                write(out, item);
            }
        }
    };
    std::visit(Visitor {out}, value.variant());
}

// Checks each sequence by rebuilding its code point. For E2 82 AC the lead byte gives 2, the next
// makes 130, and the last makes 0x20AC, which is above the three-byte minimum of 0x800 and so
// accepted. Empty input is valid.
bool validUtf8(const std::uint8_t* p, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = p[i];
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Checked before the loop below reads ahead, so a sequence cut off at the end never reads
        // past the buffer.
        if (n - i < len)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
        // decodes to 0, below 0x80, and is refused as overlong; surrogates and values above
        // 0x10FFFF are refused as well.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// A cursor over bytes it does not own, which must outlive it. A failed read may leave the cursor
// partway through a value, so callers give up instead of trying again.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_p(data), m_end(data + size) {}

    bool atEnd() const { return m_p == m_end; }
    std::size_t remaining() const { return std::size_t(m_end - m_p); }

    bool byte(std::uint8_t& out)
    {
        if (atEnd())
            return false;
        out = *m_p++;
        return true;
    }

    bool size(std::uint64_t& out)
    {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b;
            if (!byte(b))
                return false;
            out |= std::uint64_t(b & 0x7F) << shift;
            // The tenth byte, at shift 63, has room for one bit only, so a value above 1 there
            // would overflow 64 bits and is refused. A tenth byte that asks for yet another ends
            // the loop and fails too.
            if (!(b & 0x80))
                return !(shift == 63 && b > 1);
        }
        return false;
    }

    bool fixed64(std::uint64_t& out)
    {
        if (remaining() < 8)
            return false;
        out = 0;
        for (int i = 0; i < 8; ++i)
            out |= std::uint64_t(m_p[i]) << (8 * i);
        m_p += 8;
        return true;
    }

    std::optional<EncodableValue> value(int depth)
    {
        // The outermost value has depth 0 and each list or map adds one, so a value at depth 65 is
        // refused.
        if (depth > kMaxDepth)
            return std::nullopt;
        std::uint8_t tag;
        if (!byte(tag))
            return std::nullopt;
        switch (tag) {
        case TagNull:
            return EncodableValue();
        case TagFalse:
            return EncodableValue(false);
        case TagTrue:
            return EncodableValue(true);
        case TagInt: {
            std::uint64_t bits;
            if (!fixed64(bits))
                return std::nullopt;
            // The cast restores the sign: eight 0xFF bytes give -1.
            return EncodableValue(std::int64_t(bits));
        }
        case TagDouble: {
            std::uint64_t bits;
            if (!fixed64(bits))
                return std::nullopt;
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return EncodableValue(d);
        }
        case TagText:
        case TagBytes: {
            std::uint64_t n;
            // Comparing with the bytes left before moving the cursor keeps it inside the buffer
            // however large the stated length is.
            if (!size(n) || n > remaining())
                return std::nullopt;
            const std::uint8_t* start = m_p;
            m_p += n;
            if (tag == TagBytes)
                return EncodableValue(ByteList(start, start + n));
            // Byte lists have already returned above; only text has to be valid UTF-8.
            if (!validUtf8(start, n))
                return std::nullopt;
            return EncodableValue(std::string(reinterpret_cast<const char*>(start), n));
        }
        case TagList: {
            std::uint64_t n;
            // Every element takes at least one byte, which bounds the reservation.
            if (!size(n) || n > remaining())
                return std::nullopt;
            EncodableList list;
            list.reserve(n);
            for (std::uint64_t i = 0; i < n; ++i) {
                auto item = value(depth + 1);
                if (!item)
                    return std::nullopt;
                list.push_back(std::move(*item));
            }
            return EncodableValue(std::move(list));
        }
        case TagMap: {
            std::uint64_t n;
            // A pair takes at least two bytes, one for each tag, so ten remaining bytes allow at
            // most five pairs. This also limits the reservation below.
            if (!size(n) || n > remaining() / 2)
                return std::nullopt;
            EncodableMap map;
            map.reserve(n);
            for (std::uint64_t i = 0; i < n; ++i) {
                auto key = value(depth + 1);
                if (!key)
                    return std::nullopt;
                auto item = value(depth + 1);
                if (!item)
                    return std::nullopt;
                map.emplace_back(std::move(*key), std::move(*item));
            }
            return EncodableValue(std::move(map));
        }
        default:
            return std::nullopt;
        }
    }

private:
    const std::uint8_t* m_p;
    const std::uint8_t* m_end;
};

}  // namespace

ByteList encodeValue(const EncodableValue& value)
{
    ByteList out;
    write(out, value);
    return out;
}

std::optional<EncodableValue> decodeValue(const std::uint8_t* data, std::size_t size)
{
    Reader reader(data, size);
    auto value = reader.value(0);
    // Left-over bytes make the whole input invalid, even after a well-formed value.
    if (!value || !reader.atEnd())
        return std::nullopt;
    return value;
}

// There is no envelope or count: method "ab" with a null argument becomes 05 02 61 62 00.
ByteList encodeMethodCall(const MethodCall& call)
{
    ByteList out;
    write(out, EncodableValue(call.method));
    write(out, call.argument);
    return out;
}

std::optional<MethodCall> decodeMethodCall(const std::uint8_t* data, std::size_t size)
{
    Reader reader(data, size);
    auto name = reader.value(0);
    if (!name || !name->is<std::string>())
        return std::nullopt;
    // The argument is required on the wire; a call without one carries an explicit null, and a
    // message that stops after the name is refused.
    auto argument = reader.value(0);
    if (!argument || !reader.atEnd())
        return std::nullopt;
    return MethodCall {name->as<std::string>(), std::move(*argument)};
}

ByteList encodeSuccess(const EncodableValue& result)
{
    // Braces make a list holding the envelope byte; parentheses would treat it as a length.
    ByteList out {EnvelopeSuccess};
    write(out, result);
    return out;
}

// All three values are always written, nulls included, because decodeReply reads them by position.
ByteList encodeError(const std::string& code, const EncodableValue& message, const EncodableValue& details)
{
    ByteList out {EnvelopeError};
    write(out, EncodableValue(code));
    write(out, message);
    write(out, details);
    return out;
}

std::optional<MethodReply> decodeReply(const std::uint8_t* data, std::size_t size)
{
    MethodReply reply;
    // An empty answer is valid and gives the default reply, whereas malformed bytes give nullopt.
    if (size == 0)
        return reply;
    Reader reader(data, size);
    std::uint8_t envelope = 0xFF;
    reader.byte(envelope);
    if (envelope == EnvelopeSuccess) {
        auto result = reader.value(0);
        if (!result || !reader.atEnd())
            return std::nullopt;
        reply.kind = MethodReply::Kind::Success;
        reply.result = std::move(*result);
        return reply;
    }
    if (envelope != EnvelopeError)
        return std::nullopt;
    auto code = reader.value(0);
    if (!code || !code->is<std::string>())
        return std::nullopt;
    auto message = reader.value(0);
    // The message may be null or text, while the details may be any value.
    if (!message || !(message->isNull() || message->is<std::string>()))
        return std::nullopt;
    auto details = reader.value(0);
    if (!details || !reader.atEnd())
        return std::nullopt;
    // The reply is filled in only after all three values have passed and the input is used up.
    reply.kind = MethodReply::Kind::Error;
    reply.errorCode = code->as<std::string>();
    reply.errorMessage = std::move(*message);
    reply.errorDetails = std::move(*details);
    return reply;
}

}  // namespace velmora::engine::StandardMethodCodec
