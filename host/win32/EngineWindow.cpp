/*
 * Ties the engine's lifetime to the native window. OnWindowCreated starts the engine, registers
 * the plug-ins, opens the layout channel and embeds the view; the window stays hidden until the
 * next-frame callback shows it. While the controller exists, messages pass through the engine
 * before the base class sees them. On the way down the channel goes first, then the controller,
 * since the channel uses the engine's messenger.
 */
#include "EngineWindow.h"

#include "Win32LayoutWindow.h"
#include "WindowLayoutHandler.h"

#include "velmora_file_dialogs.h"
#include "velmora_permissions.h"
#include "velmora_secure_storage.h"
#include "velmora_url_launcher.h"

#include <vector>

void RegisterPlatformPlugins(VelmoraEngineRef engine)
{
    velmora_file_dialogs_register(velmora_engine_get_plugin_registrar(engine, "VelmoraFileDialogs"));
    velmora_secure_storage_register(velmora_engine_get_plugin_registrar(engine, "VelmoraSecureStorage"));
    velmora_permissions_register(velmora_engine_get_plugin_registrar(engine, "VelmoraPermissions"));
    velmora_url_launcher_register(velmora_engine_get_plugin_registrar(engine, "VelmoraUrlLauncher"));
}

EngineWindow::EngineWindow(const EngineProject& project) : m_project(project) {}

// Repeats the teardown of OnWindowDestroyed because the base destructor can no longer reach this
// class's override. After a normal close both members are already null and nothing happens.
EngineWindow::~EngineWindow()
{
    m_layoutChannel.reset();
    if (m_viewController) {
        velmora_view_controller_destroy(m_viewController);
        m_viewController = nullptr;
    }
}

bool EngineWindow::OnWindowCreated()
{
    if (!Win32Window::OnWindowCreated())
        return false;
    const RECT frame = ClientArea();

    std::vector<const char*> argv;
    // argv is filled here and lives to the end of the function, so it outlasts the create call
    // that receives the project.
    const VelmoraEngineProject project = m_project.toEngineProject(argv);
    if (m_viewController)
        velmora_view_controller_destroy(m_viewController);
    m_viewController = velmora_view_controller_create(frame.right - frame.left, frame.bottom - frame.top, &project);
    VelmoraEngineRef engine = velmora_view_controller_get_engine(m_viewController);
    VelmoraViewRef view = velmora_view_controller_get_view(m_viewController);
    // False makes CreateNativeWindow fail as well; the controller stays in its member and is
    // released by the teardown.
    if (!engine || !view)
        return false;
    RegisterPlatformPlugins(engine);

    m_layoutChannel = std::make_unique<velmora::engine::MethodChannel>(velmora_engine_get_messenger(engine),
                                                                      kWindowChannelName);
    m_layoutChannel->setMethodCallHandler(
        [this](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
            // Built for each call, so it carries the handle the window has at that moment.
            Win32LayoutWindow window(NativeHandle());
            WindowLayoutHandler(window, call, *result);
        });

    EmbedChildWindow(static_cast<HWND>(velmora_view_get_native_window(view)));
    // The callback keeps a bare pointer to this object. It is set before the redraw is requested,
    // so the frame that follows can show the window.
    velmora_engine_set_next_frame_callback(
        engine, [](void* self) { static_cast<EngineWindow*>(self)->ShowNativeWindow(); }, this);
    velmora_view_controller_force_redraw(m_viewController);
    return true;
}

void EngineWindow::OnWindowDestroyed()
{
    // No layout call may reach a window whose engine is going away.
    m_layoutChannel.reset();
    if (m_viewController) {
        velmora_view_controller_destroy(m_viewController);
        m_viewController = nullptr;
    }
    Win32Window::OnWindowDestroyed();
}

LRESULT EngineWindow::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (m_viewController) {
        LRESULT result = 0;
        // A non-zero return means the engine has dealt with the message: its result is returned
        // and the base class never sees it.
        if (velmora_view_controller_handle_top_level_window_proc(m_viewController, window, message, wparam, lparam,
                                                                 &result))
            return result;
    }
    if (message == WM_FONTCHANGE && m_viewController)
        velmora_engine_reload_system_fonts(velmora_view_controller_get_engine(m_viewController));
    return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
}
