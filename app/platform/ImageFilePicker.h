#pragma once

#include "platform/WindowChannel.h"
#include "toolkit/Future.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Lets the user choose a picture file through the host's file dialogs (channel
// "quilmar/file_dialogs", method "openFiles" answering the chosen paths).
class ImageFilePicker {
public:
    static inline const QString channelName = QStringLiteral("quilmar/file_dialogs");

    enum class Source { Files, Camera };

    // The chosen file's path, or the empty text when nothing was chosen. From the camera: the
    // file of the photo taken (see CameraCapture), nothing when none was taken or there is no
    // camera.
    static Future<QString> pickImage(Source source = Source::Files);
    // Several picture files chosen at once, in the order given; empty when nothing was chosen
    // (from the camera: the one photo taken).
    static Future<QStringList> pickImages(Source source = Source::Files);

    // Who answers: by default the host's dialog; tests and the demo put their own choice here.
    using Handler = std::function<Future<QStringList>(const QString& title, const QString& filter)>;
    static Handler& handler();
    // The host's channel, installed by the entry when an engine runs; without one (the
    // application built directly, as in tests) the default handler chooses nothing.
    static void installChannel(std::shared_ptr<WindowChannel> channel);
    static void resetForTests();
};
