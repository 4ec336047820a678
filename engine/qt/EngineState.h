#pragma once

#include "velmora_engine.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The engine's internal objects behind the opaque handles of the C interface.

struct VelmoraResponseHandle {
    std::uint64_t id = 0;
};

struct VelmoraMessengerState : QObject {
    struct Handler {
        VelmoraMessageCallback callback = nullptr;
        void* userData = nullptr;
    };
    struct PendingReply {
        VelmoraBinaryReply reply = nullptr;
        void* userData = nullptr;
        std::unique_ptr<VelmoraResponseHandle> handle;
    };

    ~VelmoraMessengerState() override;
    void deliver(std::uint64_t id, const std::string& channel, const std::vector<std::uint8_t>& bytes);
    void respond(const VelmoraResponseHandle* handle, std::vector<std::uint8_t> bytes);

    std::map<std::string, Handler> handlers;
    std::map<std::uint64_t, PendingReply> pending;
    std::uint64_t nextId = 1;
};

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

struct VelmoraPluginRegistrarState {
    VelmoraEngineState* engine = nullptr;
    std::string name;
    VelmoraRegistrarDestroyed destroyed = nullptr;
    void* destroyedUserData = nullptr;
};

struct VelmoraEngineState {
    void frameDrawn();

    VelmoraMessengerState messenger;
    VelmoraViewState view;
    std::map<std::string, std::unique_ptr<VelmoraPluginRegistrarState>> registrars;
    VelmoraFrameCallback frameCallback = nullptr;
    void* frameUserData = nullptr;
    void* appLibrary = nullptr;
    std::vector<std::string> arguments;
};

struct VelmoraViewControllerState {
    std::unique_ptr<VelmoraEngineState> engine;
};
