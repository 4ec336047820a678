/*
 * Builds the root widget and ties the navigator to the session, the window layout and the display
 * language. The constructor sets up the page host and a first design size; start() then installs
 * the host, routes and callbacks before it opens a route, since navigation needs them in place.
 * From then on a language change rebuilds the pages at once, and a resize does so through a short
 * timer.
 */
#include "VelmoraRootApp.h"

#include "services/session/HomeController.h"
#include "platform/VelmoraFormFactor.h"
#include "platform/VelmoraWindowsWindowLayout.h"
#include "routes/AppPages.h"
#include "routes/ZorvRouteMiddleware.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"

#include <QResizeEvent>
#include <QVBoxLayout>

void configureNavigator(QWidget* pageHost)
{
    auto& nav = toolkit::Navigator::instance();
    nav.setHost(pageHost);
    nav.setRoutes(AppPages::routes());
    nav.setUnknownRouteGuard(std::make_shared<ZorvRouteMiddleware>());
    // The controller is looked up on every route change, so a route opened before it is registered
    // simply counts as signed out.
    nav.setRoutingCallback([](const QString& current) {
        bool signedIn = false;
        if (auto* home = toolkit::Registry::instance().tryFind<HomeController>())
            signedIn = !home->token.isEmpty();
        VelmoraWindowsWindowLayout::apply(signedIn, current);
    });
    static QMetaObject::Connection languageHook;
    // Drops the hook of an earlier call, so that a second configuration does not rebuild the pages
    // twice per language change. On the first call the connection is empty and this does nothing.
    QObject::disconnect(languageHook);
    languageHook = QObject::connect(&toolkit::Translations::instance(), &toolkit::Translations::localeChanged, [] {
        const QLocale locale = toolkit::Translations::instance().locale();
        // The direction is set before the rebuild, so the new pages are already laid out for a
        // right-to-left language.
        qApp->setLayoutDirection(locale.textDirection());
        toolkit::Navigator::instance().rebuildAll();
    });
}

VelmoraRootApp::VelmoraRootApp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("velmoraRoot"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pageHost = new QWidget(this);
    m_pageHost->setObjectName(QStringLiteral("pageHost"));
    layout->addWidget(m_pageHost);
    m_overlay = new toolkit::LoadingOverlay(this);
    m_rebuild.setSingleShot(true);
    // Each start() restarts the wait: resize events at 0, 20 and 40 ms give one rebuild at about
    // 100 ms.
    m_rebuild.setInterval(60);
    connect(&m_rebuild, &QTimer::timeout, this, [] { toolkit::Navigator::instance().rebuildAll(); });
    applyDesignSize(size());
}

void VelmoraRootApp::applyDesignSize(const QSizeF& windowSize)
{
    const QSizeF design = VelmoraFormFactor::isPadSize(windowSize) ? QSizeF(1194, 834) : QSizeF(375, 812);
    toolkit::ScreenAdapter::instance().update(design, windowSize);
}

void VelmoraRootApp::start()
{
    configureNavigator(m_pageHost);
    toolkit::Navigator::instance().offAllNamed(AppPages::initialRoute);
}

void VelmoraRootApp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Read before applyDesignSize() hands the adapter the new size, or the comparison below would
    // find no change.
    const QSizeF before = toolkit::ScreenAdapter::instance().windowSize();
    applyDesignSize(event->size());
    if (before != QSizeF(event->size()) && !toolkit::Navigator::instance().stack().isEmpty())
        m_rebuild.start();
}
