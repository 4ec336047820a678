/*
 * Drives the settings screens of a Qt Widgets app end to end, with a scripted local back office in
 * place of the real service. Screen tests build an AccountScreenWorld on that server, click or
 * type into its window, then check the navigator's route, the session store, the requests received
 * or the pixels drawn. Rows and account items are also tested alone, without a world. The server
 * object is shared by the whole run and reset before each test, while the navigator and the
 * session store are reached through static access, so a test sets up the stored session it depends
 * on.
 */
#include "AccountScreenWorld.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/account/AccountItem.h"
#include "modules/settingPage/SettingRow.h"
#include "modules/settingPage/setting/SettingController.h"
#include "services/update/OpenExternalUrl.h"
#include "support/LineBreaks.h"
#include "toolkit/Spinner.h"
#include "toolkit/TextEditingController.h"
#include "toolkit/Translations.h"
#include "utils/navigation/TermsOfServiceLauncher.h"
#include "widget/SoftwareWidget.h"

#include "VelmoraBuildConfig.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;

class TestSetting : public QObject {
    Q_OBJECT

    FakeBackOffice server;

    // Looks a row up by its accessible name, which callers pass through tr_ so that it matches the
    // language on screen. Hidden rows are skipped, because a row can exist in the widget tree
    // without being shown. Returns null when no visible row has that label.
    static SettingRow* row(QWidget* root, const QString& label)
    {
        for (auto* r : root->findChildren<SettingRow*>())
            if (r->isVisible() && r->accessibleName() == label)
                return r;
        return nullptr;
    }

private slots:
    void initTestCase() { QVERIFY(server.start() > 0); }
    void init()
    {
        // Qt Test runs init before every test function and again for each data row. Clearing the
        // requests lets a test count exactly what it caused, as the stalled sign-out test does
        // when it expects one logout call. The getClientMsg answer is scripted after the clearing,
        // so that it is in place for every test.
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", "/m/app/set/getClientMsg", 200, "success", Json::object());
    }

    // A right-to-left layout mirrors a settings row: icon at the right, chevron at the left and
    // pointing left, the label from the right edge.
    void rowMirrorsInRightToLeft_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void rowMirrorsInRightToLeft()
    {
        QFETCH(bool, rtl);
        SettingRow row(QStringLiteral("Language"), QStringLiteral("./images/3.0x/setting_icon3x.png"), true);
        row.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        row.resize(300, 52);
        // grab() renders the row without it ever being shown, so layout direction and size have to
        // be set first. The bands below are columns of this image, for a row 300 wide.
        const QImage image = row.grab().toImage();
        // Whether a band of columns holds a pixel that `match` accepts.
        auto has = [&image](int from, int to, const std::function<bool(const QColor&)>& match) {
            // Columns run from `from` up to but not including `to`. Rows 8 to 43 of the 52 are
            // scanned, which leaves out 8 at the top and 8 at the bottom, so whatever is drawn
            // along those edges cannot count as a match.
            for (int x = from; x < to; ++x)
                for (int y = 8; y < 44; ++y)
                    if (match(image.pixelColor(x, y)))
                        return true;
            return false;
        };
        // 0x7A is 122, so each channel may lie from 103 to 141, which leaves room for
        // antialiasing. Ink needs every channel below 60, so no pixel can count as both grey and
        // ink.
        auto grey = [](const QColor& c) { return qAbs(c.red() - 0x7A) < 20 && qAbs(c.green() - 0x7A) < 20 && qAbs(c.blue() - 0x7A) < 20; };
        auto ink = [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
        // A band [a, b) mirrors to [300 - b, 300 - a): the chevron's 270 to 288 becomes 12 to 30,
        // and the label's 50 to 150 becomes 150 to 250. The empty band would mirror to 40 to 140,
        // but the right-to-left case starts at 60 and so checks a slightly narrower stretch.
        auto chevronBand = rtl ? std::pair(12, 30) : std::pair(270, 288);
        auto labelBand = rtl ? std::pair(150, 250) : std::pair(50, 150);
        auto emptyBand = rtl ? std::pair(60, 140) : std::pair(160, 260);
        // Pictures are written only when this variable names a directory; the checks below run
        // either way.
        const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            image.save(QStringLiteral("%1/setting-row-%2.png").arg(dir, rtl ? "rtl" : "ltr"));
        QVERIFY(has(chevronBand.first, chevronBand.second, grey));
        QVERIFY(has(labelBand.first, labelBand.second, ink));
        QVERIFY(!has(emptyBand.first, emptyBand.second, ink));
    }

    // An account row's value too long for its line breaks where a reader sees a break: a
    // country's name before its dialling code, an address before its "@" or a "."; each line whole.
    void accountValueBreaksBetweenItsParts_data()
    {
        QTest::addColumn<QString>("value");
        // widthOf is the leading part of the value that has to fit on one line; its measured width
        // becomes the width of the item.
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<testsupport::BreakRule>("rule");
        // The width has room for the name and "(+" but not for "44)". Filling the line greedily
        // would leave the bracket apart from its digits, so only a break placed before the bracket
        // satisfies the rule.
        QTest::newRow("Russian country and code") << QString::fromUtf8("Великобритания(+44)") << QString::fromUtf8("Великобритания(+")
                                                  << testsupport::BreakRule::Bracket;
        QTest::newRow("e-mail address") << QStringLiteral("owner.account@demo-shop.example.com") << QStringLiteral("owner.account@demo-s")
                                        << testsupport::BreakRule::Address;
    }
    void accountValueBreaksBetweenItsParts()
    {
        QFETCH(QString, value);
        QFETCH(QString, widthOf);
        QFETCH(testsupport::BreakRule, rule);
        QWidget window;
        toolkit::TextEditingController text(value);
        auto* item = new AccountItem(QString::fromUtf8("Страна"), QString(), &text, false, &window);
        // The measurement is valid only while the item draws its value in this same font. The
        // extra pixel lets the measured part itself fit.
        const int width = QFontMetrics(FontStyleConstant::fontStylew400_16()).horizontalAdvance(widthOf) + 1;
        item->setGeometry(0, 0, width, item->heightForWidth(width));
        window.resize(item->size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList cut;
        const QStringList lines = testsupport::linesDrawnBy(item, &cut);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" / "))));
        // One line for the caption and at least two for the value; fewer would mean the value
        // never wrapped and the case tested nothing.
        QVERIFY(lines.size() >= 3);
        // The caption's line, then the value's.
        QCOMPARE(lines.first(), QString::fromUtf8("Страна"));
        int inside = 0;
        const QStringList faults = testsupport::lineBreakFaults(rule, value, lines.mid(1), &inside);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\nlines: ") + lines.join(QStringLiteral(" | "))));
        QVERIFY(inside >= 1);
    }

    void userComesFromTheHolder()
    {
        AccountScreenWorld world(server, ownerJson());
        auto* c = toolkit::find<SettingController>();
        // Checked at once, without polling: with the user already in the holder, the controller
        // has to be loaded as soon as the world is built.
        QVERIFY(c->loaded());
        QCOMPARE(world.find<QLabel>("userEmail")->text(), QStringLiteral("owner@demo.quilmar.example"));
        QTest::mouseClick(row(&world.window, tr_(QStringLiteral("账号"))), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/account"));
    }

    // A row tapped with the mouse is drawn plain again once the page it opened is left, by Esc or
    // by the back arrow: the same pixels as a row that was never touched.
    void tappedRowIsPlainAfterComingBack_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("back arrow") << false;
    }
    void tappedRowIsPlainAfterComingBack()
    {
        QFETCH(bool, escape);
        AccountScreenWorld world(server, ownerJson());
        SettingRow* account = row(&world.window, tr_(QStringLiteral("账号")));
        SettingRow* share = row(&world.window, tr_(QStringLiteral("分享")));
        QVERIFY(account && share);
        // One background pixel, 4 in from the right edge and 4 down, stands for the row's look.
        // The reference colour comes from the share row, which this test never clicks, and the
        // same point is later read from the account row.
        const QPoint blank(account->width() - 4, 4);  // away from icon, label and line
        const QColor untouched = share->grab().toImage().pixelColor(blank);
        QTest::mouseClick(account, Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/account"));
        // A changed route does not by itself show that the window has finished moving, so
        // stillness is awaited before the next input, and again below before the pixel is read.
        waitForStillness(world.window);
        // The key goes to the widget holding focus, as a real key press would; the window takes it
        // when nothing has focus.
        if (escape)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &world.window, Qt::Key_Escape);
        else
            QTest::mouseClick(world.page()->findChild<QWidget*>(QStringLiteral("backButton")), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/setting"));
        waitForStillness(world.window);
        QCOMPARE(account->grab().toImage().pixelColor(blank), untouched);
    }

    void userComesFromTheStoredSignIn_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored sign-in") << true;
        QTest::newRow("nothing stored") << false;
    }
    void userComesFromTheStoredSignIn()
    {
        QFETCH(bool, stored);
        AccountScreenWorld world(server, ownerJson());
        if (stored) {
            // The stored copy differs from the holder's user only in its e-mail, so seeing
            // "stored@" on screen proves which source was read.
            Json user = ownerJson();
            user["email"] = "stored@demo.quilmar.example";
            QVERIFY(valueOf(SecureSessionStore::setLoginInfo(QString::fromStdString(user.dump()))).has_value());
        }
        // The world starts with a user in the holder, so the holder is emptied first, and the
        // store has been written before that. Only then is the settings route opened anew, and the
        // controller is looked up after the navigation.
        AccountScreenWorld::home()->userDetail.reset();
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/setting"));
        auto* c = toolkit::find<SettingController>();
        // Arrival of the stored user can be polled for. Its absence cannot, since "not loaded" is
        // already true at the start, so the other branch first waits until pending work has
        // finished.
        if (stored) {
            QTRY_VERIFY(c->loaded());
            QTRY_COMPARE(world.find<QLabel>("userEmail")->text(), QStringLiteral("stored@demo.quilmar.example"));
        } else {
            // The store has answered the read (it works in order) and what followed has run.
            QVERIFY(waitFor(SecureSessionStore::getToken()));
            QVERIFY(waitForRequestsToEnd());
            QVERIFY(!c->loaded());
            QVERIFY(world.find<toolkit::Spinner>(""));
        }
    }

    void exitSignsOutEvenWithoutTheService()
    {
        // This test needs a service that stops answering, so it runs its own and leaves the shared
        // server up for the other tests. It stops only after the world is built and the token
        // stored.
        FakeBackOffice gone;
        gone.start();
        AccountScreenWorld world(gone, ownerJson());
        QVERIFY(valueOf(SecureSessionStore::setToken(QStringLiteral("tok-17"))).has_value());
        gone.stop();
        QTest::mouseClick(world.find<QPushButton>("exitButton"), Qt::LeftButton);
        // The wait has its own time limit, because the call to the stopped service may have to
        // fail before the login page appears.
        QTRY_COMPARE_WITH_TIMEOUT(toolkit::Navigator::instance().stack(), QStringList({"/login"}), testsupport::waitMs(20000));
        QVERIFY(AccountScreenWorld::home()->token.isEmpty());
        // An empty token is the expected result, so a failed read is turned into "<error>" and
        // cannot pass for one.
        QCOMPARE(valueOf(SecureSessionStore::getToken()).value_or(QStringLiteral("<error>")), QString());
    }

    void exitAgainstAStalledServiceSignsOutAtOnce()
    {
        AccountScreenWorld world(server, ownerJson());
        QVERIFY(valueOf(SecureSessionStore::setToken(QStringLiteral("tok-17"))).has_value());
        QVERIFY(valueOf(SecureSessionStore::setLoginInfo(QString::fromStdString(ownerJson().dump()))).has_value());
        server.onEnvelope("POST", "/m/zorvApp/login/logout", 200, "ok");
        server.hold("/m/zorvApp/login/logout");  // the sign-out does not wait for the service's answer
        QTest::mouseClick(world.find<QPushButton>("exitButton"), Qt::LeftButton);
        // The answer is still held here and is released only at the end of the test, so reaching
        // the login page shows that signing out does not depend on it.
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login"}));
        QVERIFY(AccountScreenWorld::home()->token.isEmpty());
        // What the next start would read: nothing.
        const auto stored = valueOf(SecureSessionStore::readSessionForRestore());
        QVERIFY(stored);
        QVERIFY(stored->token.isEmpty() && stored->loginInfo.isEmpty());
        // The service is still told, with the token of the session that ended.
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/login/logout").size(), size_t(1));
        const auto sent = server.requestsTo("/m/zorvApp/login/logout").at(0);
        QCOMPARE(sent.header("token"), std::string("tok-17"));
        QCOMPARE(sent.params.at("id"), std::string("17"));
        // The held answer is let go and the request drained, so that no reply is still under way
        // when the world is destroyed or the next test begins.
        server.release("/m/zorvApp/login/logout");
        QVERIFY(waitForRequestsToEnd());
    }

    void agreementAddresses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        QTest::newRow("agreement") << 2 << QStringLiteral("zh_CN") << QStringLiteral("/#/zorvUserAgreement?lang=zh_CN");
        QTest::newRow("privacy") << 1 << QStringLiteral("en_GB") << QStringLiteral("/#/zorvPrivacyPolic?lang=en_GB");
        // Only kind 2 leads to the agreement. Kind 0 with ja_JP is expected to give the web host
        // followed by "/#/zorvPrivacyPolic?lang=ja_JP", the same page as kind 1.
        QTest::newRow("any other kind") << 0 << QStringLiteral("ja_JP") << QStringLiteral("/#/zorvPrivacyPolic?lang=ja_JP");
    }
    void agreementAddresses()
    {
        QFETCH(int, kind);
        QFETCH(QString, language);
        QFETCH(QString, path);
        QCOMPARE(TermsOfServiceLauncher::urlFor(kind, language), QString::fromUtf8(VelmoraBuildConfig::webHost) + path);
    }

    void softwareRowsOpenTheBrowserAndTheContactPage()
    {
        QList<QUrl> opened;
        auto previous = externalUrlHandler();
        // externalUrlHandler() returns a reference, so assigning to it replaces the handler the
        // app calls. The clicks then collect addresses in a list and no browser starts.
        externalUrlHandler() = [&opened](const QUrl& url) {
            opened << url;
            return false;  // a refusal is dropped silently
        };
        AccountScreenWorld world(server, ownerJson());
        QTest::mouseClick(row(&world.window, tr_(QStringLiteral("软件信息"))), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/software-information"));
        QTest::mouseClick(row(&world.window, tr_(QStringLiteral("用户协议"))), Qt::LeftButton);
        QTest::mouseClick(row(&world.window, tr_(QStringLiteral("隐私政策"))), Qt::LeftButton);
        QTRY_COMPARE(opened.size(), 2);
        QVERIFY(opened[0].toString(QUrl::FullyEncoded).contains(QStringLiteral("zorvUserAgreement")));
        QVERIFY(opened[1].toString(QUrl::FullyEncoded).contains(QStringLiteral("zorvPrivacyPolic")));
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/software-information"));

        QTest::mouseClick(row(&world.window, tr_(QStringLiteral("联系我们"))), Qt::LeftButton);
        QTRY_VERIFY(world.find<SoftwareWidget>(""));
        QStringList numbers;
        // Only labels on show are counted, and they are compared in the order findChildren returns
        // them, so the service number has to come before the hotline.
        for (auto* label : world.window.findChildren<QLabel*>(QStringLiteral("contactNumber")))
            if (label->isVisible())
                numbers << label->text();
        // The window is wider than tall: both lines show.
        QCOMPARE(numbers, QStringList({QString::fromUtf8(VelmoraBuildConfig::servicePhone), QString::fromUtf8(VelmoraBuildConfig::minorHotline)}));
        toolkit::Navigator::instance().back();
        QTRY_VERIFY(!world.find<SoftwareWidget>(""));
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/software-information"));
        externalUrlHandler() = previous;
    }

    // While a dialog or the contact page is open over a page, a screen reader finds only what is
    // open: the page under it is out of the tree and reports itself invisible, though it is still
    // drawn. Esc closes what was opened by Return, and the page is back in the tree with the
    // keyboard on the control that opened it.
    void pageUnderAnOpenDialogIsHiddenFromReaders_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("openerName");  // the opener's accessible name, as a key
        QTest::newRow("contact page over software information") << QStringLiteral("/software-information") << QStringLiteral("联系我们");
        QTest::newRow("account closure over the account page") << QStringLiteral("/account") << QStringLiteral("注销账号");
    }
    void pageUnderAnOpenDialogIsHiddenFromReaders()
    {
        QFETCH(QString, route);
        QFETCH(QString, openerName);
        AccountScreenWorld world(server, ownerJson());
        // Keyboard focus and QApplication::focusWidget() depend on the window being active, and
        // the checks below rely on both.
        world.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.window));
        if (route == QLatin1String("/account"))
            world.openAccount();
        else
            toolkit::Navigator::instance().toNamed(route);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), route);
        QWidget* page = world.page();
        QWidget* opener = nullptr;
        // The opener may carry the key as its accessible name or as its button text, so either
        // matches. The loop does not stop at a hit, so the last visible match is the one used.
        for (auto* button : page->findChildren<QAbstractButton*>())
            if (button->isVisible() && (button->accessibleName() == tr_(openerName) || button->text() == tr_(openerName)))
                opener = button;
        QVERIFY(opener);
        QVERIFY(QAccessible::queryAccessibleInterface(world.pageHost));
        // The host's accessible node is queried afresh on every call, since its children change as
        // something opens and closes. Only direct children are compared, which is where the page
        // is expected to sit.
        const auto inTree = [&world, page] {
            QAccessibleInterface* hostNode = QAccessible::queryAccessibleInterface(world.pageHost);
            for (int i = 0; i < hostNode->childCount(); ++i)
                if (QAccessibleInterface* child = hostNode->child(i); child && child->object() == page)
                    return true;
            return false;
        };
        QVERIFY(inTree());
        QVERIFY(!QAccessible::queryAccessibleInterface(page)->state().invisible);

        // Opening by keyboard gives the opener focus beforehand, which is what the final check
        // expects to find restored.
        opener->setFocus(Qt::TabFocusReason);
        QTest::keyClick(opener, Qt::Key_Return);
        QTRY_VERIFY(toolkit::Navigator::instance().isPopupOpen());
        QVERIFY(page->isVisible());  // still drawn under what is open
        QVERIFY(!inTree());
        QVERIFY(QAccessible::queryAccessibleInterface(page)->state().invisible);
        // What is open is in the tree, with the keyboard in it.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && !page->isAncestorOf(focused));
        bool openInTree = false;
        QAccessibleInterface* hostNode = QAccessible::queryAccessibleInterface(world.pageHost);
        // Passes when a visible child of the host contains the focused widget. isAncestorOf is
        // false for a widget and itself, so the focus has to be on something inside the opened
        // layer, not on the layer's own top widget.
        for (int i = 0; i < hostNode->childCount(); ++i)
            if (QAccessibleInterface* child = hostNode->child(i); child && !child->state().invisible)
                openInTree = openInTree || (qobject_cast<QWidget*>(child->object()) && qobject_cast<QWidget*>(child->object())->isAncestorOf(focused));
        QVERIFY(openInTree);

        QTest::keyClick(focused, Qt::Key_Escape);
        QTRY_VERIFY(!toolkit::Navigator::instance().isPopupOpen());
        // Not polled: once the navigator reports nothing open, the page has to be back in the tree
        // already, with focus returned to its opener.
        QVERIFY(inTree());
        QVERIFY(!QAccessible::queryAccessibleInterface(page)->state().invisible);
        QCOMPARE(QApplication::focusWidget(), opener);
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The .moc include follows because a
// Q_OBJECT class defined in a .cpp file needs its generated code compiled into the same unit.
QTEST_MAIN(TestSetting)
#include "tst_setting.moc"
