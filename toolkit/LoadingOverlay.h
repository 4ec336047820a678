#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace toolkit {

// The window-wide layer that carries the loading indicator and the toasts. While it shows
// anything its mask takes every click, so the page below receives none (unless a loading
// indicator was asked to be dismissed by a tap). A new toast or indicator replaces the one shown.
class LoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit LoadingOverlay(QWidget* window);
    static LoadingOverlay* instance();

    void showLoading(const QString& text = QString(), bool dismissOnTap = false);
    void showToast(const QString& text, int durationMs = 2000);
    void dismiss();

    bool isShowingLoading() const { return m_mode == Mode::Loading; }
    bool isShowingToast() const { return m_mode == Mode::Toast; }
    QString text() const { return m_text; }

signals:
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { None, Loading, Toast };
    void setMode(Mode mode);

    Mode m_mode = Mode::None;
    QString m_text;
    bool m_dismissOnTap = false;
    int m_spinStep = 0;
    QTimer m_spin;
    QTimer m_toastTimer;
};

}  // namespace toolkit
