// A small Win32 engine for testing the Windows host: it implements the engine's C interface with
// a plain child window as the view, loads the application library and runs its entry, and keeps
// the messenger's rules (delivery and replies from the message loop, exactly one answer, the
// empty answer without handler). It draws nothing but a white view.
//
// Test hook: WM_COPYDATA with dwData 1 sent to the view carries a message for the window-layout
// channel; the reply goes back to the sender's window (wParam) as WM_COPYDATA with dwData 2.
#include "Messenger.h"
#include "PluginRegistrars.h"
#include "velmora_engine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The address of this struct is what callers hold as VelmoraViewRef. It lies inside the engine
// state, so it ends with the controller.
struct VelmoraViewState {
    HWND window = nullptr;
};

// Must stay at one address for its whole life: the messenger's poster, the registrars, the view
// window's user data and queued tasks keep raw pointers to it or its members.
struct VelmoraEngineState {
    VelmoraEngineState();

    HWND tasks = nullptr;  // message-only window that runs posted work
    VelmoraMessengerState messenger;
    VelmoraViewState view;
    PluginRegistrars registrars {&messenger, &view};
    // Called once: the redraw task clears it before running it.
    VelmoraFrameCallback frameCallback = nullptr;
    void* frameUserData = nullptr;
    // Copies of the project's arguments, because the entry runs later from the message loop, when
    // the caller's strings may be gone.
    std::vector<std::string> arguments;
};

struct VelmoraViewControllerState {
    std::unique_ptr<VelmoraEngineState> engine;
};

namespace {

constexpr UINT kRunTask = WM_APP + 1;
constexpr ULONG_PTR kTestMessage = 1;
constexpr ULONG_PTR kTestReply = 2;
constexpr wchar_t kTaskClass[] = L"VelmoraTestEngineTasks";
constexpr wchar_t kViewClass[] = L"VelmoraTestEngineView";

// Queues a task for the thread's message loop. The function is moved to the heap and its pointer
// travels in lParam; TaskProcedure takes ownership. The task window has to exist by then, so
// create makes it before its first post.
void post(VelmoraEngineState* engine, std::function<void()> task)
{
    PostMessageW(engine->tasks, kRunTask, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(task))));
}

LRESULT CALLBACK TaskProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == kRunTask) {
        // Takes ownership before the call, so the function is freed even when the task throws.
        std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(lparam));
        (*task)();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Lives on the heap because the reply may come after the WM_COPYDATA that asked for it has
// returned. The reply callback frees it, which relies on exactly one answer per message.
struct TestReplyTarget {
    HWND view;
    HWND sender;
};

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Null until create stores the engine, so messages sent while the window is being made must
    // not need it.
    auto* engine = reinterpret_cast<VelmoraEngineState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        if (!engine || data->dwData != kTestMessage)
            break;
        auto* target = new TestReplyTarget {window, reinterpret_cast<HWND>(wparam)};
        const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
        velmora_messenger_send(
            &engine->messenger, "quilmar/velmora_window", bytes, data->cbData,
            [](const std::uint8_t* reply, size_t size, void* userData) {
                std::unique_ptr<TestReplyTarget> t(static_cast<TestReplyTarget*>(userData));
                COPYDATASTRUCT answer {kTestReply, DWORD(size), const_cast<std::uint8_t*>(reply)};
                // Sent, not posted: the receiver may read the reply bytes only during the call,
                // and they need not outlive this callback.
                SendMessageW(t->sender, WM_COPYDATA, reinterpret_cast<WPARAM>(t->view), reinterpret_cast<LPARAM>(&answer));
            },
            target);
        // Says only that the message was taken; the reply travels in its own WM_COPYDATA.
        return TRUE;
    }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Class names are registered once per process, as a second RegisterClassW with the same name
// fails. Later controllers reuse the classes.
void registerClasses()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASSW tasks {};
    tasks.lpfnWndProc = TaskProcedure;
    tasks.hInstance = GetModuleHandleW(nullptr);
    tasks.lpszClassName = kTaskClass;
    RegisterClassW(&tasks);
    WNDCLASSW view {};
    view.lpfnWndProc = ViewProcedure;
    view.hInstance = GetModuleHandleW(nullptr);
    view.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    view.lpszClassName = kViewClass;
    RegisterClassW(&view);
    done = true;
}

// Converts UTF-8 to UTF-16 in two calls, the first to measure and the second to fill. The explicit
// size leaves out a terminating zero, so the result's length is exact. Empty text returns early,
// because MultiByteToWideChar treats a length of 0 as an error.
std::wstring widen(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), length);
    return out;
}

// A relative path is taken relative to the executable's folder, never the working directory.
std::wstring resolveAgainstExecutable(const std::string& path)
{
    const std::wstring wide = widen(path);
    // Absolute means a drive path such as C:\app.dll or one starting with two backslashes; all
    // else goes below the executable's folder.
    const bool absolute = (wide.size() > 2 && wide[1] == L':') || (wide.size() > 1 && wide[0] == L'\\' && wide[1] == L'\\');
    if (absolute)
        return wide;
    std::vector<wchar_t> buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    // A length equal to the buffer's size means a truncated path. The empty result makes create
    // return null.
    if (length == 0 || length >= buffer.size())
        return {};
    std::wstring folder(buffer.data(), length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + wide;
}

}  // namespace

PluginRegistrars* pluginRegistrarsOf(VelmoraEngineRef engine)
{
    return &engine->registrars;
}

// The messenger gets a way to post, not the window itself, since the task window is only created
// after this constructor has run.
VelmoraEngineState::VelmoraEngineState() : messenger([this](std::function<void()> task) { post(this, std::move(task)); }) {}

extern "C" {

// Checks the library and its entry before it makes any window, then builds the engine and queues
// the entry. The entry therefore runs from the message loop, after the caller has received the
// controller. The caller owns the result and gives it back to velmora_view_controller_destroy.
VelmoraViewControllerRef velmora_view_controller_create(int width, int height, const VelmoraEngineProject* project)
{
    if (!project || !project->app_library_path)
        return nullptr;
    const std::wstring library = resolveAgainstExecutable(project->app_library_path);
    HMODULE module = library.empty() ? nullptr : LoadLibraryW(library.c_str());
    if (!module)
        return nullptr;
    const char* entryName = (project->entry_point && *project->entry_point) ? project->entry_point
                                                                            : VELMORA_DEFAULT_ENTRY_POINT;
    auto entry = reinterpret_cast<VelmoraAppEntry>(reinterpret_cast<void*>(GetProcAddress(module, entryName)));
    if (!entry)
        return nullptr;

    registerClasses();
    auto controller = std::make_unique<VelmoraViewControllerState>();
    controller->engine = std::make_unique<VelmoraEngineState>();
    VelmoraEngineState* engine = controller->engine.get();
    // A null argument becomes an empty string, so the count and the positions of the others stay
    // as given.
    for (int i = 0; i < project->entry_argc; ++i)
        engine->arguments.emplace_back(project->entry_argv && project->entry_argv[i] ? project->entry_argv[i] : "");
    engine->tasks = CreateWindowExW(0, kTaskClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    // A WS_CHILD window needs a parent at creation. Under the message-only window it does not show
    // on screen until it is given another parent.
    engine->view.window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, engine->tasks,
                                          nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!engine->tasks || !engine->view.window)
        return nullptr;
    // Set before the entry is queued, so the view can already pass on test messages when the
    // application starts.
    SetWindowLongPtrW(engine->view.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engine));
    // The strings live in the engine, but the pointer array ends with this task, so the entry must
    // not keep argv.
    post(engine, [engine, entry] {
        std::vector<const char*> argv;
        for (const auto& a : engine->arguments)
            argv.push_back(a.c_str());
        entry(engine->view.window, &engine->messenger, int(argv.size()), argv.data());
    });
    return controller.release();
}

// The order matters: the registrars hear of the end while the messenger and the view still exist,
// then the windows go, and the state they point to is deleted last.
void velmora_view_controller_destroy(VelmoraViewControllerRef controller)
{
    if (!controller)
        return;
    VelmoraEngineState* engine = controller->engine.get();
    engine->registrars.engineDestroyed();
    if (engine->view.window)
        DestroyWindow(engine->view.window);
    // DestroyWindow also drops the messages still queued for the window, so no pending task runs
    // on the deleted engine.
    if (engine->tasks)
        DestroyWindow(engine->tasks);
    delete controller;
}

VelmoraEngineRef velmora_view_controller_get_engine(VelmoraViewControllerRef controller)
{
    return controller ? controller->engine.get() : nullptr;
}

VelmoraViewRef velmora_view_controller_get_view(VelmoraViewControllerRef controller)
{
    return controller && controller->engine->view.window ? &controller->engine->view : nullptr;
}

void velmora_view_controller_force_redraw(VelmoraViewControllerRef controller)
{
    if (!controller)
        return;
    VelmoraEngineState* engine = controller->engine.get();
    // A frame is drawn off screen, so the first one comes while the window is still hidden.
    post(engine, [engine] {
        InvalidateRect(engine->view.window, nullptr, FALSE);
        if (VelmoraFrameCallback callback = engine->frameCallback) {
            // Cleared first, so that the callback can register itself again for the following
            // frame.
            engine->frameCallback = nullptr;
            callback(engine->frameUserData);
        }
    });
}

void* velmora_view_get_native_window(VelmoraViewRef view)
{
    return view ? view->window : nullptr;
}

// False tells the host that the message was not handled; the result is left untouched.
bool velmora_view_controller_handle_top_level_window_proc(VelmoraViewControllerRef, HWND, UINT, WPARAM, LPARAM, LRESULT*)
{
    return false;
}

UINT velmora_desktop_get_dpi_for_monitor(HMONITOR monitor)
{
    using Function = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Looked up at run time because GetDpiForMonitor is missing on older Windows. The library
    // stays loaded for later calls. Without the function, or when it fails, the answer is 96, the
    // DPI of 100 % scaling.
    static HMODULE shcore = LoadLibraryW(L"shcore.dll");
    auto getDpi = shcore ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                         : nullptr;
    UINT x = 96, y = 96;
    if (getDpi && getDpi(monitor, 0, &x, &y) == S_OK)
        return x;
    return 96;
}

void velmora_desktop_resync_output_streams(void) {}

void velmora_engine_reload_system_fonts(VelmoraEngineRef) {}

// Holds one callback: a second call replaces the first, and null cancels it. It fires only from
// the task that force_redraw posts, not from ordinary painting.
void velmora_engine_set_next_frame_callback(VelmoraEngineRef engine, VelmoraFrameCallback callback, void* userData)
{
    if (!engine)
        return;
    engine->frameCallback = callback;
    engine->frameUserData = userData;
}

VelmoraMessengerRef velmora_engine_get_messenger(VelmoraEngineRef engine)
{
    return engine ? &engine->messenger : nullptr;
}

}  // extern "C"
