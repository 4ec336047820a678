/*
 * Hosts the engine's view inside a Qt window and ties the engine's life to it. The create method
 * starts the engine, registers the plugins, opens the layout channel and embeds the view, but the
 * window stays hidden until the first frame arrives. Closing, destroying or creating again all go
 * through destroyEngine, which drops the channel before the controller.
 */
#include "EngineWindow.h"

#include "DesktopTheme.h"
#include "ProductVersion.h"
#include "QtLayoutWindow.h"
#include "WindowLayoutHandler.h"

#include "velmora_file_dialogs.h"
#include "velmora_permissions.h"
#include "velmora_secure_storage.h"
#include "velmora_url_launcher.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Screen readers meet the main window as a window named by its title, not as a bare client area.
QAccessibleInterface* engineWindowAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("EngineWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // Null tells Qt that this factory does not handle the object, so the search goes on elsewhere.
    return nullptr;
}

}  // namespace

void RegisterPlatformPlugins(VelmoraEngineRef engine)
{
    velmora_file_dialogs_register(velmora_engine_get_plugin_registrar(engine, "VelmoraFileDialogs"));
    velmora_secure_storage_register(velmora_engine_get_plugin_registrar(engine, "VelmoraSecureStorage"));
    velmora_permissions_register(velmora_engine_get_plugin_registrar(engine, "VelmoraPermissions"));
    velmora_url_launcher_register(velmora_engine_get_plugin_registrar(engine, "VelmoraUrlLauncher"));
}

EngineWindow::EngineWindow(EngineProject project) : m_project(std::move(project))
{
    // A static local runs its initialiser once per process, so further windows do not install the
    // factory again.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(engineWindowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

EngineWindow::~EngineWindow()
{
    destroyEngine();
}

bool EngineWindow::create(const QString& title, QPoint origin, QSize size)
{
    // A repeated call replaces the running engine instead of leaking it.
    destroyEngine();
    setWindowTitle(title);
    move(origin);
    resize(size);

    // Qt sizes are logical, while the engine is given physical pixels: a width of 1280 at ratio
    // 1.25 is passed as 1600.
    const qreal ratio = devicePixelRatioF();
    // The project points into this vector and into m_project, so both have to stay alive and
    // unchanged until the controller has been created.
    std::vector<const char*> argv;
    const VelmoraEngineProject project = m_project.toEngineProject(argv);
    m_controller = velmora_view_controller_create(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)),
                                                  &project);
    VelmoraEngineRef engine = velmora_view_controller_get_engine(m_controller);
    VelmoraViewRef view = velmora_view_controller_get_view(m_controller);
    if (!engine || !view) {
        // Releases a half-started engine, so that a failed call leaves no controller behind and
        // create can be tried again.
        destroyEngine();
        return false;
    }
    RegisterPlatformPlugins(engine);

    m_layoutChannel = std::make_unique<velmora::engine::MethodChannel>(velmora_engine_get_messenger(engine),
                                                                      kWindowChannelName);
    m_layoutChannel->setMethodCallHandler(
        [this](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
            // A fresh adapter for each call means that applied() speaks of this request alone, and
            // a refused layout emits no signal.
            QtLayoutWindow window(this);
            WindowLayoutHandler(window, call, *result);
            if (window.applied())
                emit layoutApplied(this->size() * devicePixelRatioF());
        });

    auto* child = static_cast<QWidget*>(velmora_view_get_native_window(view));
    // Adding the view to the layout makes it a child of this window, and it then follows the
    // window's size.
    layout()->addWidget(child);
    child->setFocus();

    // Showing the window from the frame callback avoids an empty window while the engine starts.
    // The callback is a plain C function pointer, so the lambda captures nothing and gets the
    // window through the user pointer.
    velmora_engine_set_next_frame_callback(
        engine,
        [](void* self) {
            auto* window = static_cast<EngineWindow*>(self);
            window->show();
            // The desktop's colour scheme is asked for once the window is up: connecting to the
            // session bus (which, without one, tries to launch one) would delay the first window,
            // and the answer themes the title bar whenever it comes anyway.
            if (!window->m_theme)
                window->m_theme = new DesktopTheme(window);
        },
        this);
    // Asked for after the callback is in place, so the frame it produces cannot slip by unnoticed
    // and leave the window hidden.
    velmora_view_controller_force_redraw(m_controller);
    return true;
}

void EngineWindow::bringToFront()
{
    // A plain show() would leave a minimized window minimized, so that state needs showNormal().
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

VelmoraMessengerRef EngineWindow::messenger() const
{
    // Needs a live controller, so it belongs between a successful create and the window's closing.
    return velmora_engine_get_messenger(velmora_view_controller_get_engine(m_controller));
}

void EngineWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first; if the close is ignored, the window stays open and must keep
    // its engine.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        destroyEngine();
}

void EngineWindow::destroyEngine()
{
    // No layout call may reach a window whose engine is going away.
    m_layoutChannel.reset();
    if (m_controller) {
        velmora_view_controller_destroy(m_controller);
        // Cleared so that a second run does nothing, as when a closed window is later destroyed.
        m_controller = nullptr;
    }
}
