#pragma once

#include <QTimer>
#include <QWidget>

// A circular progress indicator in brand blue.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr, int diameter = 36);
    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }

private:
    int m_diameter;
    int m_angle = 0;
    QTimer m_timer;
};
