#pragma once

#include <windows.h>

#include <string>

// A DPI-aware top-level window: class registration, creation scaled by the monitor's DPI, the
// window procedure, the child content that always covers the client area, and the light or dark
// title bar of the user's app theme.
class Win32Window {
public:
    struct Point {
        unsigned x;
        unsigned y;
    };
    struct Size {
        unsigned width;
        unsigned height;
    };

    Win32Window();
    virtual ~Win32Window();

    // Creates the window hidden at `origin` and `size` (logical units at 96 dpi); true when it
    // exists and OnWindowCreated succeeded.
    bool CreateNativeWindow(const std::wstring& title, const Point& origin, const Size& size);
    // Shows the window normally; true when it was visible before.
    bool ShowNativeWindow();
    void DestroyNativeWindow();
    void EmbedChildWindow(HWND content);
    HWND NativeHandle() const { return m_window; }
    RECT ClientArea() const;
    void QuitOnDestroy(bool quit) { m_quitOnDestroy = quit; }

protected:
    virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool OnWindowCreated() { return true; }
    virtual void OnWindowDestroyed() {}

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    bool m_quitOnDestroy = false;
    HWND m_window = nullptr;
    HWND m_childContent = nullptr;
};

// Sets the dark title bar on or off from the per-user app theme; leaves it alone when the theme
// value cannot be read.
void ApplyTitleBarTheme(HWND window);
