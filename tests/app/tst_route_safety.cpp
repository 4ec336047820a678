// The frame as a user meets it through the application's own route table and guard: unknown
// names, a user whose menu grants no built screen, the keyboard under the overlay, and Esc.
#include "DemoTenant.h"
#include "services/session/SecureStorageBackend.h"
#include "VelmoraRootApp.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "widget/forms/ZorvTermsAgreementField.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"

#include <QApplication>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;
using Json = nlohmann::ordered_json;

namespace {

const char* kLogin = "/m/zorvApp/login/login";

// The landing route of a user granted only paid orders: that screen once it is built,
// settings before.
QString paidOrdersLanding()
{
    return Navigator::instance().route(QStringLiteral("/paid-order-list")) ? QStringLiteral("/paid-order-list")
                                                                            : QStringLiteral("/setting");
}

// A store holding an earlier run's session whose session reads wait until the test lets them
// go, so that the silent restore reads it while a sign-in is already on its way.
struct HeldSessionReads : SecureStorageBackend {
    std::shared_ptr<SecureStorageBackend> inner;
    bool held = true;
    std::vector<std::function<void()>> waiting;

    explicit HeldSessionReads(std::shared_ptr<SecureStorageBackend> store) : inner(std::move(store)) {}
    Future<QString> read(const QString& key) override
    {
        if (!held || key == SecureSessionStore::passwordKey)
            return inner->read(key);
        Promise<QString> later;
        waiting.push_back([this, key, later] { inner->read(key).forward(later); });
        return later.future();
    }
    Future<Done> write(const QString& key, const QString& value) override { return inner->write(key, value); }
    Future<Done> writeAll(const std::vector<std::pair<QString, QString>>& values) override { return inner->writeAll(values); }
    Future<Done> remove(const QString& key) override { return inner->remove(key); }
    Future<Done> deleteAll() override { return inner->deleteAll(); }
    void release()
    {
        held = false;
        auto now = std::move(waiting);
        for (auto& go : now)
            go();
    }
};

}  // namespace

class TestRouteSafety : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();

    // The sign-in answer grants only `menus`; the shop list and version report answer any token.
    void grantOnly(const Json& menus)
    {
        server.on("POST", kLogin, [menus](const FakeBackOffice::Request&) {
            Json user = DemoTenant::owner();
            user["menuDtoList"] = menus;
            Json data = Json::object();
            data["token"] = "restricted-token";
            data["loginReturnData"] = user;
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", data));
        });
        server.onEnvelope("GET", "/m/zorvApp/skuStock/shopList", 200, "success", DemoTenant::areasAndShops());
        server.onEnvelope("POST", "/m/version/versionUpload", 200, "success",
                          Json {{"buildNumber", 0}, {"minSupportedBuild", 0}, {"upgradeType", 1}, {"storeUrl", ""}});
    }

    void openSignIn(SessionWorld& world)
    {
        useWindow(world, true);
        configureNavigator(world.pageHost);
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(field("Email"));
    }

    void fillSignIn()
    {
        QTest::keyClicks(field("Email"), DemoTenant::loginName);
        QTest::keyClicks(field("Password"), DemoTenant::password);
        QTest::mouseClick(named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"))->checkBox(), Qt::LeftButton);
    }

    // The sign-in filled in, its window active and the keyboard on the sign-in button.
    QAbstractButton* filledSignInWithKeyboard(SessionWorld& world)
    {
        openSignIn(world);
        fillSignIn();
        world.window.activateWindow();
        if (!QTest::qWaitForWindowActive(&world.window))
            return nullptr;
        auto* signInButton = named<QAbstractButton>(QStringLiteral("signInButton"));
        signInButton->setFocus();
        return signInButton;
    }

    void signIn(SessionWorld& world)
    {
        openSignIn(world);
        fillSignIn();
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().currentRoute() != QLatin1String("/login"), testsupport::waitMs(10000));
    }

    // Esc as the keyboard sends it: to the focused control, or the window when none has focus.
    static void pressEsc(SessionWorld& world)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &world.window, Qt::Key_Escape);
        testsupport::runQueuedEvents();  // what the key set off has run
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        setUpClient(&clock);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        DemoTenant::install(server);
    }

    void unknownNameSignedOutEndsOnSignIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unbuilt screen") << "/fee";
        QTest::newRow("misspelt") << "/settings";
        QTest::newRow("empty") << "";
    }
    void unknownNameSignedOutEndsOnSignIn()
    {
        QFETCH(QString, name);
        SessionWorld world(server);
        openSignIn(world);
        Navigator::instance().toNamed(name);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/login"));
        Navigator::instance().offAllNamed(name);
        QCOMPARE(Navigator::instance().stack(), QStringList({"/login"}));
        QVERIFY(field("Email"));
    }

    // A user whose menu grants neither sales nor items signs in onto a built screen with a way
    // out (the side menu), and every unbuilt or unknown name leads there too.
    void restrictedUserLandsOnABuiltScreen()
    {
        grantOnly(Json::parse(R"([{"id":146}])"));
        SessionWorld world(server);
        signIn(world);
        const QString landing = paidOrdersLanding();
        QTRY_COMPARE(Navigator::instance().currentRoute(), landing);
        auto* frame = Navigator::instance().currentPage()->findChild<toolkit::PageFrame*>();
        QVERIFY(frame);
        QVERIFY(frame->hasDrawer());
        QVERIFY(frame->leadingButton() && frame->leadingButton()->isVisible());

        for (const char* name : {"/inventroy", "/sale", "/nowhere"}) {
            Navigator::instance().offAllNamed(QString::fromLatin1(name));
            QCOMPARE(Navigator::instance().currentRoute(), landing);
        }
    }

    // While a request runs, the keys reach nothing of the page: Space or Return on the focused
    // sign-in button, even sent straight at it, starts no sign-in. The focus comes back to the
    // button when the indicator goes, and the key presses it then.
    void keysUnderTheIndicatorReachNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
    }
    void keysUnderTheIndicatorReachNothing()
    {
        QFETCH(int, key);
        SessionWorld world(server);
        QAbstractButton* signInButton = filledSignInWithKeyboard(world);
        QVERIFY(signInButton);
        QCOMPARE(QApplication::focusWidget(), signInButton);
        world.overlay->showLoading();

        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != signInButton);  // the indicator holds the keyboard
        QTest::keyClick(focused ? focused : &world.window, Qt::Key(key));
        QTest::keyClick(signInButton, Qt::Key(key));  // even sent straight at the button
        QTest::keyClick(focused ? focused : &world.window, Qt::Key_Tab);
        QVERIFY(waitForRequestsToEnd());  // a sign-in the keys had started would have been sent by now
        QVERIFY(server.requestsTo(kLogin).empty());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/login"));

        world.overlay->dismiss();
        QCOMPARE(QApplication::focusWidget(), signInButton);  // the focus comes back
        QTest::keyClick(signInButton, Qt::Key(key));
        QTRY_COMPARE(server.requestsTo(kLogin).size(), size_t(1));
    }

    // A toast has no hold on the keys: Space or Return on the focused sign-in button presses it
    // while a message shows, and Tab and Backtab move on and come back.
    void keysUnderAToastReachTheFocusedButton_data() { keysUnderTheIndicatorReachNothing_data(); }
    void keysUnderAToastReachTheFocusedButton()
    {
        QFETCH(int, key);
        SessionWorld world(server);
        QAbstractButton* signInButton = filledSignInWithKeyboard(world);
        QVERIFY(signInButton);
        world.overlay->showToast(QStringLiteral("Saved"), 60000);
        QCOMPARE(QApplication::focusWidget(), signInButton);  // a toast leaves the focus where it was
        QTest::keyClick(signInButton, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != signInButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), signInButton);
        QVERIFY(server.requestsTo(kLogin).empty());

        QTest::keyClick(signInButton, Qt::Key(key));
        QTRY_COMPARE(server.requestsTo(kLogin).size(), size_t(1));
        QCOMPARE(server.requestsTo(kLogin)[0].json()["loginName"], Json(DemoTenant::loginName));
    }

    // Esc runs the page's back; on a top page it does nothing; it closes the side menu first.
    void escapeIsBack()
    {
        SessionWorld world(server);
        signIn(world);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));
        Navigator::instance().offAllNamed(QStringLiteral("/setting"));
        Navigator::instance().toNamed(QStringLiteral("/account"));
        QCOMPARE(Navigator::instance().stack(), QStringList({"/setting", "/account"}));
        pressEsc(world);
        QCOMPARE(Navigator::instance().stack(), QStringList({"/setting"}));
        pressEsc(world);
        QCOMPARE(Navigator::instance().stack(), QStringList({"/setting"}));

        auto* frame = Navigator::instance().currentPage()->findChild<toolkit::PageFrame*>();
        QVERIFY(frame);
        QTest::mouseClick(frame->leadingButton(), Qt::LeftButton);
        QVERIFY(Navigator::instance().isPopupOpen());
        pressEsc(world);
        QVERIFY(!Navigator::instance().isPopupOpen());
        QCOMPARE(Navigator::instance().stack(), QStringList({"/setting"}));
    }

    // The silent restore is still reading an earlier session when the user signs in: the stored
    // session never replaces the new one, so no request goes out with the old token and the
    // user stays signed in.
    void signInWhileTheStoredSessionIsReadKeepsTheNewSession()
    {
        SessionWorld world(server);
        QVERIFY(waitFor(SecureSessionStore::setSession(QStringLiteral("earlier-token"), QString::fromStdString(DemoTenant::owner().dump()))));
        auto held = std::make_shared<HeldSessionReads>(world.files);
        SecureSessionStore::setBackend(held);
        openSignIn(world);
        QTRY_VERIFY(!held->waiting.empty());  // the restore is reading the stored session
        fillSignIn();
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_VERIFY(!SessionWorld::home()->token.isEmpty());
        const QString signedIn = SessionWorld::home()->token;
        held->release();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), QStringLiteral("/sale"), testsupport::waitMs(10000));
        QTRY_VERIFY(!server.requestsTo("/m/version/versionUpload").empty());  // the sign-in's own update check

        for (const auto& r : server.requests())
            QVERIFY2(r.header("token") != "earlier-token", r.path.c_str());
        QCOMPARE(SessionWorld::home()->token, signedIn);
        QCOMPARE(valueOf(SecureSessionStore::getToken()).value_or(QString()), signedIn);
        Navigator::instance().toNamed(QStringLiteral("/account"));
        QCOMPARE(Navigator::instance().stack(), QStringList({"/sale", "/account"}));
    }

    // "/home" is in the route table though no screen opens it: a signed-in user who reaches it
    // stays signed in there and after going back, so every request still carries the token.
    void homeKeepsTheSignedInToken()
    {
        SessionWorld world(server);
        signIn(world);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));
        QVERIFY(waitForRequestsToEnd());
        const std::string token = SessionWorld::home()->token.toStdString();
        QVERIFY(!token.empty());
        const QString shops = HttpsClient::address(QStringLiteral("/m/zorvApp/skuStock/shopList"));

        Navigator::instance().toNamed(QStringLiteral("/home"));
        QCOMPARE(Navigator::instance().stack(), QStringList({"/sale", "/home"}));
        server.clearRequests();
        QVERIFY(waitFor(HttpsClient::get(shops)));
        QCOMPARE(server.requestsTo("/m/zorvApp/skuStock/shopList").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/zorvApp/skuStock/shopList")[0].header("token"), token);

        Navigator::instance().back();
        QCOMPARE(Navigator::instance().stack(), QStringList({"/sale"}));
        QVERIFY(waitForRequestsToEnd());
        server.clearRequests();
        QVERIFY(waitFor(HttpsClient::get(shops)));
        QCOMPARE(server.requestsTo("/m/zorvApp/skuStock/shopList").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/zorvApp/skuStock/shopList")[0].header("token"), token);
        QCOMPARE(SessionWorld::home()->token.toStdString(), token);
    }

    // A page busy with a request keeps its back arrow and Esc from leaving.
    void busyPageVetoesBack()
    {
        SessionWorld world(server);
        signIn(world);
        Navigator::instance().toNamed(QStringLiteral("/account"));
        auto* frame = Navigator::instance().currentPage()->findChild<toolkit::PageFrame*>();
        QVERIFY(frame);
        bool busy = true;
        frame->setBackVeto([&busy] { return busy; });
        pressEsc(world);
        QTest::mouseClick(frame->leadingButton(), Qt::LeftButton);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/account"));
        busy = false;
        pressEsc(world);
        QVERIFY(Navigator::instance().currentRoute() != QLatin1String("/account"));
    }
};

QTEST_MAIN(TestRouteSafety)
#include "tst_route_safety.moc"
