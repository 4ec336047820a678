#pragma once

#include "platform/WindowChannel.h"

#include "MethodChannel.h"

#include <QPointer>
#include <QWidget>

// The window channel over the engine's messenger, in the standard method codec. The engine's view
// lives exactly as long as its messenger, so once the view is gone every call is answered "not
// implemented" without touching the engine.
class EngineWindowChannel : public WindowChannel {
public:
    EngineWindowChannel(VelmoraMessengerRef messenger, QWidget* view);
    Future<ChannelReply> invokeMethod(const QString& method, const QString& argument) override;

private:
    velmora::engine::MethodChannel m_channel;
    QPointer<QWidget> m_view;
};
