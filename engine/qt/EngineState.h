#pragma once

#include "Messenger.h"
#include "PluginRegistrars.h"
#include "velmora_engine.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

// The engine's internal objects behind the opaque handles of the C interface.

// The view: a plain widget the application fills. A paint of the view is a frame.
class EngineView : public QWidget {
public:
    explicit EngineView(VelmoraEngineState* engine);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelmoraEngineState* m_engine;
};

struct VelmoraViewState {
    QPointer<EngineView> widget;
};

struct VelmoraEngineState {
    VelmoraEngineState();
    void frameDrawn();

    VelmoraMessengerState messenger;
    // Work posted to the event loop runs in this object's name, so it is dropped with the engine
    // (declared after the messenger: it goes first).
    QObject context;
    VelmoraViewState view;
    PluginRegistrars registrars {&messenger, &view};
    VelmoraFrameCallback frameCallback = nullptr;
    void* frameUserData = nullptr;
    void* appLibrary = nullptr;
    std::vector<std::string> arguments;
};

struct VelmoraViewControllerState {
    std::unique_ptr<VelmoraEngineState> engine;
};
