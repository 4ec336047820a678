#include "platform/WindowChannel.h"

namespace {

class AcknowledgingChannel : public WindowChannel {
public:
    Future<ChannelReply> invokeMethod(const QString& method, const QVariant& value) override
    {
        // A value that has no text form becomes an empty string here and ends in the
        // invalid_layout branch.
        const QString argument = value.toString();
        ChannelReply reply;
        if (method != QLatin1String("setLayout")) {
            reply.kind = ChannelReply::Kind::NotImplemented;
        } else if (argument == QLatin1String("authentication") || argument == QLatin1String("portrait")) {
            reply.kind = ChannelReply::Kind::Success;
        } else {
            reply.kind = ChannelReply::Kind::Error;
            reply.errorCode = QStringLiteral("invalid_layout");
            reply.errorMessage = QStringLiteral("Unsupported window layout");
        }
        return Future<ChannelReply>::ready(reply);
    }
};

std::shared_ptr<WindowChannel>& slot()
{
    // Made on first use, so current() has a channel even when nothing was installed.
    static std::shared_ptr<WindowChannel> channel = std::make_shared<AcknowledgingChannel>();
    return channel;
}

}  // namespace

WindowChannel& WindowChannel::current()
{
    // The slot keeps the ownership: install may destroy the old channel, so a caller should ask
    // again rather than hold this reference.
    return *slot();
}

void WindowChannel::install(std::shared_ptr<WindowChannel> channel)
{
    slot() = channel ? std::move(channel) : std::make_shared<AcknowledgingChannel>();
}
