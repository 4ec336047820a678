/*
 * Hands out one registrar per plug-in name, made on first request, and exposes its messenger, view
 * and destruction handler through the C functions below. The pointers last as long as the
 * PluginRegistrars object that owns them; engineDestroyed runs the handlers but frees nothing.
 */
#include "PluginRegistrars.h"

VelmoraPluginRegistrarRef PluginRegistrars::get(const char* name)
{
    // A new name gets an empty slot here, filled just below.
    auto& slot = m_registrars[name];
    if (!slot)
        slot.reset(new VelmoraPluginRegistrarState {m_messenger, m_view, name});
    return slot.get();
}

void PluginRegistrars::engineDestroyed()
{
    for (auto& [name, registrar] : m_registrars) {
        if (registrar->destroyed)
            registrar->destroyed(registrar->destroyedUserData);
    }
}

extern "C" {

VelmoraPluginRegistrarRef velmora_engine_get_plugin_registrar(VelmoraEngineRef engine, const char* pluginName)
{
    PluginRegistrars* registrars = engine && pluginName ? pluginRegistrarsOf(engine) : nullptr;
    return registrars ? registrars->get(pluginName) : nullptr;
}

VelmoraMessengerRef velmora_plugin_registrar_get_messenger(VelmoraPluginRegistrarRef registrar)
{
    return registrar ? registrar->messenger : nullptr;
}

VelmoraViewRef velmora_plugin_registrar_get_view(VelmoraPluginRegistrarRef registrar)
{
    return registrar ? registrar->view : nullptr;
}

void velmora_plugin_registrar_set_destruction_handler(VelmoraPluginRegistrarRef registrar,
                                                      VelmoraRegistrarDestroyed callback, void* userData)
{
    if (!registrar)
        return;
    // A later call replaces the earlier handler, and a null callback leaves none to run.
    registrar->destroyed = callback;
    registrar->destroyedUserData = userData;
}

}  // extern "C"
