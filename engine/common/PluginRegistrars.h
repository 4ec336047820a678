#pragma once

#include "velmora_engine.h"

#include <map>
#include <memory>
#include <string>

// A plug-in's handle on its engine: the engine's messenger and view, and the handler the plug-in
// wants called when the engine goes away.
struct VelmoraPluginRegistrarState {
    VelmoraMessengerRef messenger = nullptr;
    VelmoraViewRef view = nullptr;
    std::string name;
    VelmoraRegistrarDestroyed destroyed = nullptr;
    void* destroyedUserData = nullptr;
};

// The registrars of one engine, shared by every engine: one per plug-in name, asked for as often
// as the host likes.
class PluginRegistrars {
public:
    PluginRegistrars(VelmoraMessengerRef messenger, VelmoraViewRef view) : m_messenger(messenger), m_view(view) {}

    VelmoraPluginRegistrarRef get(const char* name);
    // Runs every plug-in's destruction handler; called by the engine before it goes.
    void engineDestroyed();

private:
    VelmoraMessengerRef m_messenger;
    VelmoraViewRef m_view;
    std::map<std::string, std::unique_ptr<VelmoraPluginRegistrarState>> m_registrars;
};

// Each engine says where its registrars are; the registration functions of the C interface are
// then the ones in PluginRegistrars.cpp.
PluginRegistrars* pluginRegistrarsOf(VelmoraEngineRef engine);
