/*
 * Prepares pictures for the server and sends them. A picked picture usually goes through
 * scaledCopy, then upload posts the resulting file, and fileUrlOf or toastFailure reads the
 * answer; uploadBytes sends bytes already in memory. Both upload paths pass isImage first, so
 * content that is no picture ends in the failure answer before a request is made.
 */
#include "services/UploadFile.h"

#include "http/HttpsClient.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>

namespace UploadFile {

namespace {

QTemporaryDir& runFolder()
{
    // The folder is created on first use and removed with its files when the static is destroyed
    // at normal exit, so a copy stays available for sending again during the run.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-pictures-XXXXXX"));
    return dir;
}

}  // namespace

QString scaledCopy(const QString& path, int maxEdge, int quality)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the size check and the saved JPEG work on the
    // upright picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() || !runFolder().isValid())
        return QString();
    // The longer edge decides: at maxEdge 800, 1600 × 1200 becomes 800 × 600, while 640 × 480
    // stays as it is.
    if (image.width() > maxEdge || image.height() > maxEdge)
        image = image.scaled(maxEdge, maxEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency: a transparent picture lies on white, as it would on the screens.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The temporary painter ends with this statement, so flat is no longer being painted on
        // when it is assigned below.
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    // A new UUID for each copy keeps a second copy of the same picture from overwriting the first.
    const QString out = runFolder().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
    if (!image.save(out, "JPEG", quality))
        return QString();
    return out;
}

Future<Json> upload(const QString& localPath, const QString& folderPath, const QString& idempotencyKey, const QString& oldUrl)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return Future<Json>::ready(HttpsClient::failureValue());
    QByteArray bytes = file.readAll();
    // Checked before the form is built, because the bytes are moved into it afterwards.
    if (!isImage(bytes))
        return Future<Json>::ready(HttpsClient::failureValue());
    MultipartForm form;
    form.parts.push_back({QStringLiteral("file"), QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg"),
                          QStringLiteral("image/jpeg"), std::move(bytes)});
    form.parts.push_back({QStringLiteral("oldUrl"), QString(), QString(), oldUrl.toUtf8()});
    form.parts.push_back({QStringLiteral("folderPath"), QString(), QString(), folderPath.toUtf8()});
    PostOptions options;
    options.data = std::move(form);
    options.idempotencyKey = idempotencyKey;
    return HttpsClient::post(HttpsClient::address(uploadPath), std::move(options));
}

Future<Json> uploadBytes(const QByteArray& bytes, const QString& fileName, const QString& folderPath, const QString& idempotencyKey)
{
    if (!isImage(bytes))
        return Future<Json>::ready(HttpsClient::failureValue());
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // The type for "jpg" is spelled image/jpeg, so that suffix needs its own case; others are used
    // directly. "a.JPG" gives image/jpeg and "a.PNG" gives image/png.
    const QString type = suffix == QLatin1String("jpg") ? QStringLiteral("image/jpeg") : QStringLiteral("image/") + suffix;
    MultipartForm form;
    form.parts.push_back({QStringLiteral("folderPath"), QString(), QString(), folderPath.toUtf8()});
    form.parts.push_back({QStringLiteral("file"), fileName, type, bytes});
    PostOptions options;
    options.data = std::move(form);
    options.idempotencyKey = idempotencyKey;
    return HttpsClient::post(HttpsClient::address(uploadPath), std::move(options));
}

void toastFailure(const Json& answer)
{
    // An unknown outcome is not a refusal by the server, so it gets its own text instead of the
    // failure's code.
    if (HttpsClient::isUnknownOutcome(answer))
        WindowToast::show(tr_(QStringLiteral("图片上传失败")));
    else
        ZorvRequestResult::toastFailure(answer);
}

QString fileUrlOf(const Json& answer)
{
    if (!answer.is_object() || !answer.contains("code") || answer["code"] != 200)
        return QString();
    const Json& data = answer["data"];
    // A fileUrl that is not text counts as no address, which also keeps the string conversion
    // below from throwing.
    if (!data.is_object() || !data.contains("fileUrl") || !data["fileUrl"].is_string())
        return QString();
    return QString::fromStdString(data["fileUrl"].get<std::string>());
}

bool isImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    // Makes the reader go by the content; otherwise format detection may rely on other hints
    // first.
    reader.setDecideFormatFromContent(true);
    // Asks for the size without decoding the pixels, so the check stays cheap, but a picture
    // damaged further in can still pass.
    return reader.canRead() && reader.size().isValid();
}

bool isRemote(const QString& pathOrAddress)
{
    return pathOrAddress.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || pathOrAddress.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace UploadFile
