// Checks of the Windows host, run under Wine against the Win32 test engine: creation size,
// layout sizes and replies over the real channel, the named mutex, a second start that brings
// the first window forward and exits 0, and a normal quit with 0. Prints one line per check and
// exits with the number of failed checks.
#include "SingleInstanceName.h"
#include "StandardMethodCodec.h"
#include "WindowMetrics.h"
#include "WineCheck.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace velmora::engine;

namespace {

// Cuts the module path just behind its last backslash and keeps the backslash, so a file name can
// be appended directly: C:\t\checks.exe gives C:\t\. A path without a backslash gives an empty
// string, because npos + 1 is 0.
std::wstring folderOfThisProgram()
{
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer, n);
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// Runs this thread's message loop for the whole span, even when nothing arrives, and sleeps 10 ms
// between rounds to leave the processor free.
void pump(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (GetTickCount() < end) {
        MSG message;
        // PeekMessageW also delivers messages sent from other threads and processes. That is how a
        // WM_COPYDATA reply reaches ReplyProcedure, although it never appears in message.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// Tests the condition before the clock, so one that already holds returns at once, and the last
// pump is still followed by a test. The limit is coarse: it can be overrun by about one 20 ms
// pump.
template <class Predicate>
bool waitFor(Predicate done, DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (!done()) {
        if (GetTickCount() > end)
            return false;
        pump(20);
    }
    return true;
}

// If the start fails, the structure stays zeroed, so callers see a null hProcess. The child gets a
// copy of this process's environment as it is at this moment, which is why main sets a variable
// before the call and clears it right after.
PROCESS_INFORMATION start(const std::wstring& program, const std::wstring& workingDirectory)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    // CreateProcessW may write to the command line, so it needs a buffer of its own. The quotes
    // keep a path with blanks together as one argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, workingDirectory.c_str(),
                   &startup, &process);
    return process;
}

// Empty means either that the process never started or that it still runs at the limit. Compared
// with DWORD(0), an empty result is unequal, so a hang fails the check; with a limit of 0 ms the
// call is a plain "is it still running" test.
std::optional<DWORD> exitCodeWithin(const PROCESS_INFORMATION& process, DWORD milliseconds)
{
    if (!process.hProcess || WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

// Finds a top-level window of any class by its title and gives null while there is none. Two hosts
// open at once could not be told apart, so each part of main closes its host before the next part
// starts one.
HWND mainWindow()
{
    return FindWindowW(nullptr, L"Quilmar Velmora");
}

SIZE clientSize(HWND window)
{
    RECT r {};
    GetClientRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// Receives the test engine's replies.
std::optional<ByteList> g_reply;
// The bytes are copied because the sender's data is valid only while the message is handled. An
// empty payload still gives g_reply a value, an empty list, so "answered with nothing" differs
// from "no answer yet".
LRESULT CALLBACK ReplyProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
        g_reply = ByteList(bytes, bytes + data->cbData);
        return TRUE;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// One round trip: the message goes to the engine's view with replyWindow as the address for the
// answer, and the answer is decoded once it is in g_reply. No answer within 5 s gives an empty
// result.
std::optional<MethodReply> call(HWND view, HWND replyWindow, const ByteList& message)
{
    // Cleared before the send, because the answer may come in while SendMessageW is still waiting;
    // clearing afterwards would lose it.
    g_reply.reset();
    COPYDATASTRUCT data {1, DWORD(message.size()), const_cast<std::uint8_t*>(message.data())};
    SendMessageW(view, WM_COPYDATA, reinterpret_cast<WPARAM>(replyWindow), reinterpret_cast<LPARAM>(&data));
    if (!waitFor([] { return g_reply.has_value(); }, 5000))
        return std::nullopt;
    return StandardMethodCodec::decodeReply(g_reply->data(), g_reply->size());
}

// The code, the text and the null details must all match. A missing reply counts as no match.
bool isInvalidLayout(const std::optional<MethodReply>& reply)
{
    return reply && reply->kind == MethodReply::Kind::Error && reply->errorCode == "invalid_layout"
        && reply->errorMessage == EncodableValue("Unsupported window layout") && reply->errorDetails.isNull();
}

// Feeds the window's real outer size into WindowMetrics and compares the position only, so the
// check holds for any monitor and frame width. The work area comes as edges and is passed on as
// left, top, width and height.
bool centredInWorkArea(HWND window)
{
    RECT outer {};
    GetWindowRect(window, &outer);
    MONITORINFO info {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    const WindowMetrics::Rect expected = WindowMetrics::centreInWorkArea(
        {outer.right - outer.left, outer.bottom - outer.top},
        {info.rcWork.left, info.rcWork.top, info.rcWork.right - info.rcWork.left, info.rcWork.bottom - info.rcWork.top});
    return outer.left == expected.left && outer.top == expected.top;
}

}  // namespace

// The version block, icon 101 and manifest that the application and the system read.
void checkResources(const std::wstring& host)
{
    DWORD ignored = 0;
    // A file without a version block gives size 0 and an empty vector. read is then false and
    // keeps every later query from running on an empty block.
    std::vector<std::uint8_t> block(GetFileVersionInfoSizeW(host.c_str(), &ignored));
    const bool read = !block.empty() && GetFileVersionInfoW(host.c_str(), 0, DWORD(block.size()), block.data());
    // Looks a name up in the 040904e4 string table, for example
    // \StringFileInfo\040904e4\CompanyName. A name missing there gives an empty string, which
    // fails the comparison.
    auto text = [&block](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT length = 0;
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
        if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
            return std::wstring();
        return std::wstring(value);
    };
    check(read && text(L"CompanyName") == L"com.quilmar", "version block: CompanyName com.quilmar");
    check(read && text(L"ProductName") == L"quilmar_zorv" && text(L"OriginalFilename") == L"quilmar_zorv.exe",
          "version block: product and file names");
    check(read && text(L"ProductVersion") == L"1.0.48+29834684" && text(L"FileVersion") == L"1.0.48+29834684",
          "version block: 1.0.48+29834684");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // MAKELONG takes the low half first, so the two values read 1.0 and 48.15804. Each part has
    // only 16 bits: the build number 29834684 less 455 x 65536 leaves 15804.
    check(read && VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed
              && fixed->dwFileVersionMS == MAKELONG(0, 1) && fixed->dwFileVersionLS == MAKELONG(15804, 48),
          "fixed version 1.0.48.15804");
    // Mapped as data, so the host's resources can be read without running any of its code.
    HMODULE image = LoadLibraryExW(host.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    check(image && FindResourceW(image, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)), "icon group 101");
    check(image && FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)), "application manifest");
    if (image)
        FreeLibrary(image);
}

int main()
{
    const std::wstring folder = folderOfThisProgram();
    const std::wstring host = folder + L"quilmar_zorv.exe";
    // Started from another folder: the engine must find data\app.so beside the program.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);

    WNDCLASSW replyClass {};
    replyClass.lpfnWndProc = ReplyProcedure;
    replyClass.hInstance = GetModuleHandleW(nullptr);
    replyClass.lpszClassName = L"WineHostChecksReply";
    RegisterClassW(&replyClass);
    // A message-only window: it is never shown and a search of top-level windows does not find it,
    // yet it can be addressed by handle for the replies.
    HWND replyWindow = CreateWindowExW(0, replyClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);

    checkResources(host);

    // 1. Creation size, with an application that asks for no layout.
    SetEnvironmentVariableW(L"VELMORA_TEST_APP_QUIET", L"1");
    PROCESS_INFORMATION quiet = start(host, temp);
    SetEnvironmentVariableW(L"VELMORA_TEST_APP_QUIET", nullptr);
    check(quiet.hProcess != nullptr, "the host starts");
    check(waitFor([] { return mainWindow() && IsWindowVisible(mainWindow()); }, 20000),
          "the window is shown on the engine's first frame");
    {
        RECT r {};
        GetWindowRect(mainWindow(), &r);
        // This is the outer rectangle, frame included; the layout checks further down measure the
        // client area instead.
        check(r.left == 10 && r.top == 10 && r.right - r.left == 1280 && r.bottom - r.top == 720,
              "created at (10, 10) with 1280 x 720 at 96 dpi");
    }
    PostMessageW(mainWindow(), WM_CLOSE, 0, 0);
    check(exitCodeWithin(quiet, 10000) == DWORD(0), "closing the window ends the host with 0");

    // 2. The application's first layout request and further calls over the channel.
    PROCESS_INFORMATION first = start(host, temp);
    check(waitFor([] { return mainWindow() && IsWindowVisible(mainWindow()); }, 20000), "second run shows its window");
    HWND window = mainWindow();
    // The application sends this request by itself after its start, so the size has to be waited
    // for. After call() below no wait is needed, since the new size must be in place when the
    // reply arrives.
    check(waitFor([window] { return clientSize(window).cx == 1000 && clientSize(window).cy == 620; }, 5000),
          "\"authentication\" gives a 1000 x 620 client area");
    check(centredInWorkArea(window), "the window is centred in the work area");
    HWND view = FindWindowExW(window, nullptr, L"VelmoraTestEngineView", nullptr);
    check(view != nullptr, "the engine's view is the window's child");

    auto reply = call(view, replyWindow, StandardMethodCodec::encodeMethodCall({"setLayout", "portrait"}));
    check(reply && reply->kind == MethodReply::Kind::Success && reply->result.isNull(), "\"portrait\" answers success");
    check(clientSize(window).cx == 430 && clientSize(window).cy == 800, "\"portrait\" gives a 430 x 800 client area");
    check(centredInWorkArea(window), "the portrait window is centred");
    RECT view_rect {};
    GetClientRect(view, &view_rect);
    check(view_rect.right == 430 && view_rect.bottom == 800, "the view covers the client area");

    RECT before {};
    GetWindowRect(window, &before);
    // Wrong case, empty text, a number and null: each must be answered with the error, not with
    // "not implemented", because the method itself is known.
    for (const EncodableValue& bad : {EncodableValue("Portrait"), EncodableValue(""), EncodableValue(1), EncodableValue()})
        check(isInvalidLayout(call(view, replyWindow, StandardMethodCodec::encodeMethodCall({"setLayout", bad}))),
              "a bad argument answers invalid_layout");
    RECT after {};
    GetWindowRect(window, &after);
    check(EqualRect(&before, &after), "a refused call leaves the window alone");
    // The channel speaks "setLayout" only: a close asked for over it is no method of its own.
    for (const char* method : {"setSize", "close", "mayClose"}) {
        reply = call(view, replyWindow, StandardMethodCodec::encodeMethodCall({method, EncodableValue()}));
        check(reply && reply->kind == MethodReply::Kind::NotImplemented,
              (std::string("\"") + method + "\" answers not implemented").c_str());
    }
    reply = call(view, replyWindow, StandardMethodCodec::encodeMethodCall({"setLayout", "portrait"}));
    check(reply && reply->kind == MethodReply::Kind::Success && IsWindowVisible(window)
              && exitCodeWithin(first, 0) == std::nullopt,
          "after unknown methods the window and the host still serve the channel");
    reply = call(view, replyWindow, ByteList {0xDE, 0xAD});
    check(reply && reply->kind == MethodReply::Kind::NotImplemented, "bytes that are no method call answer not implemented");

    // 3. The named mutex of this path, and a second start.
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    std::u16string hostPath(reinterpret_cast<const char16_t*>(path.data()), length);
    // The mutex is named from the host's path, not from this program's. Both lie in the same
    // folder, so only the file name is exchanged.
    hostPath = hostPath.substr(0, hostPath.find_last_of(u'\\') + 1) + u"quilmar_zorv.exe";
    const std::string name = SingleInstanceName::mutexName(
        SingleInstanceName::fnv1a64(SingleInstanceName::lowerCaseModulePath(hostPath)));
    // OpenMutexW never creates a mutex, so a handle proves that another process holds one of that
    // name. It is closed again at once, or this process would keep the mutex alive after the host
    // has ended.
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, std::wstring(name.begin(), name.end()).c_str());
    check(mutex != nullptr, "the first instance holds the mutex named from its path");
    if (mutex)
        CloseHandle(mutex);

    // Minimised first, so that the second start has a visible effect to check.
    ShowWindow(window, SW_MINIMIZE);
    check(waitFor([window] { return IsIconic(window) != FALSE; }, 5000), "the first window is minimised");
    PROCESS_INFORMATION second = start(host, temp);
    check(exitCodeWithin(second, 15000) == DWORD(0), "a second start exits with 0");
    check(waitFor([window] { return !IsIconic(window) && IsWindowVisible(window); }, 5000),
          "a second start restores the first window");
    check(exitCodeWithin(first, 0) == std::nullopt, "the first instance keeps running");

    PostMessageW(window, WM_CLOSE, 0, 0);
    check(exitCodeWithin(first, 10000) == DWORD(0), "the first instance ends with 0 when closed");

    // 4. A close closes at once: the host asks the application nothing first, not even one that
    // would refuse.
    SetEnvironmentVariableW(L"VELMORA_TEST_APP_REFUSES_CLOSE", L"1");
    PROCESS_INFORMATION refusing = start(host, temp);
    SetEnvironmentVariableW(L"VELMORA_TEST_APP_REFUSES_CLOSE", nullptr);
    check(waitFor([] { return mainWindow() && IsWindowVisible(mainWindow()); }, 20000), "the refusing application's window is shown");
    // Only one close is posted. A host that asked the application and heeded its refusal would
    // still run after 10 s, and the empty exit code would fail the check.
    PostMessageW(mainWindow(), WM_CLOSE, 0, 0);
    check(exitCodeWithin(refusing, 10000) == DWORD(0), "one close ends the host with 0");

    return checksDone();
}
