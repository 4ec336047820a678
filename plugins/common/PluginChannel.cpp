/*
 * Connects a plug-in's handler to the engine and reads text out of the arguments that handler
 * receives. The channel lives on the heap until the registrar is destroyed.
 */
#include "PluginChannel.h"

using velmora::engine::EncodableMap;
using velmora::engine::EncodableValue;
using velmora::engine::MethodChannel;

void openPluginChannel(VelmoraPluginRegistrarRef registrar, const char* name, MethodChannel::Handler handler)
{
    if (!registrar)
        return;
    auto* channel = new MethodChannel(velmora_plugin_registrar_get_messenger(registrar), name);
    channel->setMethodCallHandler(std::move(handler));
    // The registrar's destruction handler becomes the channel's owner; the lambda captures
    // nothing, so the channel travels as its data pointer.
    velmora_plugin_registrar_set_destruction_handler(
        registrar, [](void* data) { delete static_cast<MethodChannel*>(data); }, channel);
}

const std::string* textArgument(const EncodableValue& argument, const char* key)
{
    const auto* map = argument.get<EncodableMap>();
    if (!map)
        return nullptr;
    for (const auto& [k, v] : *map) {
        // A matching key ends the search even when its value is not text, which gives null. The
        // pointer is borrowed from the argument, so copy the text to keep it longer.
        if (const auto* name = k.get<std::string>(); name && *name == key)
            return v.get<std::string>();
    }
    return nullptr;
}
