/*
 * Exercises the codec that turns values, method calls and replies into bytes and back. The
 * round-trip slots encode, decode and compare. A mistake made alike in both directions would
 * cancel out there, so knownBytes also compares the encoder with literal bytes. The malformed
 * slots feed hand-written bytes to the decoders and expect an empty optional. A slot with a _data
 * partner runs once per row of that table, and no slot leaves state for another.
 */
#include "StandardMethodCodec.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace velmora::engine;
using Bytes = std::vector<std::uint8_t>;
// Q_DECLARE_METATYPE lets Qt Test keep these types in its data tables. Without it addColumn and
// QFETCH would not compile for them.
Q_DECLARE_METATYPE(EncodableValue)
Q_DECLARE_METATYPE(Bytes)

class tst_method_codec : public QObject {
    Q_OBJECT
private slots:
    void valueRoundTrip_data();
    void valueRoundTrip();
    void knownBytes();
    void methodCallRoundTrip();
    void replyRoundTrip();
    void malformedValue_data();
    void malformedValue();
    void notAMethodCall_data();
    void notAMethodCall();
    void malformedReply_data();
    void malformedReply();
    void deepNestingIsRefused();
};

void tst_method_codec::valueRoundTrip_data()
{
    QTest::addColumn<EncodableValue>("value");
    QTest::newRow("null") << EncodableValue();
    QTest::newRow("true") << EncodableValue(true);
    QTest::newRow("false") << EncodableValue(false);
    QTest::newRow("zero") << EncodableValue(0);
    // The two ends of the signed 64-bit range show a decoder that narrows the integer or loses its
    // sign.
    QTest::newRow("int min") << EncodableValue(std::numeric_limits<std::int64_t>::min());
    QTest::newRow("int max") << EncodableValue(std::numeric_limits<std::int64_t>::max());
    QTest::newRow("double") << EncodableValue(-1234.5625);
    QTest::newRow("infinity") << EncodableValue(std::numeric_limits<double>::infinity());
    QTest::newRow("empty text") << EncodableValue("");
    QTest::newRow("text") << EncodableValue("portrait");
    QTest::newRow("unicode text") << EncodableValue("中文 Ä 😀");
    // 300 is more than one size byte can hold, so this row takes the longer form of the size
    // prefix.
    QTest::newRow("long text") << EncodableValue(std::string(300, 'x'));
    QTest::newRow("bytes") << EncodableValue(ByteList {0, 1, 0xFF, 0x80});
    QTest::newRow("list") << EncodableValue(EncodableList {1, "a", nullptr, EncodableList {true}});
    // The keys are out of alphabetical order and are a text, an integer and null, so the row
    // covers keys that are not text as well as a nested map.
    QTest::newRow("map keeps order") << EncodableValue(EncodableMap {{"z", 1}, {"a", EncodableMap {{2, 2.5}}}, {nullptr, false}});
}

void tst_method_codec::valueRoundTrip()
{
    QFETCH(EncodableValue, value);
    const ByteList bytes = StandardMethodCodec::encodeValue(value);
    const auto decoded = StandardMethodCodec::decodeValue(bytes.data(), bytes.size());
    // The optional has to be checked before the next line dereferences it. A failed QVERIFY leaves
    // the slot.
    QVERIFY(decoded.has_value());
    QVERIFY(*decoded == value);
}

void tst_method_codec::knownBytes()
{
    // The byte layout is a contract between the host and the application: pin it down.
    QCOMPARE(StandardMethodCodec::encodeMethodCall({"setLayout", "portrait"}),
             (ByteList {0x05, 9, 's', 'e', 't', 'L', 'a', 'y', 'o', 'u', 't', 0x05, 8, 'p', 'o', 'r', 't', 'r', 'a', 'i', 't'}));
    // The first 0x00 marks a successful reply and the second is the tag of a null value.
    QCOMPARE(StandardMethodCodec::encodeSuccess({}), (ByteList {0x00, 0x00}));
    // Integers are eight bytes in two's complement, lowest byte first: -2 is 0xFFFFFFFFFFFFFFFE,
    // so 0xFE comes right after the tag.
    QCOMPARE(StandardMethodCodec::encodeValue(EncodableValue(std::int64_t(-2))),
             (ByteList {0x03, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // One tag byte, two size bytes, 200 characters. Size bytes carry seven bits each and use the
    // top bit for "more follows", so 200 needs two although it would fit in one plain byte.
    QCOMPARE(StandardMethodCodec::encodeValue(EncodableValue(std::string(200, 'a'))).size(), std::size_t(1 + 2 + 200));
    QCOMPARE(StandardMethodCodec::encodeNotImplemented(), ByteList {});
}

void tst_method_codec::methodCallRoundTrip()
{
    const MethodCall call {"setLayout", EncodableMap {{"layout", "portrait"}}};
    const ByteList bytes = StandardMethodCodec::encodeMethodCall(call);
    const auto decoded = StandardMethodCodec::decodeMethodCall(bytes.data(), bytes.size());
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->method, call.method);
    QVERIFY(decoded->argument == call.argument);
}

void tst_method_codec::replyRoundTrip()
{
    const ByteList success = StandardMethodCodec::encodeSuccess(EncodableList {1, 2});
    auto reply = StandardMethodCodec::decodeReply(success.data(), success.size());
    QVERIFY(reply && reply->kind == MethodReply::Kind::Success);
    QVERIFY(reply->result == EncodableValue(EncodableList {1, 2}));

    const ByteList error = StandardMethodCodec::encodeError("invalid_layout", "Unsupported window layout");
    reply = StandardMethodCodec::decodeReply(error.data(), error.size());
    QVERIFY(reply && reply->kind == MethodReply::Kind::Error);
    QCOMPARE(reply->errorCode, std::string("invalid_layout"));
    QVERIFY(reply->errorMessage == EncodableValue("Unsupported window layout"));
    QVERIFY(reply->errorDetails.isNull());

    // The message may be null while the details carry a value. The two are separate fields and
    // both must come back as sent.
    const ByteList withDetails = StandardMethodCodec::encodeError("e", nullptr, EncodableMap {{"n", 3}});
    reply = StandardMethodCodec::decodeReply(withDetails.data(), withDetails.size());
    QVERIFY(reply && reply->errorMessage.isNull() && reply->errorDetails == EncodableValue(EncodableMap {{"n", 3}}));

    // A reply of no bytes means "not implemented", matching what encodeNotImplemented produces.
    // The same empty input is an error for decodeValue and decodeMethodCall.
    reply = StandardMethodCodec::decodeReply(nullptr, 0);
    QVERIFY(reply && reply->kind == MethodReply::Kind::NotImplemented);
}

void tst_method_codec::malformedValue_data()
{
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("empty") << Bytes {};
    QTest::newRow("unknown tag") << Bytes {0x09};
    QTest::newRow("short int") << Bytes {0x03, 1, 2, 3};
    QTest::newRow("short double") << Bytes {0x04, 0, 0};
    QTest::newRow("text longer than message") << Bytes {0x05, 5, 'a', 'b'};
    QTest::newRow("size without end") << Bytes {0x05, 0x80};
    // Nine size bytes supply 63 bits, so the tenth has room for one more. 0x7F brings seven, which
    // no longer fit.
    QTest::newRow("size beyond 64 bits") << Bytes {0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // The count reads as 4294967295 with no item behind it. The decoder has to answer with a
    // failure and not reserve room for that many.
    QTest::newRow("huge list count") << Bytes {0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    QTest::newRow("list missing items") << Bytes {0x07, 2, 0x00};
    QTest::newRow("map missing value") << Bytes {0x08, 1, 0x00};
    // 0xC3 opens a two-byte character, but 0x28 is not a continuation byte.
    QTest::newRow("text not utf-8") << Bytes {0x05, 2, 0xC3, 0x28};
    // These three bytes would spell U+D800, a surrogate, which UTF-8 does not allow.
    QTest::newRow("text with surrogate") << Bytes {0x05, 3, 0xED, 0xA0, 0x80};
    // 0xC0 0xAF would spell '/' in two bytes where one is enough.
    QTest::newRow("overlong utf-8") << Bytes {0x05, 2, 0xC0, 0xAF};
    // The first byte is already a complete null value. Input left over after a value makes the
    // whole message invalid.
    QTest::newRow("trailing bytes") << Bytes {0x00, 0x00};
}

void tst_method_codec::malformedValue()
{
    QFETCH(Bytes, bytes);
    QVERIFY(!StandardMethodCodec::decodeValue(bytes.data(), bytes.size()).has_value());
}

void tst_method_codec::notAMethodCall_data()
{
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("empty") << Bytes {};
    QTest::newRow("name only") << Bytes {0x05, 1, 'x'};
    // Both values are well formed here, an integer and a null. The call is refused only because
    // its name is not text.
    QTest::newRow("name is a number") << Bytes {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0x00};
    QTest::newRow("three values") << Bytes {0x05, 1, 'x', 0x00, 0x00};
    QTest::newRow("cut argument") << Bytes {0x05, 1, 'x', 0x05, 4, 'a'};
    QTest::newRow("garbage") << Bytes {0xDE, 0xAD, 0xBE, 0xEF};
}

void tst_method_codec::notAMethodCall()
{
    QFETCH(Bytes, bytes);
    QVERIFY(!StandardMethodCodec::decodeMethodCall(bytes.data(), bytes.size()).has_value());
}

void tst_method_codec::malformedReply_data()
{
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("unknown envelope") << Bytes {0x02, 0x00};
    QTest::newRow("success without value") << Bytes {0x00};
    // After the 0x01 marker come the code, the message and the details. The code is null here, and
    // it has to be text.
    QTest::newRow("error code not text") << Bytes {0x01, 0x00, 0x00, 0x00};
    QTest::newRow("error message a number") << Bytes {0x01, 0x05, 1, 'e', 0x02, 0x00};
    QTest::newRow("error without details") << Bytes {0x01, 0x05, 1, 'e', 0x00};
    QTest::newRow("success with trailing bytes") << Bytes {0x00, 0x00, 0x00};
}

void tst_method_codec::malformedReply()
{
    QFETCH(Bytes, bytes);
    QVERIFY(!StandardMethodCodec::decodeReply(bytes.data(), bytes.size()).has_value());
}

void tst_method_codec::deepNestingIsRefused()
{
    Bytes deep(100000, 0x07);  // lists of one list, never closed
    // Puts a count of 1 after each list tag, which makes 50000 lists inside one another. A decoder
    // that recursed through all of them could exhaust the stack.
    for (std::size_t i = 1; i < deep.size(); i += 2)
        deep[i] = 1;
    QVERIFY(!StandardMethodCodec::decodeValue(deep.data(), deep.size()).has_value());

    // 64 lists around a number must still decode, so a nesting limit may not be set below this
    // depth.
    EncodableValue nested = 1;
    for (int i = 0; i < 64; ++i)
        nested = EncodableList {nested};
    const ByteList ok = StandardMethodCodec::encodeValue(nested);
    QVERIFY(StandardMethodCodec::decodeValue(ok.data(), ok.size()).has_value());
}

QTEST_GUILESS_MAIN(tst_method_codec)
#include "tst_method_codec.moc"
