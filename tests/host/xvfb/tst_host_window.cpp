// The Linux host window with the real engine and the real application library, on a virtual
// 1920 x 1080 X display: the application's route changes reach the host over the layout channel.
#include "DesktopTheme.h"
#include "EngineWindow.h"
#include "StandardMethodCodec.h"

#include "platform/VelmoraWindowsWindowLayout.h"
#include "platform/WindowChannel.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

#include <QAccessible>
#include <QtTest>

namespace {

std::optional<ChannelReply> awaitReply(Future<ChannelReply> future)
{
    auto out = std::make_shared<std::optional<ChannelReply>>();
    future.then(nullptr, [out](const ChannelReply& reply) { *out = reply; });
    (void)QTest::qWaitFor([out] { return out->has_value(); }, 5000);
    return *out;
}

}  // namespace

class tst_host_window : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signInLayoutThenWorkingLayout();
    void screenReadersMeetAWindow();
    void wrongCallsLeaveTheWindowAlone();
    void bytesThatAreNoMethodCallAreNotImplemented();
    void bringToFrontRestoresAMinimisedWindow();
    void titleBarFollowsTheColorScheme();
    void closeClosesAtOnce();
    void closingDropsTheChannel();

private:
    std::unique_ptr<EngineWindow> m_window;
};

void tst_host_window::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on an X display (xvfb-run)");
    EngineProject project = EngineProject::fromDataFolder("data", '/');
    // The test program is not beside data/; an absolute path is taken as it is.
    project.appLibraryPath = VELMORA_APP_LIBRARY;
    m_window = std::make_unique<EngineWindow>(project);
    QVERIFY(m_window->create(QStringLiteral("Quilmar Velmora"), QPoint(10, 10), QSize(1280, 720)));
    QVERIFY(!m_window->isVisible());  // hidden until the engine's first frame
    QTRY_VERIFY(m_window->isVisible());
}

void tst_host_window::signInLayoutThenWorkingLayout()
{
    // The first route is the sign-in route without a token: "authentication", centred.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(1000, 620), 15000);
    QCOMPARE(m_window->pos(), QPoint(460, 230));

    auto* home = toolkit::Registry::instance().tryFind<HomeController>();
    QVERIFY(home);
    home->setToken(QStringLiteral("signed-in-token"));
    home->userDetail = UserDetail::fromJson(Json::parse(R"({"id": 7, "menuDtoList": [{"id": 144}, {"id": 146}]})"));
    toolkit::Navigator::instance().offAllNamed(QStringLiteral("/sale"));
    QTRY_COMPARE(m_window->size(), QSize(430, 800));
    QCOMPARE(m_window->pos(), QPoint(745, 140));
    // Until the application has the host's answer it would ask again; wait for it.
    QTRY_COMPARE(VelmoraWindowsWindowLayout::lastAcknowledged(), QStringLiteral("portrait"));

    // Between two working routes nothing is sent: the only call the host sees is the marker that
    // follows the navigation on the same ordered channel.
    QSignalSpy layouts(m_window.get(), &EngineWindow::layoutApplied);
    toolkit::Navigator::instance().toNamed(QStringLiteral("/paid-order-list"));
    toolkit::Navigator::instance().toNamed(QStringLiteral("/setting"));
    QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/setting"));
    const auto marker = awaitReply(WindowChannel::current().invokeMethod(QStringLiteral("setLayout"), QStringLiteral("portrait")));
    QVERIFY(marker && marker->kind == ChannelReply::Kind::Success);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(layouts.first().first().toSize(), QSize(430, 800));
}

// The main window is a window named by its title to a screen reader.
void tst_host_window::screenReadersMeetAWindow()
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(m_window.get());
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::Window);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Quilmar Velmora"));
}

void tst_host_window::wrongCallsLeaveTheWindowAlone()
{
    const QRect before = m_window->geometry();
    const auto refused = awaitReply(WindowChannel::current().invokeMethod(QStringLiteral("setLayout"), QStringLiteral("Portrait")));
    QVERIFY(refused && refused->kind == ChannelReply::Kind::Error);
    QCOMPARE(refused->errorCode, QStringLiteral("invalid_layout"));
    QCOMPARE(refused->errorMessage, QStringLiteral("Unsupported window layout"));
    // The channel speaks "setLayout" only: a close asked for over it is no method of its own.
    for (const char* method : {"maximise", "close", "mayClose"}) {
        const auto unknown = awaitReply(WindowChannel::current().invokeMethod(QString::fromLatin1(method), QVariant()));
        QVERIFY2(unknown && unknown->kind == ChannelReply::Kind::NotImplemented, method);
    }
    // Anything the answers set off has run: the window is still there, as it was.
    const auto marker = awaitReply(WindowChannel::current().invokeMethod(QStringLiteral("setLayout"), QStringLiteral("Portrait")));
    QVERIFY(marker && marker->kind == ChannelReply::Kind::Error);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->messenger());
    QCOMPARE(m_window->geometry(), before);
}

void tst_host_window::bytesThatAreNoMethodCallAreNotImplemented()
{
    struct Answer {
        bool arrived = false;
        std::vector<std::uint8_t> bytes;
    } answer;
    const std::uint8_t garbage[] = {0x05, 0x40, 's', 'e', 't'};
    QVERIFY(velmora_messenger_send(
        m_window->messenger(), "quilmar/velmora_window", garbage, sizeof garbage,
        [](const std::uint8_t* reply, size_t size, void* data) {
            auto* a = static_cast<Answer*>(data);
            a->arrived = true;
            a->bytes.assign(reply, reply + size);
        },
        &answer));
    QVERIFY(!answer.arrived);  // never answered inside the send
    QTRY_VERIFY(answer.arrived);
    QVERIFY(answer.bytes.empty());
}

void tst_host_window::bringToFrontRestoresAMinimisedWindow()
{
    m_window->showMinimized();
    QTRY_VERIFY(m_window->isMinimized());
    m_window->bringToFront();
    QTRY_VERIFY(!m_window->isMinimized());
    QVERIFY(m_window->isVisible());
}

void tst_host_window::titleBarFollowsTheColorScheme()
{
    auto variant = [this] {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(m_window->winId()),
                                              QStringLiteral("_GTK_THEME_VARIANT")});
        xprop.waitForFinished(5000);
        return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    };
    DesktopTheme::applyTitleBarTheme(m_window.get(), true);
    QVERIFY2(variant().endsWith(QLatin1String("\"dark\"")), qPrintable(variant()));
    // Switching back sets light, rather than leaving dark in place.
    DesktopTheme::applyTitleBarTheme(m_window.get(), false);
    QVERIFY2(variant().endsWith(QLatin1String("\"light\"")), qPrintable(variant()));
    // An unreadable preference changes nothing.
    DesktopTheme::applyTitleBarTheme(m_window.get(), std::nullopt);
    QVERIFY2(variant().endsWith(QLatin1String("\"light\"")), qPrintable(variant()));
}

void tst_host_window::closeClosesAtOnce()
{
    // The window manager's close (the title bar's close button) closes the window there and then:
    // the application is not asked and nothing is awaited.
    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->messenger());
}

void tst_host_window::closingDropsTheChannel()
{
    // Closed by the case before: the layout channel went with the engine.
    QVERIFY(!m_window->messenger());
    const auto reply = awaitReply(WindowChannel::current().invokeMethod(QStringLiteral("setLayout"), QStringLiteral("portrait")));
    QVERIFY(reply && reply->kind == ChannelReply::Kind::NotImplemented);
}

QTEST_MAIN(tst_host_window)
#include "tst_host_window.moc"
