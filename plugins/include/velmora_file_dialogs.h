/* Native plug-in: file selection dialogs. One registration function taking the engine's registrar. */
#ifndef VELMORA_FILE_DIALOGS_H
#define VELMORA_FILE_DIALOGS_H

#include "velmora_engine.h"

#if defined(_WIN32)
#ifdef VELMORA_PLUGIN_BUILDING
#define VELMORA_FILE_DIALOGS_EXPORT __declspec(dllexport)
#else
#define VELMORA_FILE_DIALOGS_EXPORT __declspec(dllimport)
#endif
#else
#define VELMORA_FILE_DIALOGS_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

VELMORA_FILE_DIALOGS_EXPORT void velmora_file_dialogs_register(VelmoraPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif
