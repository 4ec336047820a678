#pragma once

#include <QToolButton>

#include <functional>

// The retry icon of a list whose last load failed: a grey refresh icon; a tap passes the
// double-tap guard and reloads.
class LoadRetryIcon : public QToolButton {
    Q_OBJECT
public:
    explicit LoadRetryIcon(std::function<void()> onRetry, QWidget* parent = nullptr);

private:
    std::function<void()> m_onRetry;
};
