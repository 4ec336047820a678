#include "EngineState.h"
#include "ProjectPaths.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

#include <dlfcn.h>

#include <cstdio>

using namespace velmora::engine;

VelmoraEngineState::VelmoraEngineState()
    : messenger([this](std::function<void()> task) {
          QMetaObject::invokeMethod(&context, std::move(task), Qt::QueuedConnection);
      })
{
}

// ---- View and frames ----

EngineView::EngineView(VelmoraEngineState* engine) : m_engine(engine)
{
    setObjectName(QStringLiteral("velmoraEngineView"));
    // The view holds the focus for the pages inside it but is never a Tab stop of its own: a stop
    // there would take a key press and show nothing.
    setFocusPolicy(Qt::NoFocus);
}

void EngineView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    m_engine->frameDrawn();
}

void VelmoraEngineState::frameDrawn()
{
    if (!frameCallback)
        return;
    VelmoraFrameCallback callback = frameCallback;
    void* userData = frameUserData;
    frameCallback = nullptr;
    frameUserData = nullptr;
    // After the paint has finished, never from inside it.
    QMetaObject::invokeMethod(&context, [callback, userData] { callback(userData); }, Qt::QueuedConnection);
}

PluginRegistrars* pluginRegistrarsOf(VelmoraEngineRef engine)
{
    return &engine->registrars;
}

// ---- C interface ----

extern "C" {

VelmoraViewControllerRef velmora_view_controller_create(int width, int height, const VelmoraEngineProject* project)
{
    if (!project || !project->app_library_path || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const std::string base = executableDirectory();
    if (base.empty())
        return nullptr;
    const std::string library = resolveProjectPath(project->app_library_path, base);
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "velmora engine: cannot load %s: %s\n", library.c_str(), dlerror());
        return nullptr;
    }
    const char* entryName = (project->entry_point && *project->entry_point) ? project->entry_point
                                                                            : VELMORA_DEFAULT_ENTRY_POINT;
    auto entry = reinterpret_cast<VelmoraAppEntry>(dlsym(handle, entryName));
    if (!entry) {
        std::fprintf(stderr, "velmora engine: %s has no entry %s\n", library.c_str(), entryName);
        // The library stays loaded: unloading code that registered Qt types is not safe.
        return nullptr;
    }

    auto controller = std::make_unique<VelmoraViewControllerState>();
    controller->engine = std::make_unique<VelmoraEngineState>();
    VelmoraEngineState* engine = controller->engine.get();
    engine->appLibrary = handle;
    for (int i = 0; i < project->entry_argc; ++i)
        engine->arguments.emplace_back(project->entry_argv && project->entry_argv[i] ? project->entry_argv[i] : "");

    auto* view = new EngineView(engine);
    view->resize(std::max(width, 0), std::max(height, 0));
    engine->view.widget = view;

    // The entry runs from the event loop, once the host has finished setting up its window.
    QMetaObject::invokeMethod(
        view,
        [engine, entry, view] {
            std::vector<const char*> argv;
            for (const auto& a : engine->arguments)
                argv.push_back(a.c_str());
            entry(view, &engine->messenger, int(argv.size()), argv.data());
        },
        Qt::QueuedConnection);
    return controller.release();
}

void velmora_view_controller_destroy(VelmoraViewControllerRef controller)
{
    if (!controller)
        return;
    controller->engine->registrars.engineDestroyed();
    delete controller->engine->view.widget.data();
    delete controller;
}

VelmoraEngineRef velmora_view_controller_get_engine(VelmoraViewControllerRef controller)
{
    return controller ? controller->engine.get() : nullptr;
}

VelmoraViewRef velmora_view_controller_get_view(VelmoraViewControllerRef controller)
{
    if (!controller || !controller->engine->view.widget)
        return nullptr;
    return &controller->engine->view;
}

void velmora_view_controller_force_redraw(VelmoraViewControllerRef controller)
{
    if (!controller || !controller->engine->view.widget)
        return;
    QPointer<EngineView> view = controller->engine->view.widget;
    QMetaObject::invokeMethod(
        view,
        [view] {
            if (!view)
                return;
            if (view->isVisible())
                view->update();
            else
                // Draws a frame while nothing is on screen yet, so the next-frame callback runs.
                // One pixel is enough: a grab of the whole view would hold a window-sized image
                // (3.5 MB at 1280 x 720) only to throw it away.
                view->grab(QRect(0, 0, 1, 1));
        },
        Qt::QueuedConnection);
}

void* velmora_view_get_native_window(VelmoraViewRef view)
{
    return view ? static_cast<QWidget*>(view->widget.data()) : nullptr;
}

void velmora_engine_reload_system_fonts(VelmoraEngineRef engine)
{
    // Qt offers no rescan of the system's font folders; re-applying the application font makes
    // every widget resolve its fonts again.
    QApplication::setFont(QApplication::font());
    if (engine && engine->view.widget)
        engine->view.widget->update();
}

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
