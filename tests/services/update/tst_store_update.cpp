/*
 * Runs the store update check from the version report it sends to the prompt it shows, and covers
 * what the buttons, Escape and closing the prompt do. Hooks set in initTestCase present the real
 * dialog but record opened addresses instead of passing them to the system. A check that shows a
 * prompt stays pending and busy until the dialog is gone, so the tests close the dialog before
 * waiting for the future. The update state carries two flags between checks: dismissed, set by
 * cancelling, and promptAllowed, which is off while a prompt is open.
 */
#include "services/update/MicrosoftStoreUpdate.h"
#include "services/update/OpenExternalUrl.h"
#include "services/update/VelmoraAppInfo.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "support/SessionTestSupport.h"
#include "widget/UpdatePromptDialog.h"

#include <QPushButton>
#include <QtTest>

using namespace testsupport;
// Lets the decision table hold Json in a column: addColumn and QFETCH need the type known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(Json)

namespace {
const std::string kReport = "/m/version/versionUpload";
const char* kLink = "https://apps.quilmar.example/p/velmora";

// An answer's data offering the trusted store link.
Json withLink(const char* fields)
{
    Json data = Json::parse(fields);
    data["storeUrl"] = kLink;
    return data;
}
}  // namespace

class TestStoreUpdate : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    QList<QUrl> opened;
    // What the address hook answers; false plays a system that did not take the address.
    bool handOver = true;

    ZorvVelmoraUpdateState* state() { return toolkit::find<ZorvVelmoraUpdateState>(); }
    // Null once no dialog is on the page host, which the tests read as "no prompt".
    UpdatePromptDialog* prompt(SessionWorld& world) { return world.pageHost->findChild<UpdatePromptDialog*>(); }

    // Gives the check a user, whose id 17 goes into the report. Both flags are set back as well: a
    // dismissed left true would hold back the optional prompts a test expects.
    void signIn()
    {
        SessionWorld::home()->setToken("T1");
        SessionWorld::home()->userDetail = UserDetail::fromJson(Json::parse(R"({"id":17})"));
        state()->dismissed = false;
        state()->promptAllowed = true;
    }
    void offer(const Json& data, int code = 200)
    {
        // Forgets earlier reports, so the requests counted afterwards belong to the next check.
        server.clearRequests();
        server.onEnvelope("POST", kReport, code, "ok", data);
    }
    // Runs a check until it either shows its prompt or ends.
    Future<Done> runCheck(SessionWorld& world)
    {
        // Waiting for the future alone would use up the whole time limit whenever a prompt
        // appears, because the dialog keeps it pending. The returned future may therefore be
        // unfinished; callers look at prompt() first.
        const auto f = MicrosoftStoreUpdate::check();
        (void)QTest::qWaitFor([&] { return f.isReady() || prompt(world) != nullptr; }, testsupport::waitMs(5000));
        return f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        MicrosoftStoreUpdate::promptPresenter() = [](const MicrosoftStoreUpdatePolicy& policy) { return UpdatePromptDialog::present(policy); };
        // The address is noted before the answer is given, so one that was not handed over still
        // shows up in opened.
        externalUrlHandler() = [this](const QUrl& url) {
            opened << url;
            return handOver;
        };
    }
    void init()
    {
        opened.clear();
        handOver = true;
        // Version name, build number and device id, in this order. Set before every row, so an
        // override made by decision does not reach the next test.
        VelmoraAppInfo::overrideForTests([] { return QString("1.0.48"); }, [] { return QString("10"); }, [] { return QString("MID-1"); });
    }

    void trustedLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("store page") << "https://apps.quilmar.example/p/1" << true;
        // Surrounding blanks are trimmed and a query is accepted; a fragment, further down, is
        // not.
        QTest::newRow("second host, query, blanks") << "  https://store.quilmar.example/x?y=1  " << true;
        QTest::newRow("explicit 443") << "https://apps.quilmar.example:443/p" << true;
        QTest::newRow("upper-case host") << "https://APPS.Quilmar.Example/p" << true;
        QTest::newRow("plain http") << "http://apps.quilmar.example/p" << false;
        QTest::newRow("other port") << "https://apps.quilmar.example:8443/p" << false;
        QTest::newRow("user information") << "https://u@apps.quilmar.example/p" << false;
        QTest::newRow("fragment") << "https://apps.quilmar.example/p#top" << false;
        // The known host is just the beginning of this one, so hosts have to match as a whole and
        // not by prefix.
        QTest::newRow("other host") << "https://apps.quilmar.example.evil.test/p" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not an address") << "::::" << false;
    }
    void trustedLink()
    {
        QFETCH(QString, text);
        QFETCH(bool, trusted);
        const auto url = MicrosoftStoreUpdate::tryTrustedStoreUri(text);
        QCOMPARE(url.has_value(), trusted);
        if (trusted)
            QCOMPARE(url->host(QUrl::FullyDecoded).toLower(), QUrl(text.trimmed()).host().toLower());
    }

    void decision_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<Json>("data");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");  // "none", "optional", "forced"
        QTest::newRow("newer, optional") << "10" << withLink(R"({"buildNumber":12,"upgradeType":1,"minSupportedBuild":0})") << 200 << "optional";
        // Running build 10 is below the minimum of 11, which forces the update without any
        // upgradeType.
        QTest::newRow("below the minimum is forced") << "10" << withLink(R"({"buildNumber":12,"minSupportedBuild":11})") << 200 << "forced";
        QTest::newRow("upgrade type 2 is forced") << "10" << withLink(R"({"buildNumber":12,"upgradeType":2})") << 200 << "forced";
        // Build 12 is offered to build 12. Only a greater number counts as newer, and that is
        // decided before the forcing type matters.
        QTest::newRow("not newer") << "12" << withLink(R"({"buildNumber":12,"upgradeType":2})") << 200 << "none";
        // The build number may come as text and still counts as 12, but upgradeType must be the
        // number 2 to force.
        QTest::newRow("type \"2\" as text does not force") << "10" << withLink(R"({"buildNumber":"12","upgradeType":"2"})") << 200 << "optional";
        QTest::newRow("minimum 0 never forces") << "10" << withLink(R"({"buildNumber":11,"minSupportedBuild":0})") << 200 << "optional";
        // Without an acceptable link there is nothing to open, so even a forced update shows no
        // prompt.
        QTest::newRow("untrusted link, even forced")
            << "10" << Json {{"buildNumber", 12}, {"upgradeType", 2}, {"storeUrl", "http:" "//apps.quilmar.example/p"}} << 200 << "none";
        QTest::newRow("failed report") << "10" << withLink(R"({"buildNumber":12})") << 500 << "none";
        // The text does not parse as a whole and becomes 0, so build 1 is newer. Had the leading
        // digits been taken, 1 would be far older and no prompt would show.
        QTest::newRow("build number not an integer runs as 0") << "29834684+x" << withLink(R"({"buildNumber":1})") << 200 << "optional";
    }
    void decision()
    {
        QFETCH(QString, running);
        QFETCH(Json, data);
        QFETCH(int, code);
        QFETCH(QString, expected);
        SessionWorld world(server);
        signIn();
        VelmoraAppInfo::overrideForTests([] { return QString("1.0.48"); }, [running] { return running; }, [] { return QString(); });
        offer(data, code);
        const auto done = runCheck(world);
        const auto sent = server.requestsTo(kReport);
        QCOMPARE(sent.size(), size_t(1));
        bool numeric = false;
        // Yields 0 and clears numeric for text such as "29834684+x", matching the 0 expected in
        // both build fields of the report.
        const long long build = running.toLongLong(&numeric);
        Json body = Json::parse(R"({"name":"1.0.48","buildNumber":0,"versionNo":0,"systemOs":3,"channel":"windows-store","type":2,"userId":17,"deviceId":"","vType":1})");
        body["buildNumber"] = numeric ? build : 0;
        body["versionNo"] = numeric ? build : 0;
        // Comparing the whole text catches an added or missing field too. The device id is empty
        // because of the override above.
        QCOMPARE(sent[0].json().dump(), body.dump());
        UpdatePromptDialog* dialog = prompt(world);
        QCOMPARE(dialog != nullptr, expected != "none");
        if (!dialog) {
            QVERIFY(waitFor(done));
            QVERIFY(!MicrosoftStoreUpdate::isBusy());
            return;
        }
        // A forced prompt has no cancel button at all; its absence is how the two kinds are told
        // apart here.
        QCOMPARE(dialog->cancelButton() != nullptr, expected == "optional");
        QCOMPARE(dialog->confirmButton()->accessibleName(), QString("确定27"));
        // Off while the dialog is open and on again once it has closed and the check has ended, so
        // the order of these lines matters.
        QVERIFY(!state()->promptAllowed);
        toolkit::Navigator::instance().closePopup(dialog);
        QVERIFY(waitFor(done));
        QVERIFY(state()->promptAllowed);
    }

    // Three checks in one run: cancelling the first sets dismissed, the same optional offer then
    // ends without a prompt, and a forced offer shows one regardless.
    void cancelSuppressesOptionalPromptsForTheRun()
    {
        SessionWorld world(server);
        signIn();
        offer(withLink(R"({"buildNumber":12})"));
        auto done = runCheck(world);
        QVERIFY(prompt(world));
        QTest::mouseClick(prompt(world)->cancelButton(), Qt::LeftButton);
        QVERIFY(waitFor(done));
        QVERIFY(state()->dismissed);
        QVERIFY(opened.isEmpty());

        offer(withLink(R"({"buildNumber":12})"));
        done = runCheck(world);
        QVERIFY(waitFor(done));
        QVERIFY(!prompt(world));

        offer(withLink(R"({"buildNumber":12,"upgradeType":2})"));
        done = runCheck(world);
        QVERIFY(prompt(world));
        toolkit::Navigator::instance().closePopup(prompt(world));
        QVERIFY(waitFor(done));
    }

    void confirm_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("optional, handed over: closes") << false << true << false;
        QTest::newRow("optional, not handed over: stays") << false << false << true;
        QTest::newRow("forced: stays") << true << true << true;
    }
    // Confirming closes the prompt only if it is optional and the address was handed over;
    // otherwise it stays, so the user can try again.
    void confirm()
    {
        QFETCH(bool, forced);
        QFETCH(bool, handedOver);
        QFETCH(bool, staysOpen);
        SessionWorld world(server);
        signIn();
        handOver = handedOver;
        offer(withLink(forced ? R"({"buildNumber":12,"upgradeType":2})" : R"({"buildNumber":12,"upgradeType":1})"));
        const auto done = runCheck(world);
        QVERIFY(prompt(world));
        QTest::mouseClick(prompt(world)->confirmButton(), Qt::LeftButton);
        // Polled because the address may be opened after the click returns. It must be opened
        // exactly once, with the link from the answer.
        QTRY_COMPARE(opened, QList<QUrl>({QUrl(kLink)}));
        QVERIFY(waitForRequestsToEnd());  // what the confirmation set off has run
        QCOMPARE(prompt(world) != nullptr, staysOpen);
        if (forced) {
            // Neither Escape, back nor a click outside puts a forced update off.
            QTest::keyClick(prompt(world), Qt::Key_Escape);
            QTest::keyClick(&world.window, Qt::Key_Escape);
            toolkit::Navigator::instance().back();
            QTest::mouseClick(world.pageHost->findChild<QWidget*>("popupBarrier"), Qt::LeftButton, {}, QPoint(2, 2));
            // Lets a close queued by one of the four attempts take effect, so a prompt that is
            // merely about to vanish does not pass.
            runQueuedEvents();
            QVERIFY(prompt(world));
            QVERIFY(MicrosoftStoreUpdate::isBusy());
        }
        // A prompt that stayed open still holds its check pending; without closing it the wait
        // below could not succeed.
        if (prompt(world))
            toolkit::Navigator::instance().closePopup(prompt(world));
        QVERIFY(waitFor(done));
        QVERIFY(!MicrosoftStoreUpdate::isBusy());
    }

    void noSignedInUserStopsQuietly()
    {
        SessionWorld world(server);
        signIn();
        // The token stays and just the user is taken away, so the missing user alone must end the
        // check: no report, no error, not busy.
        SessionWorld::home()->userDetail.reset();
        offer(Json::object());
        QVERIFY(waitFor(MicrosoftStoreUpdate::check()));
        QVERIFY(server.requestsTo(kReport).empty());
        QVERIFY(!MicrosoftStoreUpdate::isBusy());
    }

    void deviceIdentifierIsSent()
    {
        SessionWorld world(server);
        signIn();
        // An empty answer offers no build, so the check ends by itself and no dialog has to be
        // closed.
        offer(Json::object());
        QVERIFY(waitFor(runCheck(world)));
        QCOMPARE(server.requestsTo(kReport).at(0).json()["deviceId"], Json("MID-1"));
    }
};

QTEST_MAIN(TestStoreUpdate)
#include "tst_store_update.moc"
