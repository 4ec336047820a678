#pragma once

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QDBusVariant;

// The light or dark title bar from the desktop's colour-scheme preference, read from the desktop
// portal's settings where there is one; the window manager draws the frame and learns the wish
// from the window's _GTK_THEME_VARIANT property. When the preference cannot be read, the frame
// stays as the window manager draws it.
class DesktopTheme : public QObject {
    Q_OBJECT
public:
    // Applies the current preference to `window` now and again whenever the desktop changes it.
    explicit DesktopTheme(QWidget* window);

    // Asks without blocking; `done` runs from the event loop while `context` lives (at once when
    // there is no session bus), with none when the preference cannot be read or the desktop takes
    // longer than 300 ms.
    static void readColorSchemeAsync(QObject* context, std::function<void(std::optional<std::uint32_t>)> done);
    static void applyTitleBarTheme(QWidget* window, std::optional<bool> dark);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QWidget* m_window;
};
