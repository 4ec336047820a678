#pragma once

#include "platform/CameraSource.h"
#include "toolkit/Future.h"

#include <QImage>
#include <QString>

#include <memory>

// Taking a photo with the computer's camera: a preview with a shutter over the current page. The
// camera library (see CameraSource) is opened the first time a screen asks whether a camera
// exists; without the library, or when the system lists no camera, there is none and the screens
// show their camera choice disabled.
class CameraCapture {
public:
    // A photo keeps at most this many pixels on each side and is stored as JPEG of this quality.
    static constexpr int maxEdge = 800;
    static constexpr int quality = 80;

    // True when the system lists a camera now.
    static bool available();
    // Shows the preview and its shutter; resolves with the picture taken (at most maxEdge on
    // each side), or a null image when the user closes it without one or the camera fails.
    static Future<QImage> capture();
    // Writes the picture as a JPEG file in a temporary folder of the run; its path, or the empty
    // text when it cannot be written.
    static QString savePhoto(const QImage& image);

    // Tests put a source of frames of their own here; null returns to the camera library.
    static void setSourceForTests(std::shared_ptr<CameraSource> source);
};
