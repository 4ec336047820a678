#pragma once

// A camera for tests: listed or not, and when opened, a feed that shows one still picture as a
// new frame every 30 ms, on the user-interface thread as the real camera's frames arrive.

#include "platform/CameraSource.h"

#include <QTimer>

namespace testsupport {

class StillCamera : public CameraSource {
public:
    explicit StillCamera(bool listed, QImage picture = QImage()) : m_listed(listed), m_picture(std::move(picture)) {}

    bool hasCamera() override { return m_listed; }
    std::unique_ptr<CameraFeed> openDefault() override
    {
        ++opened;
        return m_listed ? std::make_unique<Feed>(m_picture) : nullptr;
    }

    int opened = 0;

private:
    class Feed : public CameraFeed {
    public:
        explicit Feed(QImage picture) : m_picture(std::move(picture)) {}
        void start(std::function<void(const QImage&)> frame, std::function<void()>) override
        {
            QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, frame] { frame(m_picture); });
            m_timer.start(30);
        }

    private:
        QImage m_picture;
        QTimer m_timer;
    };

    bool m_listed;
    QImage m_picture;
};

}  // namespace testsupport
