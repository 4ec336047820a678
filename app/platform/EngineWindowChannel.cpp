/*
 * Carries calls from Qt code to the engine and back. invokeMethod turns the argument into a codec
 * value with fromVariant, sends it, and resolves a promise when the reply comes; toChannelReply
 * converts that reply, using toVariant for its result. The two converters recurse through lists
 * and maps, and what they do not recognise becomes null instead of an error.
 */
#include "platform/EngineWindowChannel.h"

using velmora::engine::ByteList;
using velmora::engine::EncodableList;
using velmora::engine::EncodableMap;
using velmora::engine::EncodableValue;
using velmora::engine::MethodReply;

namespace {

QString channelTextOf(const EncodableValue& value)
{
    const auto* text = value.get<std::string>();
    // A value that is not text, null included, gives an empty string, so an error without a
    // message is still passed on.
    return text ? QString::fromStdString(*text) : QString();
}

ChannelReply toChannelReply(const MethodReply& reply)
{
    ChannelReply out;
    switch (reply.kind) {
    case MethodReply::Kind::Success:
        out.kind = ChannelReply::Kind::Success;
        out.value = EngineWindowChannel::toVariant(reply.result);
        break;
    case MethodReply::Kind::Error:
        out.kind = ChannelReply::Kind::Error;
        out.errorCode = QString::fromStdString(reply.errorCode);
        out.errorMessage = channelTextOf(reply.errorMessage);
        break;
    case MethodReply::Kind::NotImplemented:
        out.kind = ChannelReply::Kind::NotImplemented;
        break;
    }
    return out;
}

}  // namespace

QVariant EngineWindowChannel::toVariant(const EncodableValue& value)
{
    // Each get yields a null pointer unless the value holds exactly that type, so the tests
    // exclude one another.
    if (const auto* b = value.get<bool>())
        return *b;
    if (const auto* i = value.get<std::int64_t>())
        return qint64(*i);
    if (const auto* d = value.get<double>())
        return *d;
    if (const auto* text = value.get<std::string>())
        return QString::fromStdString(*text);
    if (const auto* bytes = value.get<ByteList>())
        return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
    if (const auto* list = value.get<EncodableList>()) {
        QVariantList out;
        for (const EncodableValue& v : *list)
            out << toVariant(v);
        return out;
    }
    if (const auto* map = value.get<EncodableMap>()) {
        QVariantMap out;
        // Keys are turned into text, and insert overwrites: if a map holds both the number 5 and
        // the text "5", they meet under "5" and the later entry wins.
        for (const auto& [k, v] : *map)
            out.insert(toVariant(k).toString(), toVariant(v));
        return out;
    }
    return QVariant();
}

EncodableValue EngineWindowChannel::fromVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return EncodableValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        // Integers are widened to 64 bits, the one integer width toVariant reads. An int 7 sent
        // out and converted back is therefore a qint64 7, with a different type id.
        return EncodableValue(std::int64_t(value.toLongLong()));
    case QMetaType::Double:
        return EncodableValue(value.toDouble());
    case QMetaType::QString:
        return EncodableValue(value.toString().toStdString());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return EncodableValue(ByteList(bytes.begin(), bytes.end()));
    }
    case QMetaType::QVariantList:
    // A string list travels as a general list, so converting it back gives a QVariantList of
    // strings.
    case QMetaType::QStringList: {
        EncodableList out;
        for (const QVariant& v : value.toList())
            out.push_back(fromVariant(v));
        return EncodableValue(std::move(out));
    }
    case QMetaType::QVariantMap: {
        EncodableMap out;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            out.emplace_back(EncodableValue(it.key().toStdString()), fromVariant(it.value()));
        return EncodableValue(std::move(out));
    }
    // Types not listed above, such as float or quint64, go out as null, so a caller has to convert
    // them first.
    default:
        return EncodableValue();
    }
}

EngineWindowChannel::EngineWindowChannel(VelmoraMessengerRef messenger, QWidget* view, const QString& channelName)
    : m_channel(messenger, channelName.toStdString()), m_view(view)
{
}

Future<ChannelReply> EngineWindowChannel::invokeMethod(const QString& method, const QVariant& argument)
{
    if (!m_view)
        return Future<ChannelReply>::ready(ChannelReply {});
    Promise<ChannelReply> promise;
    // The callback holds its own copy of the promise, because the reply may come after this
    // function has returned.
    const bool sent = m_channel.invokeMethod(method.toStdString(), fromVariant(argument),
                                             [promise](const MethodReply& reply) { promise.resolve(toChannelReply(reply)); });
    // If the call was not sent, the promise is dropped and a default reply is given at once, so
    // the caller does not wait for an answer.
    if (!sent)
        return Future<ChannelReply>::ready(ChannelReply {});
    return promise.future();
}
