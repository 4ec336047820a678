/* Native plug-in: permissions. One registration function taking the engine's registrar. */
#ifndef VELMORA_PERMISSIONS_H
#define VELMORA_PERMISSIONS_H

#include "velmora_engine.h"

#if defined(_WIN32)
#ifdef VELMORA_PLUGIN_BUILDING
/* VELMORA_PLUGIN_BUILDING belongs only to the build of the plug-in library itself. */
#define VELMORA_PERMISSIONS_EXPORT __declspec(dllexport)
#else
/* Programs that link against the library take this branch. */
#define VELMORA_PERMISSIONS_EXPORT __declspec(dllimport)
#endif
#else
/* Keeps the function exported under -fvisibility=hidden. */
#define VELMORA_PERMISSIONS_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* C linkage keeps the name unmangled, so the definition needs it too. */
VELMORA_PERMISSIONS_EXPORT void velmora_permissions_register(VelmoraPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif
