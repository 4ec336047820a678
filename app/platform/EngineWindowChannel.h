#pragma once

#include "platform/VelmoraWindowsWindowLayout.h"
#include "platform/WindowChannel.h"

#include "MethodChannel.h"

#include <QPointer>
#include <QWidget>

// A host channel over the engine's messenger, in the standard method codec: the window-layout
// channel by default, or another one by name (the file dialogs). The engine's view lives exactly
// as long as its messenger, so once the view is gone every call is answered "not implemented"
// without touching the engine.
class EngineWindowChannel : public WindowChannel {
public:
    EngineWindowChannel(VelmoraMessengerRef messenger, QWidget* view,
                        const QString& channelName = VelmoraWindowsWindowLayout::channelName);
    Future<ChannelReply> invokeMethod(const QString& method, const QVariant& argument) override;

    // The codec's values as Qt values and back (lists and maps nest; map keys become text).
    static QVariant toVariant(const velmora::engine::EncodableValue& value);
    static velmora::engine::EncodableValue fromVariant(const QVariant& value);

private:
    velmora::engine::MethodChannel m_channel;
    QPointer<QWidget> m_view;
};
