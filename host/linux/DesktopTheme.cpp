/*
 * Keeps the window frame in step with the desktop's colour scheme. The constructor asks the portal
 * once without waiting and subscribes to its change signal; both paths unwrap the value, map it
 * through TitleBarTheme and end in applyTitleBarTheme, which writes an X11 property on the window.
 * An unreadable value becomes none on the way and leaves the property untouched.
 */
#include "DesktopTheme.h"

#include "TitleBarTheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants.
std::optional<std::uint32_t> unwrap(QVariant value)
{
    // Peeling in a loop accepts either depth, so the reply to "Read" and the value in the change
    // signal can share this function.
    while (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? std::optional<std::uint32_t>(scheme) : std::nullopt;
}

// Looks up the number the X server uses for a name, creating it if it does not exist yet. Waiting
// for the reply costs a round trip to the server.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The reply is allocated by xcb and belongs to the caller; freeing null after a failed request
    // does nothing.
    free(reply);
    return value;
}

}  // namespace

DesktopTheme::DesktopTheme(QWidget* window) : QObject(window), m_window(window)
{
    // The first window does not wait for the desktop: the answer themes the frame when it comes.
    QPointer<QWidget> target(window);
    // Being the context, this object also limits the request's life: if it is destroyed first, the
    // answer is dropped.
    readColorSchemeAsync(this, [target](std::optional<std::uint32_t> scheme) {
        if (target)
            applyTitleBarTheme(target, TitleBarTheme::fromColorScheme(scheme));
    });
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The slot is looked up at run time by its written signature, so renaming settingChanged or
    // changing its parameter types would still compile but no longer connect.
    if (bus.isConnected())
        bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void DesktopTheme::readColorSchemeAsync(QObject* context, std::function<void(std::optional<std::uint32_t>)> done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        done(std::nullopt);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kGroup << kKey;
    // The watcher is a child of the context and goes with it if no answer comes. A timeout also
    // finishes the call, as an error message, and so reaches the none branch below.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 300), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        // Deletion is put off to the event loop because the watcher is still emitting the signal
        // that runs this code.
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            done(std::nullopt);
        else
            done(unwrap(reply.arguments().first()));
    });
}

void DesktopTheme::applyTitleBarTheme(QWidget* window, std::optional<bool> dark)
{
    // The interface is null when Qt runs on another platform such as Wayland, where there is no
    // X11 property to set.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!dark || !x11 || !window)
        return;
    xcb_connection_t* connection = x11->connection();
    const QByteArray variant = *dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
    // The 8 says the data is a row of bytes, so the length counts bytes. Asking for winId creates
    // the native window if there is none yet.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        atom(connection, "_GTK_THEME_VARIANT"), atom(connection, "UTF8_STRING"), 8,
                        std::uint32_t(variant.size()), variant.constData());
    // Requests wait in a client-side buffer; flushing sends the change now rather than with some
    // later request.
    xcb_flush(connection);
}

void DesktopTheme::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The signal reports changes of other settings too, so both group and key must match before
    // the value is read as a scheme.
    if (group == kGroup && key == kKey)
        applyTitleBarTheme(m_window, TitleBarTheme::fromColorScheme(unwrap(value.variant())));
}
