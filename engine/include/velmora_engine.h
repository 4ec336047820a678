/* The user-interface engine's embedding interface: plain C, so that a host written in any
 * language and built with any compiler can drive it. On Linux the engine is a thin layer over Qt
 * and a view's native window is its QWidget; on Windows it is an HWND.
 *
 * Threading: every function is called on the host's UI thread, and every callback arrives there. */
#ifndef VELMORA_ENGINE_H
#define VELMORA_ENGINE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#endif

#if defined(_WIN32)
#ifdef VELMORA_ENGINE_BUILDING
#define VELMORA_ENGINE_EXPORT __declspec(dllexport)
#else
#define VELMORA_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define VELMORA_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What the engine runs. Relative paths are taken relative to the folder of the running
 * executable, never the working directory. */
typedef struct {
    const char* assets_path;
    const char* icu_data_path;
    const char* app_library_path;
    /* The application library's entry symbol; NULL or "" selects VELMORA_DEFAULT_ENTRY_POINT. */
    const char* entry_point;
    int entry_argc;
    const char* const* entry_argv; /* UTF-8 */
} VelmoraEngineProject;

#define VELMORA_DEFAULT_ENTRY_POINT "velmora_app_main"

typedef struct VelmoraViewControllerState* VelmoraViewControllerRef;
typedef struct VelmoraEngineState* VelmoraEngineRef;
typedef struct VelmoraViewState* VelmoraViewRef;
typedef struct VelmoraMessengerState* VelmoraMessengerRef;
typedef struct VelmoraPluginRegistrarState* VelmoraPluginRegistrarRef;
typedef struct VelmoraResponseHandle VelmoraResponseHandle;

/* The application library's entry, run once on the UI thread after the view exists. `view` is
 * the view's native window; `messenger` carries the application's channel messages. */
typedef void (*VelmoraAppEntry)(void* view, VelmoraMessengerRef messenger, int argc, const char* const* argv);

/* ---- View controller: owns the engine and the view ---- */

/* Creates the engine and a view of `width` x `height` physical pixels, loads the application
 * library and schedules its entry. Returns NULL when the library or its entry cannot be loaded. */
VELMORA_ENGINE_EXPORT VelmoraViewControllerRef velmora_view_controller_create(int width, int height,
                                                                             const VelmoraEngineProject* project);
/* Destroys the view and the engine. */
VELMORA_ENGINE_EXPORT void velmora_view_controller_destroy(VelmoraViewControllerRef controller);
VELMORA_ENGINE_EXPORT VelmoraEngineRef velmora_view_controller_get_engine(VelmoraViewControllerRef controller);
VELMORA_ENGINE_EXPORT VelmoraViewRef velmora_view_controller_get_view(VelmoraViewControllerRef controller);
/* Asks for a new frame even while the view is not visible. */
VELMORA_ENGINE_EXPORT void velmora_view_controller_force_redraw(VelmoraViewControllerRef controller);

VELMORA_ENGINE_EXPORT void* velmora_view_get_native_window(VelmoraViewRef view);

#ifdef _WIN32
/* Offers a message of the top-level window to the engine. Returns true when the engine handled
 * it; `result` then holds the value the window procedure returns. */
VELMORA_ENGINE_EXPORT bool velmora_view_controller_handle_top_level_window_proc(VelmoraViewControllerRef controller,
                                                                              HWND hwnd, UINT message, WPARAM wparam,
                                                                              LPARAM lparam, LRESULT* result);
VELMORA_ENGINE_EXPORT UINT velmora_desktop_get_dpi_for_monitor(HMONITOR monitor);
/* Re-attaches the engine's own output streams after the host opened a console. */
VELMORA_ENGINE_EXPORT void velmora_desktop_resync_output_streams(void);
#endif

/* ---- Engine ---- */

VELMORA_ENGINE_EXPORT void velmora_engine_reload_system_fonts(VelmoraEngineRef engine);
/* One-shot: `callback` runs once, after the next frame has been drawn. A later call replaces an
 * earlier callback that has not run yet. */
typedef void (*VelmoraFrameCallback)(void* user_data);
VELMORA_ENGINE_EXPORT void velmora_engine_set_next_frame_callback(VelmoraEngineRef engine, VelmoraFrameCallback callback,
                                                                  void* user_data);
VELMORA_ENGINE_EXPORT VelmoraMessengerRef velmora_engine_get_messenger(VelmoraEngineRef engine);
/* The registrar for the plug-in of that registration name; the same name gives the same registrar. */
VELMORA_ENGINE_EXPORT VelmoraPluginRegistrarRef velmora_engine_get_plugin_registrar(VelmoraEngineRef engine,
                                                                                    const char* plugin_name);
VELMORA_ENGINE_EXPORT VelmoraMessengerRef velmora_plugin_registrar_get_messenger(VelmoraPluginRegistrarRef registrar);
VELMORA_ENGINE_EXPORT VelmoraViewRef velmora_plugin_registrar_get_view(VelmoraPluginRegistrarRef registrar);
/* `callback` runs when the engine is destroyed, while its messenger still works, so that the
 * plug-in can release what it registered. */
typedef void (*VelmoraRegistrarDestroyed)(void* user_data);
VELMORA_ENGINE_EXPORT void velmora_plugin_registrar_set_destruction_handler(VelmoraPluginRegistrarRef registrar,
                                                                            VelmoraRegistrarDestroyed callback,
                                                                            void* user_data);

/* ---- Messenger: byte messages on named channels ---- */

typedef struct {
    size_t struct_size;
    const char* channel;
    const uint8_t* message; /* valid only during the callback */
    size_t message_size;
    const VelmoraResponseHandle* response_handle;
} VelmoraMessage;

/* Handles a message; must answer exactly once through velmora_messenger_send_response, now or later. */
typedef void (*VelmoraMessageCallback)(VelmoraMessengerRef messenger, const VelmoraMessage* message, void* user_data);
/* Receives the answer to a sent message; an empty answer means nobody implements the channel. */
typedef void (*VelmoraBinaryReply)(const uint8_t* reply, size_t reply_size, void* user_data);

/* Sends a message to the handler of `channel`. It is delivered later from the event loop, never
 * inside this call; `reply` (may be NULL) runs later too. A channel without handler answers empty. */
VELMORA_ENGINE_EXPORT bool velmora_messenger_send(VelmoraMessengerRef messenger, const char* channel,
                                                  const uint8_t* message, size_t message_size,
                                                  VelmoraBinaryReply reply, void* user_data);
VELMORA_ENGINE_EXPORT void velmora_messenger_send_response(VelmoraMessengerRef messenger,
                                                           const VelmoraResponseHandle* handle, const uint8_t* data,
                                                           size_t data_size);
/* Installs the channel's handler, or removes it when `callback` is NULL. */
VELMORA_ENGINE_EXPORT void velmora_messenger_set_callback(VelmoraMessengerRef messenger, const char* channel,
                                                          VelmoraMessageCallback callback, void* user_data);

#ifdef __cplusplus
}
#endif

#endif
