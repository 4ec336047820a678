#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace toolkit {

// The window-wide layer that carries the loading indicator and the toasts. While it shows
// anything it takes every click and shortcut, so the page below receives none (unless a loading
// indicator was asked to be dismissed by a tap). The indicator takes the keys as well, and the
// focus itself, which goes back to where it was when the layer hides. Under a toast every key
// reaches the focused control as it would without it: the user types into the field, moves with
// Tab, presses the focused button or opens a picker with Return or Space, and cancels or goes
// back with Esc. A new toast or indicator replaces the one shown. A toast is an alert for screen
// readers, named by its text; the indicator is a busy node named by its text, or, shown without
// one, by the name the application gives it (it holds the focus, and a focused node has a name).
class LoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit LoadingOverlay(QWidget* window);
    static LoadingOverlay* instance();

    void showLoading(const QString& text = QString(), bool dismissOnTap = false);
    // A toast closes by itself `durationMs` after it came up.
    static constexpr int toastMs = 2000;
    void showToast(const QString& text, int durationMs = toastMs);
    // How long a notice of `text` needs to be read: 1 s and 60 ms for each character, never less
    // than a toast's 2 s and at most 7 s (a long notice is not read twice as slowly).
    static int readingTimeMs(const QString& text);
    // How long the toast now shown stays up in all.
    int toastDurationMs() const { return m_mode == Mode::Toast ? m_toastTimer.interval() : 0; }
    void dismiss();

    bool isShowingLoading() const { return m_mode == Mode::Loading; }
    bool isShowingToast() const { return m_mode == Mode::Toast; }
    QString text() const { return m_text; }
    // The name of every indicator shown without a text, asked each time it is read, so that it
    // follows the display language.
    static void setIndicatorName(std::function<QString()> name);
    // What a screen reader hears for the layer as it shows now.
    QString spokenName() const;
    // Where the toast's bubble is drawn, in the layer's coordinates.
    QRect toastBubble() const;

signals:
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { None, Loading, Toast };
    void setMode(Mode mode);
    void holdFocus();
    void releaseFocus();
    void giveFocusBack(const QPointer<QWidget>& before);
    bool isBelow(QObject* object) const;
    QFont messageFont() const;

    Mode m_mode = Mode::None;
    QString m_text;
    bool m_dismissOnTap = false;
    bool m_blocking = false;
    QPointer<QWidget> m_focusBefore;
    int m_spinStep = 0;
    QTimer m_spin;
    QTimer m_toastTimer;
};

}  // namespace toolkit
