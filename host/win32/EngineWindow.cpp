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

EngineWindow::~EngineWindow()
{
    m_alive.reset();
    m_layoutChannel.reset();
    m_closeChannel.reset();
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
    const VelmoraEngineProject project = m_project.toEngineProject(argv);
    if (m_viewController)
        velmora_view_controller_destroy(m_viewController);
    m_viewController = velmora_view_controller_create(frame.right - frame.left, frame.bottom - frame.top, &project);
    VelmoraEngineRef engine = velmora_view_controller_get_engine(m_viewController);
    VelmoraViewRef view = velmora_view_controller_get_view(m_viewController);
    if (!engine || !view)
        return false;
    RegisterPlatformPlugins(engine);

    m_layoutChannel = std::make_unique<velmora::engine::MethodChannel>(velmora_engine_get_messenger(engine),
                                                                      kWindowChannelName);
    m_layoutChannel->setMethodCallHandler(
        [this](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
            if (call.method == kCloseMethod) {
                result->success();
                CloseAgreed();
                return;
            }
            Win32LayoutWindow window(NativeHandle());
            WindowLayoutHandler(window, call, *result);
        });

    m_closeChannel = std::make_unique<velmora::engine::MethodChannel>(velmora_engine_get_messenger(engine),
                                                                     kWindowCloseChannelName);
    m_alive = std::make_shared<int>(0);

    EmbedChildWindow(static_cast<HWND>(velmora_view_get_native_window(view)));
    velmora_engine_set_next_frame_callback(
        engine, [](void* self) { static_cast<EngineWindow*>(self)->ShowNativeWindow(); }, this);
    velmora_view_controller_force_redraw(m_viewController);
    return true;
}

void EngineWindow::OnWindowDestroyed()
{
    // No layout call may reach a window whose engine is going away.
    m_alive.reset();
    m_layoutChannel.reset();
    m_closeChannel.reset();
    if (m_viewController) {
        velmora_view_controller_destroy(m_viewController);
        m_viewController = nullptr;
    }
    Win32Window::OnWindowDestroyed();
}

void EngineWindow::CloseAgreed()
{
    m_closeAgreed = true;
    // Posted: the answer may come inside the channel's own call, which closing would destroy.
    if (HWND window = NativeHandle())
        PostMessageW(window, WM_CLOSE, 0, 0);
}

LRESULT EngineWindow::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_CLOSE && !m_closeAgreed && m_closeChannel) {
        // The application may hold typed work: it answers, and shows its leave question when it
        // keeps the window. The window stays until the answer.
        if (m_closeAsked)
            return 0;
        std::weak_ptr<int> alive = m_alive;
        const bool sent = m_closeChannel->invokeMethod(kMayCloseMethod, velmora::engine::EncodableValue(),
                                                       [this, alive](const velmora::engine::MethodReply& reply) {
            if (alive.expired() || !m_closeAsked)
                return;
            m_closeAsked = false;
            if (HWND window = NativeHandle())
                KillTimer(window, kMayCloseTimer);
            const bool* allowed = reply.kind == velmora::engine::MethodReply::Kind::Success ? reply.result.get<bool>() : nullptr;
            // Only an explicit "no" keeps the window: an application that does not answer never
            // traps the user.
            if (!allowed || *allowed)
                CloseAgreed();
        });
        if (sent) {
            m_closeAsked = true;
            SetTimer(window, kMayCloseTimer, kMayCloseAnswerLimitMs, nullptr);
            return 0;
        }
        m_closeAgreed = true;
    }
    if (message == WM_TIMER && wparam == kMayCloseTimer) {
        KillTimer(window, kMayCloseTimer);
        if (m_closeAsked) {
            m_closeAsked = false;
            CloseAgreed();
        }
        return 0;
    }
    if (m_viewController) {
        LRESULT result = 0;
        if (velmora_view_controller_handle_top_level_window_proc(m_viewController, window, message, wparam, lparam,
                                                                 &result))
            return result;
    }
    if (message == WM_FONTCHANGE && m_viewController)
        velmora_engine_reload_system_fonts(velmora_view_controller_get_engine(m_viewController));
    return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
}
