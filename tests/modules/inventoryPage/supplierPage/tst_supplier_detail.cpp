/*
 * Drives the supplier detail page with simulated clicks and keys against a fake back office, then
 * checks what is drawn, what is sent and which route is left showing. A test scripts the service's
 * answers before it opens the page, because the page asks for its supplier as soon as it opens.
 * The way in is a click on a row of the supplier list, so the list must have loaded and settled
 * first. One server serves the whole run while the window and its routes are built anew for a
 * test, which is why scripts are cleared before each test and open requests are waited out after
 * it. Where requests are counted after an action, the log is usually emptied just before that
 * action.
 */
#include "DemoSuppliers.h"
#include "SupplierTestWorld.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "support/SessionTestSupport.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <future>

using namespace suppliertest;
using namespace testsupport;

namespace {

// The id matches the fifth row that scriptList makes, but the name differs from that row's
// "Supplier 5", so a form showing "Golden Dairy" must have taken it from the getOne answer. The
// email is in this answer but not in the body expected from a save.
Json supplierFive()
{
    return Json::parse(R"({"city":"Toronto","contact":"Noah Tremblay","email":"orders5@supplier.example","id":5,
        "memo":"Delivers Tuesdays","name":"Golden Dairy","postCode":"5021","province":"Ontario","street":"14 Market Lane",
        "sysCountryId":2,"sysTenantId":11,"sysZoneId":2,"telephone":"2079460248","webSite":"www.golden.example"})");
}

// Wraps the supplier in the success envelope that the page reads its data from; the delay is
// handed on to the fake service and is zero unless a test asks for one.
FakeBackOffice::Response answer(const Json& supplier, int delayMs = 0)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", supplier), delayMs);
}

// Matches a delete of any numeric id, so a request for the wrong supplier is still answered and
// shows up as a missing entry when a test counts the requests for id 5.
const std::string deletePattern = "/m/app/stockSupplier/delete/[0-9]+";

// Where `w` lies in the window.
QRect supplierBoxIn(QWidget* window, QWidget* w)
{
    // `w` must be a descendant of `window`, as mapTo requires. The result is used directly as
    // pixel positions in a grab of the window, which holds at a device pixel ratio of 1.
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// How many pixels of `area` in `shot` are of the brand blue's kind (blue well above red).
int supplierBluePixels(const QImage& shot, const QRect& area)
{
    int blue = 0;
    // QRect's right and bottom are the last pixels inside it, hence <= in both loops. The area
    // must lie within the shot.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            // The comparison adds 1 or 0. Red 20 with blue 120 differs by 100 and counts; white
            // and greys differ by 0 and do not.
            blue += qBlue(p) - qRed(p) > 60;
        }
    return blue;
}

// Asks for near white rather than pure white: 246 in all three channels passes, 245 in one of them
// fails.
bool supplierWhite(QRgb p)
{
    return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
}

// What the delete confirmation on screen draws otherwise than its layout gives, one line each.
// Narrow: the title and question centred, Cancel outlined at the left end and the confirm filled
// at the right end of the last row. Wide: a white panel `panelSize` in the middle of the window,
// title and question from the left, and text buttons at its lower right, the confirm 24 design
// units right of Cancel.
QStringList supplierDeleteDialogFaults(QWidget* window, bool wide, const QSize& panelSize, int gap)
{
    // The dialog must be open and at rest before the call, since the panel and both buttons are
    // used as soon as they are looked up. Faults are collected rather than stopping at the first,
    // so one failed run reports everything that is off; an empty list means the drawing is as
    // expected.
    QStringList faults;
    auto* panel = window->findChild<QWidget*>(QStringLiteral("confirmPanel"));
    auto* cancel = panel->findChild<QWidget*>(QStringLiteral("dialogCancel"));
    auto* confirm = panel->findChild<QWidget*>(QStringLiteral("dialogConfirm"));
    // One grab serves all the pixel checks, so they judge the same frame. RGB32 gives plain colour
    // values to compare.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect box = supplierBoxIn(window, panel);
    const QRect no = supplierBoxIn(window, cancel);
    const QRect yes = supplierBoxIn(window, confirm);
    if (!supplierWhite(shot.pixel(box.left() + 8, box.top() + 8)))
        faults << QStringLiteral("the panel is not white");
    // QRect::center rounds to whole pixels, so two boxes of odd and even size can differ slightly
    // even when centred; 2 pixels are allowed for that.
    const QPoint centre = window->rect().center();
    if (qAbs(box.center().x() - centre.x()) > 2 || qAbs(box.center().y() - centre.y()) > 2)
        faults << QStringLiteral("the panel is not in the middle of the window");
    for (const DrawnText& run : drawnTexts(panel)) {
        // Only the title and the question are measured here; the button labels are drawn texts of
        // the panel too and are skipped.
        if (run.text != T("删除1") && run.text != T("是否删除该供应商"))
            continue;
        const int left = run.ink.left();
        // Counts the free pixels right of the ink. In a panel 300 wide, ink from 100 to 199 leaves
        // 100 on the left and 300 - 1 - 199 = 100 on the right, which is centred.
        const int right = panel->width() - 1 - run.ink.right();
        if (!wide && qAbs(left - right) > 3)
            faults << QStringLiteral("\"%1\" is not centred (%2 left, %3 right)").arg(run.text).arg(left).arg(right);
        if (wide && left > 30)
            faults << QStringLiteral("\"%1\" does not start at the left (%2)").arg(run.text).arg(left);
    }
    // Inside each button, clear of its label: the fill of a filled button, white otherwise.
    const QRgb noInside = shot.pixel(no.left() + 4, no.center().y());
    const QRgb yesInside = shot.pixel(yes.left() + 4, yes.center().y());
    // This holds for both layouts: a text button has blue in its label, an outlined one also in
    // its border, and a filled one in its fill.
    if (supplierBluePixels(shot, no) == 0 || supplierBluePixels(shot, yes) == 0)
        faults << QStringLiteral("a button's label or border is not in the brand blue");
    if (wide) {
        if (box.size() != panelSize)
            faults << QStringLiteral("the panel is %1 x %2").arg(box.width()).arg(box.height());
        if (!supplierWhite(noInside) || !supplierWhite(yesInside))
            faults << QStringLiteral("the buttons are not text buttons");
        // Counts the pixels strictly between the buttons. If Cancel ends at 199 and the confirm
        // starts at 224, the gap is 224 - 199 - 1 = 24.
        if (yes.left() - no.right() - 1 != gap)
            faults << QStringLiteral("the buttons are %1 apart").arg(yes.left() - no.right() - 1);
        // The margins are upper limits, while the two bottoms must be equal so that the buttons
        // stand on one line.
        if (box.right() - yes.right() > 24 || box.bottom() - yes.bottom() > 16 || no.bottom() != yes.bottom())
            faults << QStringLiteral("the buttons are not at the lower right");
    } else {
        if (!supplierWhite(noInside))
            faults << QStringLiteral("Cancel is not outlined");
        // Asks for more blue than the 60 used when counting pixels, because this sample must hit
        // the solid fill and not the softened edge of a letter.
        if (qBlue(yesInside) - qRed(yesInside) < 80)
            faults << QStringLiteral("the confirm is not filled");
        if (no.left() - box.left() > 28 || box.right() - yes.right() > 28 || no.top() != yes.top())
            faults << QStringLiteral("the buttons are not at the two ends of one row");
        // In a panel 300 wide each button may take up to 100, so buttons stretched to share the
        // row are reported.
        if (no.width() > box.width() / 3 || yes.width() > box.width() / 3)
            faults << QStringLiteral("the buttons are not small");
    }
    return faults;
}

}  // namespace

// Qt Test runs initTestCase once, and init and cleanup around each test, or around each data row
// where a test has a _data partner. Rows therefore start from fresh scripts and a fresh window.
class TestSupplierDetail : public QObject {
    Q_OBJECT
private:
    // Declared before `world`, so that `world`, which is built on a reference to it, is destroyed
    // first.
    FakeBackOffice server;
    std::unique_ptr<SupplierWorld> world;

    // Looked up on each call rather than stored, because the tests go on after the page and its
    // controller have been left.
    SupplierDetailController* c() { return toolkit::find<SupplierDetailController>(); }
    // Opens supplier 5 (the fifth row) from the list.
    void openDetail(bool waitForLoad = true)
    {
        // The scripts for the supplier must be in place by now, as the list loads at once and the
        // click further down starts the detail's own request.
        world = std::make_unique<SupplierWorld>(server);
        QTRY_VERIFY(!toolkit::find<SupplierController>()->isLoading());
        QVERIFY(world->settled());
        auto* list = world->find<toolkit::ListContainer>("pagedList");
        // Rows count from 0, so row 4 holds the supplier with id 5.
        QVERIFY(list && list->rowWidget(4));
        QTest::mouseClick(list->rowWidget(4), Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier-detail"));
        // A failed load also ends the wait, so tests of broken answers can use this helper. Pass
        // false when the answer is held back, as neither state would then be reached.
        if (waitForLoad)
            QTRY_VERIFY(c()->isLoaded() || c()->loadFailed());
        QVERIFY(world->settled());
    }
    void scriptSupplier(const Json& supplier, int delayMs = 0)
    {
        // The supplier and the delay are captured by value, because the script answers later,
        // after the caller's objects may have gone.
        server.on("GET", getOnePath, [supplier, delayMs](const FakeBackOffice::Request&) { return answer(supplier, delayMs); });
    }

private slots:
    void initTestCase()
    {
        // The tests compare with English texts such as "Canada" and "Germany", so the language has
        // to be set before the first page is built.
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        // Scripts left by the test before would otherwise still answer. The list is scripted again
        // straight away since nearly every test enters through it.
        server.clearScripts();
        scriptList(server);
    }
    void cleanup()
    {
        // Requests still running are let finish before the window goes and before the next init
        // removes the scripts that would answer them.
        QVERIFY(waitForRequestsToEnd());
        world.reset();
    }

    void loadsTheSupplierIntoTheForm()
    {
        scriptSupplier(supplierFive());
        // Holding the answer keeps the page in its loading state for as long as the checks below
        // need; without it the supplier could arrive before the body is grabbed.
        server.hold(getOnePath);
        openDetail(false);
        QTRY_COMPARE(server.heldCount(getOnePath), 1);
        // Until the supplier comes the body under the title bar is empty: one colour, no spinner.
        auto* frame = world->find<toolkit::PageFrame>("supplierDetailPhone");
        QVERIFY(frame && frame->body());
        const QImage body = frame->body()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A missing or tiny image would pass the one-colour check below without showing anything,
        // so the body must first have a real size.
        QVERIFY(!body.isNull() && body.height() > 100);
        QSet<QRgb> colours;
        for (int y = 0; y < body.height(); ++y)
            for (int x = 0; x < body.width(); ++x)
                colours.insert(body.pixel(x, y));
        QCOMPARE(colours.size(), 1);
        QVERIFY(!world->spinnerShown());
        // field() returns only visible fields, so null here means that no name field shows yet,
        // whether or not one has been created.
        QVERIFY(!world->field("供应商3"));
        QVERIFY(world->find("saveSupplier"));  // the title bar's Save stays
        QVERIFY(!c()->isLoaded());
        server.release(getOnePath);
        QTRY_VERIFY(c()->isLoaded());
        QVERIFY(!world->spinnerShown());
        // Parameters arrive as text, so the id is compared with the string "5" rather than a
        // number.
        QCOMPARE(server.requestsTo(getOnePath).at(0).params.at("id"), std::string("5"));
        QTRY_VERIFY(world->field("供应商3"));
        QCOMPARE(world->field("供应商3")->text(), QStringLiteral("Golden Dairy"));
        QCOMPARE(world->field("经理")->text(), QStringLiteral("Noah Tremblay"));
        QCOMPARE(world->field("电话1")->text(), QStringLiteral("2079460248"));
        QCOMPARE(world->field("邮编")->text(), QStringLiteral("5021"));
        // The two menus read different members of the supplier: the country comes from
        // sysCountryId and the dialling prefix from sysZoneId. Both are 2 here, which gives Canada
        // twice.
        QCOMPARE(world->find<toolkit::DropDown>("countryMenu")->currentText(), QStringLiteral("Canada"));
        QCOMPARE(world->find<toolkit::DropDown>("areaCodeMenu")->currentText(), QStringLiteral("Canada(+1)"));
        QVERIFY(world->find("deleteSupplier"));
        world->shot(QStringLiteral("supplier-detail-narrow"));
        // resizeTo has the navigator rebuild its pages, so the checks after it show that the
        // loaded values carry over into the wide layout.
        world->resizeTo(1000, 620);
        QTRY_VERIFY(world->find("supplierDetailWide"));
        QVERIFY(world->settled());
        QCOMPARE(world->field("供应商3")->text(), QStringLiteral("Golden Dairy"));
        world->shot(QStringLiteral("supplier-detail-wide"));
    }

    // Each row spoils one of the two ids and leaves the other good, which shows that the labels
    // are resolved apart: country 999 with zone 2 gives an empty country beside "Canada(+1)", and
    // country 110 with zone 0 gives "Germany" beside an empty prefix.
    void labelsOfMissingOrUnknownCountries_data()
    {
        QTest::addColumn<QString>("country");  // JSON of sysCountryId, "-" for absent
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("countryLabel");
        QTest::addColumn<QString>("areaCodeLabel");
        QTest::newRow("country 0") << "0" << "2" << "" << "Canada(+1)";
        QTest::newRow("unknown country") << "999" << "2" << "" << "Canada(+1)";
        QTest::newRow("no country") << "-" << "2" << "" << "Canada(+1)";
        QTest::newRow("zone 0") << "110" << "0" << "Germany" << "";
        QTest::newRow("unknown zone") << "110" << "999" << "Germany" << "";
        QTest::newRow("no zone") << "110" << "-" << "Germany" << "";
    }
    void labelsOfMissingOrUnknownCountries()
    {
        QFETCH(QString, country);
        QFETCH(QString, zone);
        Json supplier = supplierFive();
        // "-" removes the member altogether, which is a different case from 0. Other values are
        // stored as integers, not as strings.
        const auto put = [&supplier](const char* key, const QString& value) {
            if (value == QLatin1String("-"))
                supplier.erase(key);
            else
                supplier[key] = value.toLongLong();
        };
        put("sysCountryId", country);
        put("sysZoneId", zone);
        scriptSupplier(supplier);
        server.on("POST", savePath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"));
        });
        openDetail();
        // An id that is missing or matches no country leaves a label empty but must not count as a
        // failed load.
        QVERIFY(c()->isLoaded());
        QTEST(c()->countryLabel(), "countryLabel");
        QTEST(c()->areaCodeLabel(), "areaCodeLabel");
        QTEST(world->find<toolkit::DropDown>("countryMenu")->currentText(), "countryLabel");
        // Saved unchanged, the ids go back as they came (null when absent).
        world->click("saveSupplier");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        const Json body = server.requestsTo(savePath).at(0).json();
        // For the row with country 999 the label is empty, yet 999 must be sent. The id therefore
        // has to be kept from the answer and cannot be worked out from what the menu shows.
        QCOMPARE(body["sysCountryId"], country == QLatin1String("-") ? Json() : Json(country.toLongLong()));
        QCOMPARE(body["sysZoneId"], zone == QLatin1String("-") ? Json() : Json(zone.toLongLong()));
    }

    void saveSendsTheIdAfterTheContact()
    {
        scriptSupplier(supplierFive());
        server.on("POST", savePath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"));
        });
        openDetail();
        world->type("城市", QStringLiteral(" East"));
        // Drops the list request made on the way in, so the single list request expected at the
        // end can only be the reload after the save.
        server.clearRequests();
        world->click("saveSupplier");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        // Comparing the dumps is stricter than comparing values: an id sent as 5.0 would equal 5
        // as a number but differ as text.
        QCOMPARE(server.requestsTo(savePath).at(0).json().dump(),
                 Json::parse(R"({"city":"Toronto East","contact":"Noah Tremblay","id":5,"memo":"Delivers Tuesdays",
                    "name":"Golden Dairy","postCode":"5021","province":"Ontario","street":"14 Market Lane","sysCountryId":2,
                    "sysTenantId":11,"sysZoneId":2,"telephone":"2079460248","webSite":"www.golden.example"})")
                     .dump());
        QTRY_COMPARE(server.requestsTo(listPath).size(), size_t(1));
    }

    // A supplier edited, saved with a slow answer and typed into while the save runs: the typing
    // is refused, so what the page showed when it closed is what the service holds. Save still
    // takes a tap meanwhile, and sends nothing more.
    void typingDuringASaveIsRefused_data()
    {
        QTest::addColumn<QString>("field");   // the label key of the field typed into during the save
        QTest::addColumn<QString>("member");  // what the body holds of it
        QTest::newRow("remark") << "备注17" << "memo";
        QTest::newRow("city") << "城市" << "city";
    }
    void typingDuringASaveIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, member);
        scriptSupplier(supplierFive());
        server.on("POST", savePath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"));
        });
        // The save stays unanswered until the release below, which gives the typing a time when
        // the request is certain to be running.
        server.hold(savePath);
        openDetail();
        // Kept in a variable because constData points into it and is used on more than one line.
        const QByteArray key = field.toUtf8();
        world->type(key.constData(), QStringLiteral(" v1"));
        toolkit::TextField* typed = world->field(key.constData());
        const QString shown = typed->text();
        QVERIFY(shown.endsWith(QLatin1String(" v1")));
        server.clearRequests();
        world->click("saveSupplier");
        // Typing must wait until the save has reached the service; before that it would be an
        // ordinary edit that the form accepts.
        QTRY_COMPARE(server.heldCount(savePath), 1);
        QTest::mouseClick(typed, Qt::LeftButton);
        // Puts the cursor at the end, so that text let in by mistake would follow " v1" and be
        // seen in the comparison.
        QTest::keyClick(typed, Qt::Key_End);
        QTest::keyClicks(typed, QStringLiteral(" and v2"));
        QCOMPARE(typed->text(), shown);
        QVERIFY(world->find<QPushButton>("saveSupplier")->isEnabled());
        world->click("saveSupplier");
        server.release(savePath);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        // Gives a second save started by the extra tap the time to reach the log; counting
        // straight after the route change could miss it.
        QVERIFY(waitForRequestsToEnd());
        const auto sent = server.requestsTo(savePath);
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QString::fromStdString(sent[0].json()[member.toStdString()].get<std::string>()), shown);
    }

    void saveChecksTheRequiredFields()
    {
        scriptSupplier(supplierFive());
        openDetail();
        world->field("经理")->clear();
        // Both the widget and the controller's text are emptied, so the check finds no manager
        // whichever of them it reads.
        c()->contactController.clear();
        world->click("saveSupplier");
        QTRY_COMPARE(world->toast(), T("请填写经理名字"));
        QVERIFY(server.requestsTo(savePath).empty());
    }

    void deleteAfterConfirmation_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("narrow") << false;
        QTest::newRow("wide") << true;
    }
    void deleteAfterConfirmation()
    {
        QFETCH(bool, wide);
        scriptSupplier(supplierFive());
        server.onPattern("DELETE", deletePattern, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"));
        });
        openDetail();
        if (wide) {
            world->resizeTo(1000, 620);
            QTRY_VERIFY(world->find("supplierDetailWide"));
            QVERIFY(world->settled());
        }
        world->click("deleteSupplier");
        QTRY_VERIFY(world->find("confirmPanel"));
        QCOMPARE(world->find<QLabel>("dialogTitle")->text(), T("删除1"));
        QCOMPARE(world->find<QLabel>("dialogContent")->text(), T("是否删除该供应商"));
        QCOMPARE(world->find<QPushButton>("dialogCancel")->text(), T("取消13"));
        QCOMPARE(world->find<QPushButton>("dialogConfirm")->text(), T("确定23"));
        // Positions and colours are measured from a grab, so a dialog still moving or fading in
        // would give false faults.
        QVERIFY(waitForStillness(world->screen.window));
        world->shot(QStringLiteral("supplier-delete-") + QTest::currentDataTag());
        const QStringList drawn = supplierDeleteDialogFaults(&world->screen.window, wide,
                                                             QSize(toolkit::scaledWidth(390), toolkit::scaledHeight(158)),
                                                             toolkit::scaledWidth(24));
        QVERIFY2(drawn.isEmpty(), qPrintable(drawn.join(QLatin1Char('\n'))));
        server.clearRequests();
        world->click("dialogConfirm");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        const auto deletes = server.requestsTo("/m/app/stockSupplier/delete/5");
        QCOMPARE(deletes.size(), size_t(1));
        QCOMPARE(deletes[0].method, std::string("DELETE"));
        // The id travels twice, in the path and in the query, and both must name the supplier that
        // is open.
        QCOMPARE(deletes[0].query, std::string("id=5"));
        QTRY_COMPARE(server.requestsTo(listPath).size(), size_t(1));
    }

    // The delete's "确定23" runs the save's checks first: a name, manager or telephone emptied
    // shows its toast over the open confirmation, which keeps the keyboard, and deletes nothing.
    void deleteRefusedByTheChecks_data()
    {
        QTest::addColumn<QString>("emptied");  // the field's label key
        QTest::addColumn<QString>("toastKey");
        QTest::addColumn<bool>("wide");
        // Two layouts times three fields make six rows, named for instance "narrow, no name" and
        // "wide, no telephone".
        for (bool wide : {false, true}) {
            const char* layout = wide ? "wide" : "narrow";
            QTest::addRow("%s, no name", layout) << "供应商3" << "请填写供应商名字" << wide;
            QTest::addRow("%s, no manager", layout) << "经理" << "请填写经理名字" << wide;
            QTest::addRow("%s, no telephone", layout) << "电话1" << "请填写电话号码" << wide;
        }
    }
    void deleteRefusedByTheChecks()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, toastKey);
        QFETCH(bool, wide);
        scriptSupplier(supplierFive());
        server.onPattern("DELETE", deletePattern, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"));
        });
        openDetail();
        if (wide) {
            world->resizeTo(1000, 620);
            QTRY_VERIFY(world->find("supplierDetailWide"));
            QVERIFY(world->settled());
        }
        // Focus and keys are part of this test, and QApplication reports a focus widget only while
        // one of its windows is active.
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        QLineEdit* field = world->field(emptied.toUtf8().constData());
        QVERIFY(field);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        // Empties the field with a key press rather than clear(), so the change reaches the form
        // the way a user's edit does.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
        server.clearRequests();

        world->click("deleteSupplier");
        QTRY_VERIFY(world->find("confirmPanel"));
        auto* confirm = world->find<QPushButton>("dialogConfirm");
        // The confirmation opens with the focus on Cancel, so Return would close it unless the
        // focus is moved first.
        confirm->setFocus(Qt::TabFocusReason);
        QTest::keyClick(confirm, Qt::Key_Return);
        QTRY_COMPARE(world->toast(), T(toastKey.toUtf8().constData()));
        QVERIFY(waitUntilQuiet());  // a delete the tap had started would be in the log by now
        QVERIFY(server.requestsTo("/m/app/stockSupplier/delete/5").empty());
        QVERIFY(world->find<QPushButton>("dialogConfirm") && world->find<QPushButton>("dialogConfirm")->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(world->find<QPushButton>("dialogConfirm")));
        QCOMPARE(world->screen.route(), QStringLiteral("/supplier-detail"));
        QVERIFY(!c()->isBusy());
        // The emptied field must stay empty: a refused delete does not bring the loaded value
        // back.
        QCOMPARE(field->text(), QString());
    }

    // The delete confirmation opens with the keyboard on Cancel: Return there deletes nothing.
    // Tab reaches the confirm button, and Return on it deletes once.
    void deleteConfirmationStartsOnCancel()
    {
        scriptSupplier(supplierFive());
        server.onPattern("DELETE", deletePattern, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"));
        });
        openDetail();
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        server.clearRequests();
        auto* remove = world->find<QPushButton>("deleteSupplier");
        remove->setFocus(Qt::TabFocusReason);
        QTest::keyClick(remove, Qt::Key_Space);
        QTRY_VERIFY(world->find("confirmPanel"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(world->find<QPushButton>("dialogCancel")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!world->find("confirmPanel"));
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo("/m/app/stockSupplier/delete/5").empty());
        QCOMPARE(world->screen.route(), QStringLiteral("/supplier-detail"));

        // Closing the dialog hands the focus back to the button that opened it, and the second
        // round starts from there with the keyboard alone.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(remove));
        QTest::keyClick(remove, Qt::Key_Space);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(world->find<QPushButton>("dialogCancel")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* confirm = world->find<QPushButton>("dialogConfirm");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(confirm));
        QCOMPARE(QAccessible::queryAccessibleInterface(confirm)->text(QAccessible::Name), T("确定23"));
        QTest::keyClick(confirm, Qt::Key_Return);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        // The log is not cleared between the two rounds, so a delete sent by Return on Cancel
        // would make this 2.
        QCOMPARE(server.requestsTo("/m/app/stockSupplier/delete/5").size(), size_t(1));
    }

    // While a save or delete that the service answers slowly runs, the page shows no spinner and
    // both buttons stay as they were; leaving the page ends the request instead of leaving it to
    // run for minutes.
    void slowRequestEndsWithThePage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("delete") << "delete";
        QTest::newRow("save") << "save";
    }
    void slowRequestEndsWithThePage()
    {
        QFETCH(QString, action);
        scriptSupplier(supplierFive());
        // The handlers hold copies of the shared future, so both scripts can wait on the same gate
        // while the test keeps the promise that opens it.
        auto release = std::make_shared<std::promise<void>>();
        std::shared_future<void> gate = release->get_future().share();
        const auto slow = [gate](const FakeBackOffice::Request&) {
            // The wait ends after ten seconds at the latest, so the handler returns even if the
            // test stops before opening the gate.
            gate.wait_for(std::chrono::seconds(10));
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"));
        };
        server.onPattern("DELETE", deletePattern, slow);
        server.on("POST", savePath, slow);
        openDetail();
        server.clearRequests();
        if (action == "delete") {
            world->click("deleteSupplier");
            QTRY_VERIFY(world->find("confirmPanel"));
            world->click("dialogConfirm");
            QTRY_COMPARE(server.requestsTo("/m/app/stockSupplier/delete/5").size(), size_t(1));
        } else {
            world->click("saveSupplier");
            QTRY_COMPARE(server.requestsTo(savePath).size(), size_t(1));
        }
        QVERIFY(!world->spinnerShown());
        QVERIFY(world->find<QPushButton>("deleteSupplier")->isEnabled());
        QVERIFY(world->find<QPushButton>("saveSupplier")->isEnabled());
        // Makes sure a request is still running when the page is left; otherwise the check after
        // the return would prove nothing.
        QVERIFY(requestsUnderWay());
        // Back by the arrow: the page goes, and its request with it.
        QTest::mouseClick(world->screen.window.findChild<toolkit::PageFrame*>(QStringLiteral("supplierDetailPhone"))->leadingButton(),
                          Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        QTRY_VERIFY(!requestsUnderWay());
        // The gate opens only after the request was seen to end. Opened earlier, the request could
        // have ended through its answer instead of through the page's closing.
        release->set_value();
    }

    void refusedDeleteKeepsTheDetail()
    {
        scriptSupplier(supplierFive());
        server.onPattern("DELETE", deletePattern, [](const FakeBackOffice::Request&) {
            // The refusal lies in the envelope's code, which the toast must show to the user.
            return FakeBackOffice::json(FakeBackOffice::envelope(20067, "in use"));
        });
        openDetail();
        world->click("deleteSupplier");
        QTRY_VERIFY(world->find("confirmPanel"));
        world->click("dialogConfirm");
        QTRY_VERIFY(world->toast().contains(QStringLiteral("20067")));
        QCOMPARE(world->screen.route(), QStringLiteral("/supplier-detail"));
        QVERIFY(!c()->isBusy());
        QCOMPARE(world->field("供应商3")->text(), QStringLiteral("Golden Dairy"));
    }

    // A code refused by the service is shown as it came, while a success answer whose data cannot
    // be read is reported as -1. That covers a list in place of a map, a number as the name, and
    // 5.0, which parses as a floating-point value and is not taken for an id.
    void failedLoadShowsTheRetryIcon_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toastPart");
        QTest::newRow("refused") << R"({"code":20067,"msg":"gone"})" << "20067";
        QTest::newRow("data not a map") << R"({"code":200,"msg":"success","data":[1]})" << "-1";
        QTest::newRow("name of the wrong kind") << R"({"code":200,"msg":"success","data":{"id":5,"name":7}})" << "-1";
        QTest::newRow("id with a point") << R"({"code":200,"msg":"success","data":{"id":5.0}})" << "-1";
    }
    void failedLoadShowsTheRetryIcon()
    {
        QFETCH(QString, body);
        const Json bad = Json::parse(body.toStdString());
        int asked = 0;
        server.on("GET", getOnePath, [bad, &asked](const FakeBackOffice::Request&) {
            // The count is raised before the comparison, so the first request gets the bad body
            // and later ones the good supplier, which lets the retry succeed.
            return ++asked == 1 ? FakeBackOffice::json(bad) : answer(supplierFive());
        });
        openDetail();
        QVERIFY(c()->loadFailed());
        QFETCH(QString, toastPart);
        QTRY_VERIFY(world->toast().contains(toastPart));
        QTRY_VERIFY(world->find("loadRetryIcon"));
        QVERIFY(world->find("saveSupplier"));  // the title bar stays
        QTRY_VERIFY(world->toast().isEmpty());
        world->click("loadRetryIcon");
        QTRY_VERIFY(c()->isLoaded());
        QTRY_VERIFY(world->field("供应商3"));
    }

    // The demo's supplier 50 has a dialling-code country but no country: it opens with the
    // prefix shown, the country empty, and deletes; the list then lacks it.
    void demoSupplierWithoutCountryOpensAndDeletes()
    {
        // Installed after init, so the demo's data takes the place of the short list scripted
        // there.
        DemoSuppliers::install(server);
        world = std::make_unique<SupplierWorld>(server);
        QTRY_VERIFY(!toolkit::find<SupplierController>()->isLoading());
        QVERIFY(world->settled());
        auto* list = world->find<toolkit::ListContainer>("pagedList");
        const auto rows = toolkit::find<SupplierController>()->shownSuppliers();
        // The row is found by id rather than by a fixed position; the distance from the start of
        // the shown suppliers is also its index in the list widget.
        const auto it = std::find_if(rows.begin(), rows.end(), [](const SupplierDTO& s) { return s.id == 50; });
        QVERIFY(it != rows.end());
        QVERIFY(list->rowWidget(int(it - rows.begin())));
        QTest::mouseClick(list->rowWidget(int(it - rows.begin())), Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier-detail"));
        QTRY_VERIFY(c()->isLoaded());
        QCOMPARE(c()->countryLabel(), QString());
        QCOMPARE(c()->areaCodeLabel(), T("英国") + QStringLiteral("(+44)"));
        QVERIFY(!world->field("供应商3")->text().isEmpty());
        QVERIFY(world->settled());
        world->click("deleteSupplier");
        QTRY_VERIFY(world->find("confirmPanel"));
        world->click("dialogConfirm");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        // The list reloads after the delete: wait for the reloaded total, not for a moment
        // between loads.
        QTRY_COMPARE(toolkit::find<SupplierController>()->total(), 59LL);
        QTRY_VERIFY(!toolkit::find<SupplierController>()->isLoading());
    }

    void escLeavesTheWideDetail()
    {
        scriptSupplier(supplierFive());
        openDetail();
        world->resizeTo(1000, 620);
        QTRY_VERIFY(world->find("supplierDetailWide"));
        QVERIFY(world->settled());
        server.clearRequests();
        // Escape is sent while a text field has the focus, so the key has to get past the field
        // and reach the page.
        world->field("城市")->setFocus();
        QTest::keyClick(world->field("城市"), Qt::Key_Escape);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        QVERIFY(waitUntilQuiet());  // a reload the return had started would have been sent by now
        // Leaving without a change must not reload the list, unlike a save or a delete, which each
        // ask for it once more.
        QVERIFY(server.requestsTo(listPath).empty());
    }
};

// Supplies main with the application object that widgets need. The class with Q_OBJECT is declared
// in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestSupplierDetail)
#include "tst_supplier_detail.moc"
