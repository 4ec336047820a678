#pragma once

#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QString>

// Pictures for the service: a picked picture is first made small (scaled and re-encoded into a
// temporary file kept for the run), then uploaded on save.
namespace UploadFile {

inline const QString uploadPath = QStringLiteral("/m/app/common/uploadFile");

// A copy of the picture at `path`, scaled down to fit `maxEdge` × `maxEdge` (never up) and
// encoded as JPEG of the given quality, in the run's temporary folder. Empty when the file
// cannot be read as a picture.
QString scaledCopy(const QString& path, int maxEdge = 800, int quality = 50);

// Uploads a local file as a multipart form: "file" (named after the current time in
// milliseconds with ".jpg", content type image/jpeg), "oldUrl" and "folderPath". The answer as
// HttpsClient::post gives it; the answer's data.fileUrl is the picture's address on the server.
// A file that cannot be read, or whose content is no picture, gives the failure answer and sends
// nothing. `idempotencyKey` is the
// picture's (kept while the same picture is sent again): the upload goes out once, and a failure
// after it may have arrived comes back as HttpsClient::unknownOutcomeValue.
Future<Json> upload(const QString& localPath, const QString& folderPath, const QString& idempotencyKey,
                    const QString& oldUrl = QString());

// Uploads picture bytes as they are, under `fileName` (its content type from the name's
// suffix), with the form fields "folderPath" then "file". The answer as HttpsClient::post gives it;
// bytes that are no picture give the failure answer and send nothing.
Future<Json> uploadBytes(const QByteArray& bytes, const QString& fileName, const QString& folderPath,
                         const QString& idempotencyKey);

// The toast of a failed upload: the failure with its code, or, when the picture may have arrived,
// "图片上传失败" (the upload did not complete the save; sending it again with its key stores no copy).
void toastFailure(const Json& answer);

// The uploaded address of a successful answer, empty otherwise.
QString fileUrlOf(const Json& answer);

// True when `bytes` hold a picture (by their content, whatever a file name says).
bool isImage(const QByteArray& bytes);

// True for an address on the server ("http://" or "https://"), false for a local path.
bool isRemote(const QString& pathOrAddress);

}  // namespace UploadFile
