/* Native plug-in: secure storage. One registration function taking the engine's registrar. */
#ifndef VELMORA_SECURE_STORAGE_H
#define VELMORA_SECURE_STORAGE_H

#include "velmora_engine.h"

#if defined(_WIN32)
#ifdef VELMORA_PLUGIN_BUILDING
/* Chosen while the library that defines the function is being built. */
#define VELMORA_SECURE_STORAGE_EXPORT __declspec(dllexport)
#else
/* For users of the library: the function is resolved from its DLL. */
#define VELMORA_SECURE_STORAGE_EXPORT __declspec(dllimport)
#endif
#else
/* Default visibility keeps the symbol reachable when the library hides its others. */
#define VELMORA_SECURE_STORAGE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The registrar type comes from velmora_engine.h, so including this header is enough to call it. */
VELMORA_SECURE_STORAGE_EXPORT void velmora_secure_storage_register(VelmoraPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif
