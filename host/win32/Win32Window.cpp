/*
 * Wraps a native window in an object that subclasses extend through OnWindowCreated,
 * OnWindowDestroyed and HandleWindowMessage. CreateNativeWindow passes the object to the system,
 * WindowProcedure stores it in the window's user data at WM_NCCREATE, and later messages are
 * routed to it from there. Destruction can start from the object or from the system, and both ways
 * meet in DestroyNativeWindow. The window class is shared and lasts until the last object is gone.
 */
#include "Win32Window.h"

#include "Resource.h"
#include "TitleBarTheme.h"

#include "velmora_engine.h"

#include <dwmapi.h>

namespace {

constexpr const wchar_t kWindowClassName[] = L"ENGINE_HOST_WIN32_WINDOW";
// The desktop-composition attribute of the dark title bar.
constexpr DWORD kImmersiveDarkMode = 20;

// Counts Win32Window objects, not native windows: an object whose window has closed still keeps
// the class registered.
int g_liveWindows = 0;

// Whether the window class is registered; registered on first use, unregistered with the last
// window object.
bool& WindowClassRegistration()
{
    static bool registered = false;
    return registered;
}

void RegisterWindowClass(WNDPROC procedure)
{
    if (WindowClassRegistration())
        return;
    WNDCLASSW windowClass {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kWindowClassName;
    RegisterClassW(&windowClass);
    WindowClassRegistration() = true;
}

// Looks the function up at run time, since older Windows versions lack it; there the call is
// simply skipped.
void EnableNonClientScaling(HWND window)
{
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using Function = BOOL(WINAPI*)(HWND);
    auto enable = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    FreeLibrary(user32);
}

}  // namespace

void ApplyTitleBarTheme(HWND window)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A failed read is passed on as no value, so it is not mistaken for the 0 that value starts
    // with.
    const auto dark = TitleBarTheme::fromAppsUseLightTheme(status == ERROR_SUCCESS ? std::optional<std::uint32_t>(value)
                                                                                   : std::nullopt);
    if (!dark)
        return;
    const BOOL enabled = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkMode, &enabled, sizeof enabled);
}

Win32Window::Win32Window()
{
    ++g_liveWindows;
}

Win32Window::~Win32Window()
{
    // Must come before DestroyNativeWindow, which unregisters the class only when it finds the
    // count at zero.
    --g_liveWindows;
    // Only the base part is left here, so the base OnWindowDestroyed runs.
    DestroyNativeWindow();
}

bool Win32Window::CreateNativeWindow(const std::wstring& title, const Point& origin, const Size& size)
{
    // Lets the object be used again: a window left from an earlier call goes first.
    DestroyNativeWindow();
    RegisterWindowClass(WindowProcedure);
    const POINT target {LONG(origin.x), LONG(origin.y)};
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // Origin and size are scaled by the DPI of the monitor nearest the unscaled origin: at 144 dpi
    // the scale is 1.5, so a width of 1000 becomes 1500.
    const double scale = velmora_desktop_get_dpi_for_monitor(monitor) / 96.0;
    // The style lacks WS_VISIBLE, so the window starts hidden. The last argument is what
    // WindowProcedure gets back in WM_NCCREATE.
    HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, int(origin.x * scale),
                                  int(origin.y * scale), int(size.width * scale), int(size.height * scale), nullptr,
                                  nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    ApplyTitleBarTheme(window);
    return OnWindowCreated();
}

bool Win32Window::ShowNativeWindow()
{
    return ShowWindow(m_window, SW_SHOWNORMAL);
}

// DestroyWindow sends WM_DESTROY before it returns, and the handler calls this method again with
// m_window already null. OnWindowDestroyed therefore runs more than once, also when no window
// exists, and overrides must tolerate that.
void Win32Window::DestroyNativeWindow()
{
    OnWindowDestroyed();
    if (m_window) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    // Comes after DestroyWindow, because a class cannot be unregistered while a window of it
    // exists.
    if (g_liveWindows == 0) {
        UnregisterClassW(kWindowClassName, nullptr);
        WindowClassRegistration() = false;
    }
}

void Win32Window::EmbedChildWindow(HWND content)
{
    // Remembered so that WM_SIZE can keep the child over the client area and WM_ACTIVATE can hand
    // it the focus.
    m_childContent = content;
    SetParent(content, m_window);
    const RECT frame = ClientArea();
    MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    SetFocus(content);
}

RECT Win32Window::ClientArea() const
{
    RECT frame {};
    GetClientRect(m_window, &frame);
    return frame;
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientScaling(window);
        // Set while CreateWindowExW is still running, so handlers of the messages that follow
        // during creation already have the handle.
        self->m_window = window;
    } else if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return self->HandleWindowMessage(window, message, wparam, lparam);
    }
    // Reached by messages that come before the user data is set, and by WM_NCCREATE itself, whose
    // default handling must succeed for creation to go on.
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // The system is already destroying the window; clearing the handle first keeps
        // DestroyNativeWindow from calling DestroyWindow again.
        m_window = nullptr;
        DestroyNativeWindow();
        if (m_quitOnDestroy)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // Windows suggests a rectangle fitted to the new DPI. The resulting WM_SIZE then resizes
        // the child.
        const auto* suggested = reinterpret_cast<RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE: {
        if (m_childContent) {
            const RECT frame = ClientArea();
            MoveWindow(m_childContent, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
        }
        return 0;
    }
    case WM_ACTIVATE:
        if (m_childContent)
            SetFocus(m_childContent);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(window);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
