/*
 * Sends a request for pictures either to the camera or to a replaceable handler, and gives back
 * file paths in both cases. The default handler, askHost, calls the installed channel and reduces
 * its reply to a list of paths. pickImage is built on pickImages, so both follow the same route,
 * and a failure reaches the caller as an empty result.
 */
#include "platform/ImageFilePicker.h"

#include "platform/CameraCapture.h"

#include "toolkit/Translations.h"

namespace {

std::shared_ptr<WindowChannel>& channelSlot()
{
    static std::shared_ptr<WindowChannel> channel;
    return channel;
}

Future<QStringList> askHost(const QString& title, const QString& filter)
{
    // A local copy keeps the channel alive during the call even if the slot is replaced meanwhile.
    const std::shared_ptr<WindowChannel> channel = channelSlot();
    if (!channel)
        return Future<QStringList>::ready(QStringList());
    QVariantMap argument;
    argument.insert(QStringLiteral("title"), title);
    argument.insert(QStringLiteral("filter"), filter);
    return channel->invokeMethod(QStringLiteral("openFiles"), argument).then(nullptr, [](const ChannelReply& reply) {
        QStringList paths;
        // An error or an unimplemented method leaves the list empty, which looks the same as a
        // closed dialog. Entries that are not text, or are empty, are skipped one by one.
        if (reply.kind == ChannelReply::Kind::Success) {
            for (const QVariant& v : reply.value.toList()) {
                if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                    paths << v.toString();
            }
        }
        return paths;
    });
}

}  // namespace

// Returns a reference, so assigning to handler() changes who answers later requests.
ImageFilePicker::Handler& ImageFilePicker::handler()
{
    static Handler h = askHost;
    return h;
}

void ImageFilePicker::installChannel(std::shared_ptr<WindowChannel> channel)
{
    channelSlot() = std::move(channel);
}

void ImageFilePicker::resetForTests()
{
    // Both must be reset: the default handler would otherwise still use a channel left by an
    // earlier test.
    handler() = askHost;
    channelSlot().reset();
}

Future<QStringList> ImageFilePicker::pickImages(Source source)
{
    if (source == Source::Camera) {
        // A photo is handed on as a picked file is: the path of a picture file.
        return CameraCapture::capture().then(nullptr, [](const QImage& picture) {
            const QString path = CameraCapture::savePhoto(picture);
            // A null picture and a failed write both give an empty path, which must become an
            // empty list and not a list with one empty entry.
            return path.isEmpty() ? QStringList() : QStringList {path};
        });
    }
    const QString filter = QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)");
    return handler()(tr_(QStringLiteral("选图片")), filter);
}

Future<QString> ImageFilePicker::pickImage(Source source)
{
    return pickImages(source).then(nullptr, [](const QStringList& paths) {
        // If several files were chosen, only the first is used.
        return paths.isEmpty() ? QString() : paths.first();
    });
}
