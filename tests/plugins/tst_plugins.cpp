// The four native plug-ins, each on its own channel as the host registers them: what each
// promises to the application, checked through the engine's messenger and method codec.
#include "Messenger.h"
#include "MethodChannel.h"
#include "engine/MethodReplies.h"
#include "PluginRegistrars.h"
#include "velmora_file_dialogs.h"
#include "velmora_permissions.h"
#include "velmora_secure_storage.h"
#include "velmora_url_launcher.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>
#include <optional>

using namespace velmora::engine;
using namespace methodtest;

namespace {

// An engine's messenger and registrars whose work runs from the Qt event loop, as in the engine.
struct PluginHost {
    QObject context;
    VelmoraMessengerState messenger {[this](std::function<void()> task) {
        QMetaObject::invokeMethod(&context, std::move(task), Qt::QueuedConnection);
    }};
    PluginRegistrars registrars {&messenger, nullptr};

    PluginHost()
    {
        velmora_file_dialogs_register(registrars.get("file_dialogs"));
        velmora_secure_storage_register(registrars.get("secure_storage"));
        velmora_permissions_register(registrars.get("permissions"));
        velmora_url_launcher_register(registrars.get("url_launcher"));
    }
    ~PluginHost() { registrars.engineDestroyed(); }

    // Calls a method the way the application does and waits for its one answer.
    std::optional<MethodReply> call(const char* channel, const std::string& method, const EncodableValue& argument = {},
                                    int timeoutMs = 10000)
    {
        MethodChannel app(&messenger, channel);
        std::optional<MethodReply> reply;
        if (!app.invokeMethod(method, argument, [&reply](const MethodReply& r) { reply = r; }))
            return std::nullopt;
        (void)QTest::qWaitFor([&reply] { return reply.has_value(); }, timeoutMs);
        return reply;
    }
};

// Acts on the next file dialog once it is up, without blocking the dialog's own loop. Anything
// else modal that stays up (a "file not found" box) is closed after 5 s, so the test fails
// instead of hanging.
void whenDialogShows(QObject* context, std::function<void(QFileDialog*)> act)
{
    auto* poll = new QTimer(context);
    auto acted = std::make_shared<bool>(false);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, acted, ticks] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog && dialog->isVisible() && !*acted) {
            *acted = true;
            act(dialog);
        } else if (modal && ++*ticks > 250) {
            modal->close();
        } else if (!modal && *acted) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(20);
}

}  // namespace

class TestPlugins : public QObject {
    Q_OBJECT
private slots:
    // Only web and mail addresses reach the desktop's handler: anything else could start a
    // local program.
    void urlLauncherRefusesOtherSchemes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("ftp") << "ftp://example.com/a";
        QTest::newRow("custom scheme") << "velmora-evil://run";
        QTest::newRow("no scheme") << "example.com";
        QTest::newRow("empty") << "";
    }
    void urlLauncherRefusesOtherSchemes()
    {
        QFETCH(QString, address);
        PluginHost host;
        QVERIFY(isError(host.call("quilmar/url_launcher", "launch", address.toStdString()), "invalid_url"));
    }
    void urlLauncherRefusesNonText()
    {
        PluginHost host;
        QVERIFY(isError(host.call("quilmar/url_launcher", "launch", EncodableValue(5)), "invalid_url"));
        QVERIFY(isNotImplemented(host.call("quilmar/url_launcher", "open", "https://example.com")));
    }

    // Round trip through the desktop's secret service; where a machine has none (a bare CI
    // box), every call answers the promised error instead of hanging or pretending success.
    void secureStorageRoundTrips()
    {
        PluginHost host;
        const char* channel = "quilmar/secure_storage";
        const std::string key = "velmora-test-" + std::to_string(QCoreApplication::applicationPid());
        const auto written = host.call(channel, "write", map({{"key", key}, {"value", "tök€n 1"}}));
        QVERIFY(written);
        if (written->kind == MethodReply::Kind::Error) {
            QCOMPARE(written->errorCode, std::string("secure_storage_unavailable"));
            QVERIFY(isError(host.call(channel, "read", map({{"key", key}})), "secure_storage_unavailable"));
            return;
        }
        QVERIFY(isSuccess(written, {}));
        QVERIFY(isSuccess(host.call(channel, "read", map({{"key", key}})), "tök€n 1"));
        QVERIFY(isSuccess(host.call(channel, "delete", map({{"key", key}})), {}));
        QVERIFY(isSuccess(host.call(channel, "read", map({{"key", key}})), {}));
    }
    void secureStorageRefusesBadArguments()
    {
        PluginHost host;
        QVERIFY(isError(host.call("quilmar/secure_storage", "write", map({{"key", "k"}})), "invalid_arguments"));
        QVERIFY(isError(host.call("quilmar/secure_storage", "read", EncodableValue("k")), "invalid_arguments"));
    }

    // The dialog answers on its channel: the chosen paths, or an empty list when cancelled.
    void fileDialogAnswersThePick()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("shelf.png"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.close();

        PluginHost host;
        QString title;
        whenDialogShows(&host.context, [file, &title](QFileDialog* dialog) {
            title = dialog->windowTitle();
            // Typed as a user would: the path in the file name field, then Open.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        const auto picked = host.call("quilmar/file_dialogs", "openFiles", map({{"title", "Pick"}, {"filter", "Images (*.png)"}}));
        QVERIFY(isSuccess(picked, EncodableList {EncodableValue(file.toStdString())}));
        QCOMPARE(title, QStringLiteral("Pick"));

        whenDialogShows(&host.context, [](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        const auto cancelled = host.call("quilmar/file_dialogs", "openFiles");
        QVERIFY(isSuccess(cancelled, EncodableList {}));

        QVERIFY(isNotImplemented(host.call("quilmar/file_dialogs", "saveFile")));
    }

    // A desktop grants what the application asks about.
    void permissionsAreGranted()
    {
        PluginHost host;
        for (const char* method : {"check", "request"}) {
            QVERIFY(isSuccess(host.call("quilmar/permissions", method, EncodableValue(3)), 1));
        }
        QVERIFY(isNotImplemented(host.call("quilmar/permissions", "revoke")));
    }
};

QTEST_MAIN(TestPlugins)
#include "tst_plugins.moc"
