#include "platform/EngineWindowChannel.h"

#include "platform/VelmoraWindowsWindowLayout.h"

using velmora::engine::EncodableValue;
using velmora::engine::MethodReply;

namespace {

QString textOf(const EncodableValue& value)
{
    const auto* text = value.get<std::string>();
    return text ? QString::fromStdString(*text) : QString();
}

ChannelReply toChannelReply(const MethodReply& reply)
{
    ChannelReply out;
    switch (reply.kind) {
    case MethodReply::Kind::Success:
        out.kind = ChannelReply::Kind::Success;
        break;
    case MethodReply::Kind::Error:
        out.kind = ChannelReply::Kind::Error;
        out.errorCode = QString::fromStdString(reply.errorCode);
        out.errorMessage = textOf(reply.errorMessage);
        break;
    case MethodReply::Kind::NotImplemented:
        out.kind = ChannelReply::Kind::NotImplemented;
        break;
    }
    return out;
}

}  // namespace

EngineWindowChannel::EngineWindowChannel(VelmoraMessengerRef messenger, QWidget* view)
    : m_channel(messenger, VelmoraWindowsWindowLayout::channelName.toStdString()), m_view(view)
{
}

Future<ChannelReply> EngineWindowChannel::invokeMethod(const QString& method, const QString& argument)
{
    if (!m_view)
        return Future<ChannelReply>::ready(ChannelReply {});
    Promise<ChannelReply> promise;
    const bool sent = m_channel.invokeMethod(method.toStdString(), EncodableValue(argument.toStdString()),
                                             [promise](const MethodReply& reply) { promise.resolve(toChannelReply(reply)); });
    if (!sent)
        return Future<ChannelReply>::ready(ChannelReply {});
    return promise.future();
}
