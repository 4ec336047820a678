// The system's cameras through Qt Multimedia, offered to the client as a CameraSource.

#include "platform/CameraSource.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMetaObject>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>
#include <mutex>

namespace {

class QtCameraFeed : public CameraFeed {
public:
    QtCameraFeed() : m_camera(QMediaDevices::defaultVideoInput()) {}

    ~QtCameraFeed() override
    {
        m_camera.stop();
        QObject::disconnect(&m_sink, nullptr, nullptr, nullptr);
        m_session.setVideoSink(nullptr);
        m_session.setCamera(nullptr);
    }

    void start(std::function<void(const QImage&)> frame, std::function<void()> failed) override
    {
        m_frame = std::move(frame);
        m_failed = std::move(failed);
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        // Frames come on the camera's own thread: keep the newest, and have the user-interface
        // thread turn one into a picture at a time (frames that arrive meanwhile replace it).
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink, [this](const QVideoFrame& next) {
            {
                const std::lock_guard lock(m_mutex);
                m_latest = next;
            }
            if (!m_pending.exchange(true))
                QMetaObject::invokeMethod(&m_context, [this] { deliver(); }, Qt::QueuedConnection);
        }, Qt::DirectConnection);
        QObject::connect(&m_camera, &QCamera::errorOccurred, &m_context, [this](QCamera::Error error, const QString&) {
            if (error != QCamera::NoError && m_failed)
                std::exchange(m_failed, nullptr)();
        });
        m_camera.start();
    }

private:
    void deliver()
    {
        m_pending = false;
        QVideoFrame frame;
        {
            const std::lock_guard lock(m_mutex);
            frame = m_latest;
        }
        const QImage picture = frame.toImage();
        if (!picture.isNull() && m_frame)
            m_frame(picture);
    }

    std::function<void(const QImage&)> m_frame;
    std::function<void()> m_failed;
    QCamera m_camera;
    QVideoSink m_sink;
    QMediaCaptureSession m_session;
    std::mutex m_mutex;
    QVideoFrame m_latest;
    std::atomic<bool> m_pending {false};
    // Receives the queued deliveries; destroyed first, so none runs once the feed is going.
    QObject m_context;
};

class QtCameraSource : public CameraSource {
public:
    bool hasCamera() override { return !QMediaDevices::videoInputs().isEmpty(); }
    std::unique_ptr<CameraFeed> openDefault() override
    {
        if (QMediaDevices::defaultVideoInput().isNull())
            return nullptr;
        return std::make_unique<QtCameraFeed>();
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT CameraSource* velmora_camera_source()
{
    static QtCameraSource source;
    return &source;
}
