#pragma once

#include "MethodChannel.h"

// Opens a method channel for a plug-in and closes it when the engine goes away.
void openPluginChannel(VelmoraPluginRegistrarRef registrar, const char* name,
                       velmora::engine::MethodChannel::Handler handler);

// The text under `key` of a map argument, or none.
const std::string* textArgument(const velmora::engine::EncodableValue& argument, const char* key);
