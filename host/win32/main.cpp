// The Windows host: one instance per executable path, the engine started from data\ beside the
// program, and the message loop until the main window closes.
#include "EngineProject.h"
#include "EngineWindow.h"
#include "ProductVersion.h"
#include "SingleInstanceGuard.h"
#include "Utf16Text.h"
#include "WindowMetrics.h"

#include "velmora_engine.h"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <io.h>

namespace {

// Serves both as the main window's title and as the text a second start searches for, so the two
// uses must stay identical.
constexpr wchar_t kTitle[] = L"Quilmar Velmora";

}  // namespace

void AttachDebugConsole()
{
    // Fails when the process already has a console; the streams are then left as they are.
    if (!AllocConsole())
        return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout))
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio(true);
    velmora_desktop_resync_output_streams();
}

std::vector<std::string> CommandLineArgumentsUtf8()
{
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!split)
        return {};
    std::vector<std::u16string> units;
    for (int i = 0; i < count; ++i)
        units.emplace_back(reinterpret_cast<const char16_t*>(split[i]));
    // The strings and the pointer array share one allocation, so this frees everything. The
    // arguments have been copied into units by then.
    LocalFree(split);
    return Utf16Text::argumentsAfterProgramPath(units);
}

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    SingleInstanceGuard guard;
    int exitCode = 0;
    if (!guard.mutex) {
        MessageBoxW(nullptr, L"Quilmar Velmora could not verify single-instance ownership.", kTitle, MB_ICONERROR | MB_OK);
        exitCode = 1;
    } else if (guard.alreadyRunning) {
        // When the first instance has no window yet, nothing is raised and this start still exits
        // with 0. A minimized window needs SW_RESTORE, as SW_SHOW would leave it minimized.
        if (HWND existing = FindWindowW(nullptr, kTitle)) {
            ShowWindow(existing, IsIconic(existing) ? SW_RESTORE : SW_SHOW);
            SetForegroundWindow(existing);
        }
    } else {
        // Uses the console of the parent process if there is one; a new console is opened only
        // under a debugger.
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
            AttachDebugConsole();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

        EngineProject project = EngineProject::fromDataFolder("data", '\\');
        project.entryArguments = CommandLineArgumentsUtf8();
        EngineWindow window(project);
        const auto origin = WindowMetrics::kInitialOrigin;
        const auto size = WindowMetrics::kInitialSize;
        if (!window.CreateNativeWindow(kTitle, {unsigned(origin.x), unsigned(origin.y)},
                                       {unsigned(size.width), unsigned(size.height)})) {
            exitCode = 1;
        } else {
            // Set only after creation has succeeded, so a window destroyed during a failed
            // creation posts no quit message.
            window.QuitOnDestroy(true);
            MSG message;
            // GetMessageW returns 0 for WM_QUIT, which the window posts from WM_DESTROY, and that
            // ends the loop.
            while (GetMessageW(&message, nullptr, 0, 0)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            CoUninitialize();
        }
    }
    // The window object has left its scope by now, so the name is given up only after the window
    // is gone. A second instance closes its own handle here too.
    if (guard.mutex)
        CloseHandle(guard.mutex);
    return exitCode;
}
