/* Native plug-in: URL launching. One registration function taking the engine's registrar. */
#ifndef VELMORA_URL_LAUNCHER_H
#define VELMORA_URL_LAUNCHER_H

#include "velmora_engine.h"

#if defined(_WIN32)
#ifdef VELMORA_PLUGIN_BUILDING
/* Needs VELMORA_PLUGIN_BUILDING defined before this header is first included. */
#define VELMORA_URL_LAUNCHER_EXPORT __declspec(dllexport)
#else
/* Without that macro, the function counts as coming from another DLL. */
#define VELMORA_URL_LAUNCHER_EXPORT __declspec(dllimport)
#endif
#else
/* Outside Windows, building and using the library share one definition. */
#define VELMORA_URL_LAUNCHER_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The macro must precede the return type, where both compilers' attribute forms are accepted. */
VELMORA_URL_LAUNCHER_EXPORT void velmora_url_launcher_register(VelmoraPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif
