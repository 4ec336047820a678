#pragma once

#include <QImage>

#include <functional>
#include <memory>

// What a camera offers the screens: whether one is listed, and a running feed of frames from
// it. The desktop's implementation lives in a library of its own (velmora_camera, beside the
// application library), opened the first time a screen asks for a camera, so start-up never
// loads the multimedia libraries. The interface is header-only: the library and the application
// share no symbols but these inline classes.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    // Starts the camera. `frame` receives every new picture on the user-interface thread until
    // the feed is destroyed; `failed` runs once when the camera cannot run or stops with an error.
    virtual void start(std::function<void(const QImage&)> frame, std::function<void()> failed) = 0;
};

class CameraSource {
public:
    virtual ~CameraSource() = default;
    // True when the system lists at least one camera now.
    virtual bool hasCamera() = 0;
    // A feed of the system's default camera; null when there is none.
    virtual std::unique_ptr<CameraFeed> openDefault() = 0;
};

// The one function the camera library exports: its source, owned by the library for the run.
extern "C" {
using VelmoraCameraSourceFunction = CameraSource* ();
}
#define VELMORA_CAMERA_SOURCE_SYMBOL "velmora_camera_source"
