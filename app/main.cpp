/*
 * Starts the application inside a widget that the engine owns. The engine's entry point installs
 * the window and file-picker channels, then hands over to the start-up sequence. That sequence
 * first connects services through static hooks and puts the root widget into the view. Once the
 * window has a size it registers the shared controllers, waits for the locale bootstrap and starts
 * the root.
 */
#include "main.h"

#include "VelmoraRootApp.h"
#include "http/ZorvSessionToken.h"
#include "platform/EngineWindowChannel.h"
#include "platform/ImageFilePicker.h"
#include "platform/VelmoraAppLocale.h"
#include "services/locale/LanguagePreference.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureSessionStore.h"
#include "services/update/MicrosoftStoreUpdate.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Registry.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "utils/navigation/TermsOfServiceLauncher.h"
#include "widget/UpdatePromptDialog.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Holds the first frame back until the window has a usable size, polling every 10 ms.
Future<Done> awaitUsableWindow(QWidget* view)
{
    // The timer is a child of the view, so it goes away with it, and the future then stays
    // unresolved.
    Promise<Done> ready;
    auto* timer = new QTimer(view);
    timer->setInterval(10);
    QPointer<QWidget> guard(view);
    auto check = [ready, timer, guard] {
        // A size counts as empty while either side is zero, so 800 by 0 keeps polling. Stopping
        // the timer first means the promise is resolved once.
        if (guard && !guard->size().isEmpty()) {
            timer->stop();
            timer->deleteLater();
            ready.resolve(Done {});
        }
    };
    QObject::connect(timer, &QTimer::timeout, view, check);
    timer->start();
    // Checks at once, so a view that already has a size does not wait for the first tick.
    check();
    return ready.future();
}

}  // namespace

Future<Done> main(QWidget* view)
{
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new toolkit::SlimScrollBarStyle);
    // A request made while no token is held in memory reads the stored one, once per session.
    ZorvSessionToken::setStoredTokenReader([] { return SecureSessionStore::getToken(); });
    LanguagePreference::current().read = [] { return PreferencesUtil::getStringData(LanguagePreference::key); };
    LanguagePreference::current().write = [](const QString& key) { return PreferencesUtil::setStringData(LanguagePreference::key, key); };
    ZorvTermsAgreementField::agreementOpener() = [](int kind) { TermsOfServiceLauncher::open(kind); };
    MicrosoftStoreUpdate::promptPresenter() = [](const MicrosoftStoreUpdatePolicy& policy) { return UpdatePromptDialog::present(policy); };
    auto* root = new VelmoraRootApp(view);
    // A layout already on the view is kept, since Qt refuses a second one on the same widget.
    if (!view->layout()) {
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    view->layout()->addWidget(root);

    return awaitUsableWindow(view)
        .then(view, [](const Done&) {
            // Both objects are registered before the locale bootstrap and the root's start, so
            // code run by either can find them.
            auto& registry = toolkit::Registry::instance();
            registry.put(new HomeController, /*permanent=*/true);
            registry.put(new ZorvVelmoraUpdateState, /*permanent=*/true);
            return VelmoraAppLocale::bootstrapIfNeeded();
        })
        .then(root, [root](const Done&) { root->start(); });
}

}  // namespace velmora

void velmora_app_main(void* view, VelmoraMessengerRef messenger, int, const char* const*)
{
    auto* widget = static_cast<QWidget*>(view);
    // The channels go in before start-up begins; with a null messenger neither is installed.
    if (messenger) {
        WindowChannel::install(std::make_shared<EngineWindowChannel>(messenger, widget));
        ImageFilePicker::installChannel(std::make_shared<EngineWindowChannel>(messenger, widget, ImageFilePicker::channelName));
    }
    velmora::main(widget);
}
