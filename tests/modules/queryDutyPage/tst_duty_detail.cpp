/*
 * Tests the statement page of one shift in two ways: the controller's static formatting and
 * normalising functions are called directly with small JSON values, and the page itself is opened
 * against a fake back office and read back from its widgets. A page test scripts the server's
 * answer first, then calls open(), waits until gateOf() reports Content or Failed, and then reads
 * the texts through statement() or statementLabel(). The server is shared by the tests, while the
 * world with its window and pages is rebuilt in init(), so scripts and recorded requests are
 * cleared there too.
 */
#include "DutyTestWorld.h"
#include "DemoFees.h"
#include "modules/queryDutyPage/dutyDetail/DutyDetailController.h"
#include "support/AccessibleItems.h"
#include "support/DrawnSizes.h"
#include "support/DrawnText.h"
#include "support/FocusMarks.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollArea>
#include <QtTest>

using namespace dutytest;
using namespace testsupport;
using toolkit::Navigator;

namespace {
const std::string kOne = "/m/zorvApp/employeeFlow/getOne";

// Turns a data row's bytes into the JSON value under test. Empty bytes stand for a missing field
// and give a null Json, since parsing an empty text would be an error; an empty JSON string has to
// be written with its quotes.
Json value(const QByteArray& text)
{
    return text.isEmpty() ? Json() : Json::parse(text.toStdString());
}
}  // namespace

// Qt Test runs the private slots as test functions, with init() and cleanup() around each run, so
// once for each data row. A slot with the suffix _data supplies the rows for the slot of the same
// name without it.
class TestDutyDetail : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<DutyWorld> world;

    // Opens the detail page for a shift, or gives null when the current page is of another type.
    // Going to /sale first gives the page the same starting route in every test. The id reaches
    // the server as userDutyId.
    DutyDetailView* open(long long id = 12)
    {
        Navigator::instance().offAllNamed(QStringLiteral("/sale"));
        Navigator::instance().toNamed(QStringLiteral("/duty-detail"), QVariant::fromValue(Json {{"userDutyId", id}}));
        return qobject_cast<DutyDetailView*>(world->page());
    }
    // The statement's texts top to bottom: a line's label and amount joined by "=".
    QStringList statement()
    {
        QStringList out;
        QWidget* body = world->page()->findChild<QWidget*>(QStringLiteral("dutyStatement"));
        if (!body)
            return out;
        // children() gives the direct children in the order they were added, so the result matches
        // the screen only while the body adds its lines from top to bottom. A layout is a child
        // too but no widget, hence the null check.
        for (QObject* child : body->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w)
                continue;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                out << label->text();
                continue;
            }
            if (w->accessibleName().isEmpty())
                continue;
            // A line with two labels gives "GBP=150.00". An amount label that is present but empty
            // still leaves the sign, as in "Starting cash=", while a line with one label gives the
            // caption alone.
            QStringList parts;
            for (QLabel* label : w->findChildren<QLabel*>())
                parts << label->text();
            out << parts.join(QLatin1Char('='));
        }
        return out;
    }
    // The statement's label showing this text, or with `amount` the figure on its line.
    QLabel* statementLabel(const QString& text, bool amount = false)
    {
        for (QLabel* label : world->page()->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text() != text)
                continue;
            if (!amount)
                return label;
            // The figure is taken to be the last label under the caption's parent, which relies on
            // the amount being added after the caption. A line without a second label gives null
            // rather than the caption itself.
            const QList<QLabel*> line = label->parentWidget()->findChildren<QLabel*>();
            return line.size() > 1 ? line.last() : nullptr;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        setUpCase();
        QVERIFY(server.start() > 0);
    }
    // Clears what the previous test left on the shared server: a leftover script could answer the
    // wrong test, and leftover requests would spoil the counts, such as the two expected by
    // failedLoadRetries().
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        world = std::make_unique<DutyWorld>(server);
    }
    void cleanup()
    {
        world.reset();
        // One test switches the language; the expected texts elsewhere are English, so the locale
        // is put back here, which also happens when that test has failed.
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }

    // Numbers and numeric texts are shown with two decimals, so 12.345678 becomes 12.35 and "
    // 1.5e2 " becomes 150.00 with its blanks ignored. Text that is no number comes back unchanged,
    // "NaN" included. A missing value gives 0.00, or an empty text when the flag asks for it.
    void displayAmount_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("blankWhenMissing");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("12") << false << "12.00";
        QTest::newRow("negative text") << QByteArray(R"("-3.5")") << false << "-3.50";
        QTest::newRow("not a number") << QByteArray(R"("abc")") << false << "abc";
        QTest::newRow("absent") << QByteArray() << false << "0.00";
        QTest::newRow("empty text") << QByteArray(R"("")") << false << "0.00";
        QTest::newRow("absent, blank") << QByteArray() << true << "";
        QTest::newRow("exponent with blanks") << QByteArray(R"(" 1.5e2 ")") << false << "150.00";
        QTest::newRow("rounded") << QByteArray("12.345678") << false << "12.35";
        QTest::newRow("negative") << QByteArray("-5") << false << "-5.00";
        QTest::newRow("NaN is a word") << QByteArray(R"("NaN")") << false << "NaN";
    }
    void displayAmount()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, blankWhenMissing);
        QFETCH(QString, text);
        // The qualifier is needed because the fetched variable `value` hides the helper function
        // of the same name.
        QCOMPARE(DutyDetailController::displayAmount(::value(value), blankWhenMissing), text);
    }

    // Differs from displayAmount() in two cases: a negative number is raised to 0.00, and a text
    // that is no number gives 0.00 instead of being shown as it stands.
    void nonNegativeAmount_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << QByteArray("-5") << "0.00";
        QTest::newRow("zero") << QByteArray("0") << "0.00";
        QTest::newRow("positive") << QByteArray("7") << "7.00";
        QTest::newRow("absent") << QByteArray() << "0.00";
        QTest::newRow("text") << QByteArray(R"("abc")") << "0.00";
    }
    void nonNegativeAmount()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QCOMPARE(DutyDetailController::nonNegativeAmount(::value(value)), text);
    }

    // Times arrive as seconds since 1970, as a number or as decimal text, and the expected text is
    // their UTC reading: 1773532800 is exactly 20527 days, hence midnight. The fraction in
    // 1773532800.9 is cut off, not rounded up to the next second.
    void displayTime_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << QByteArray("1773532800") << "2026-03-15 00:00:00";
        QTest::newRow("real") << QByteArray("1773532800.9") << "2026-03-15 00:00:00";
        QTest::newRow("decimal text") << QByteArray(R"("1773532800")") << "2026-03-15 00:00:00";
        QTest::newRow("other text") << QByteArray(R"("yesterday")") << "";
        QTest::newRow("absent") << QByteArray() << "";
    }
    void displayTime()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QCOMPARE(DutyDetailController::displayTime(::value(value)), text);
    }

    // The lists inside currencyList and salesSummary keep only their map entries, so 3, "x" and
    // null are dropped. cashPayment sent as a map and pAmount not sent at all both become empty
    // lists, while extra and netProfit pass through. A top level that is no map is replaced by the
    // empty duty map.
    void normalisationKeepsMapsOnly()
    {
        const Json map = DutyDetailController::normalizeDutyMap(Json::parse(R"({
            "code":"SH1","extra":true,
            "currencyList":{"bAmount":[{"sysCurrencyCode":"GBP","bAmount":1},3,"x"],"cashPayment":{"GBP":2},"other":[1]},
            "salesSummary":{"list":[{"keyName":"Cash"},null],"netProfit":5}})"));
        QCOMPARE(map["extra"], Json(true));
        QCOMPARE(map["currencyList"]["bAmount"].dump(), std::string(R"([{"sysCurrencyCode":"GBP","bAmount":1}])"));
        QCOMPARE(map["currencyList"]["cashPayment"], Json::array());
        QCOMPARE(map["currencyList"]["pAmount"], Json::array());
        QCOMPARE(map["salesSummary"]["list"].dump(), std::string(R"([{"keyName":"Cash"}])"));
        QCOMPARE(map["salesSummary"]["netProfit"], Json(5));
        QCOMPARE(DutyDetailController::normalizeDutyMap(Json::array()), DutyDetailController::emptyDutyMap());
    }

    // The answer succeeds but its data is a list, so the page falls back to an empty statement and
    // shows Content, not Failed.
    void dataAsAListShowsTheEmptyStatement()
    {
        server.onEnvelope("GET", kOne, 200, "success", Json::array({1, 2}));
        DutyDetailView* view = open();
        QVERIFY(view);
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QCOMPARE(server.requestsTo(kOne)[0].query, std::string("userDutyId=12"));
        // The first two entries are the empty code and two empty times around " ~ ". Drawer
        // captions have an amount label with nothing in it, whereas "Net sales" and "Payment
        // method" have no amount label; the remaining sales figures fall back to 0.00.
        const QStringList expected {
            "", " ~ ", "Cashier:", "Cash drawer",
            "Starting cash=", "Cash payments=", "Cash refunds=", "Pay in=", "Pay out=", "Transfer in=", "Transfer out=", "Expected cash=",
            "Net sales", "Gross sales=0.00", "Refund=0.00", "Discount=0.00", "Tip=0.00", "Payment method", "Credit=0.00"};
        QCOMPARE(statement(), expected);
    }

    void statementOfAShift()
    {
        // The drawer lists keep their amounts under different keys: bAmount, amount and pAmount,
        // the last shown under "Expected cash". The tip comes from the outer feeAmount of 4.5, not
        // from the 99 inside salesSummary, and a credit of -2 is shown as 0.00. The end time lies
        // 28800 seconds after the start, which gives 08:00:00.
        server.onEnvelope("GET", kOne, 200, "success", Json::parse(R"({
            "code":"SH00012","btime":"1773532800","etime":1773561600,"userName":"Tomas Lind","feeAmount":"4.5",
            "currencyList":{"bAmount":[{"sysCurrencyCode":"GBP","bAmount":150}],
                            "cashPayment":[{"sysCurrencyCode":"GBP","amount":"-3.5"},{"sysCurrencyCode":"EUR","amount":"abc"},{"sysCurrencyCode":"USD"}],
                            "pAmount":[{"sysCurrencyCode":"GBP","pAmount":12}]},
            "salesSummary":{"netProfit":120.456,"totalSales":130,"payType":125,"credit":-2,"feeAmount":99,
                            "list":[{"keyName":"Cash","valueAmount":25},{"keyName":"Card"}]}})"));
        DutyDetailView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        const QStringList expected {
            "SH00012", "2026-03-15 00:00:00 ~ 2026-03-15 08:00:00", "Cashier:Tomas Lind", "Cash drawer",
            "Starting cash=", "GBP=150.00", "Cash payments=", "GBP=-3.50", "EUR=abc", "USD=0.00", "Cash refunds=", "Pay in=", "Pay out=",
            "Transfer in=", "Transfer out=", "Expected cash=", "GBP=12.00",
            "Net sales=120.46", "Gross sales=130.00", "Refund=0.00", "Discount=0.00", "Tip=4.50", "Payment method=125.00",
            "Cash=25.00", "Card=0.00", "Credit=0.00"};
        QCOMPARE(statement(), expected);
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->isVisible())
                QVERIFY2(fits(label), qPrintable(label->text()));
        // The statement is read, not marked: a drag across a line changes nothing drawn.
        QVERIFY(waitForStillness(world->screens.window));
        int dragged = 0;
        for (QLabel* label : view->findChild<QWidget*>(QStringLiteral("dutyStatement"))->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().trimmed().isEmpty())
                continue;
            QVERIFY2(!dragChangesDrawing(label), qPrintable(label->text()));
            ++dragged;
        }
        // Guards against a loop that skipped its labels and so checked nothing.
        QVERIFY(dragged > 10);
    }

    // An amount is rounded on the digits the service wrote, whether it sent a JSON number or a
    // text: the same figure on a title line, a currency line and the credit line.
    void amountsRoundOnTheirWrittenDigits_data()
    {
        // In binary, 0.285, 1.005 and 2.675 lie slightly below the half cent, so rounding the
        // double would give 0.28, 1.00 and 2.67; the rows expect the decimal half to go away from
        // zero instead. Doubles near 98765432109876543 are 16 apart, so that row passes only if
        // the text is not turned into one. The last two rows expect no minus sign on a zero.
        QTest::addColumn<QByteArray>("amount");  // as it stands in the answer's JSON
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("credit");
        QTest::newRow("half cent, text") << QByteArray(R"("0.285")") << "0.29" << "0.29";
        QTest::newRow("half cent, number") << QByteArray("0.285") << "0.29" << "0.29";
        QTest::newRow("1.005, text") << QByteArray(R"("1.005")") << "1.01" << "1.01";
        QTest::newRow("1.005, number") << QByteArray("1.005") << "1.01" << "1.01";
        QTest::newRow("negative half cent") << QByteArray(R"("-2.675")") << "-2.68" << "0.00";
        QTest::newRow("negative half cent, number") << QByteArray("-1.005") << "-1.01" << "0.00";
        QTest::newRow("large, text") << QByteArray(R"("12345678901234.57")") << "12345678901234.57" << "12345678901234.57";
        QTest::newRow("large, number") << QByteArray("12345678901234.57") << "12345678901234.57" << "12345678901234.57";
        QTest::newRow("large half cent") << QByteArray(R"("12345678901234.565")") << "12345678901234.57" << "12345678901234.57";
        QTest::newRow("more digits than a double holds") << QByteArray(R"("98765432109876543.21")") << "98765432109876543.21"
                                                         << "98765432109876543.21";
        QTest::newRow("5, number") << QByteArray("5") << "5.00" << "5.00";
        QTest::newRow("5.0, number") << QByteArray("5.0") << "5.00" << "5.00";
        QTest::newRow("5.0, text") << QByteArray(R"("5.0")") << "5.00" << "5.00";
        QTest::newRow("exponent") << QByteArray(R"("1.0005e3")") << "1000.50" << "1000.50";
        QTest::newRow("minus zero") << QByteArray(R"("-0")") << "0.00" << "0.00";
        QTest::newRow("rounds to zero from below") << QByteArray(R"("-0.004")") << "0.00" << "0.00";
    }
    void amountsRoundOnTheirWrittenDigits()
    {
        QFETCH(QByteArray, amount);
        QFETCH(QString, shown);
        QFETCH(QString, credit);
        // The same value goes into a currency line, a title line and the credit line. Only the
        // credit raises negatives to 0.00, so -2.675 is expected as -2.68 on the other two.
        Json data = Json::parse(R"({"code":"SH7","currencyList":{"cashPayment":[{"sysCurrencyCode":"GBP"}]},"salesSummary":{}})");
        const Json value = Json::parse(amount.toStdString());
        data["currencyList"]["cashPayment"][0]["amount"] = value;
        data["salesSummary"]["netProfit"] = value;
        data["salesSummary"]["credit"] = value;
        server.onEnvelope("GET", kOne, 200, "success", data);
        DutyDetailView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        const QStringList lines = statement();
        QVERIFY2(lines.contains(QStringLiteral("GBP=") + shown), qPrintable(lines.join(QStringLiteral(" / "))));
        QVERIFY2(lines.contains(QStringLiteral("Net sales=") + shown), qPrintable(lines.join(QStringLiteral(" / "))));
        QVERIFY2(lines.contains(QStringLiteral("Credit=") + credit), qPrintable(lines.join(QStringLiteral(" / "))));
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->isVisible())
                QVERIFY2(fits(label), qPrintable(label->text()));
    }

    // Each line of the statement is read as its caption and its amount, parted by the display
    // language's comma; a caption without an amount is read alone.
    void statementLinesAreReadAsParts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("comma");
        QTest::newRow("en") << "en" << ", ";
        QTest::newRow("ar") << "ar" << QStringLiteral(u"\u060C ");
    }
    void statementLinesAreReadAsParts()
    {
        QFETCH(QString, language);
        QFETCH(QString, comma);
        // Set before the page is opened, so that the page is built in this language, and before
        // the expected captions below are looked up through T().
        toolkit::Translations::instance().setLocale(QLocale(language));
        server.onEnvelope("GET", kOne, 200, "success", Json::parse(R"({
            "code":"SH00012","btime":1773532800,"etime":1773561600,"userName":"Tomas Lind","feeAmount":"4.5",
            "currencyList":{"bAmount":[{"sysCurrencyCode":"GBP","bAmount":150}]},
            "salesSummary":{"netProfit":120.456,"totalSales":130,"list":[{"keyName":"Cash","valueAmount":25}]}})"));
        DutyDetailView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QStringList heard;
        for (QWidget* line : view->findChildren<QWidget*>())
            if (line->objectName().startsWith(QLatin1String("duty")) && line->isVisible() && !line->accessibleName().isEmpty())
                heard << QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
        for (const QString& expected : QStringList {T("开始现金"), QStringLiteral("GBP") + comma + QStringLiteral("150.00"),
                                                    T("净销售收入1") + comma + QStringLiteral("120.46"), T("销售总额") + comma + QStringLiteral("130.00"),
                                                    T("小费") + comma + QStringLiteral("4.50"), QStringLiteral("Cash") + comma + QStringLiteral("25.00")})
            QVERIFY2(heard.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + heard.join(QStringLiteral(" / "))));
    }

    // On the statement the keyboard rests on the page, which scrolls by keys: a screen reader finds
    // it, named as the screen, as the one focused node; the unnamed view inside it is no stop and
    // reports no focus.
    void statementReportsOneFocusedNode()
    {
        server.onEnvelope("GET", kOne, 200, "success", Json::parse(R"({"code":"SH00012","btime":1773532800,"etime":1773561600})"));
        DutyDetailView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        world->screens.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screens.window));
        auto* scroll = view->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY(tabUntil(&world->screens.window, [scroll](QWidget* w) { return w == scroll; }));
        // Counting the focused nodes from the window down also catches a second node that claims
        // the focus. The size is checked first because front() needs a non-empty list.
        const QList<QAccessibleInterface*> focused = focusedNodesUnder(QAccessible::queryAccessibleInterface(&world->screens.window));
        QVERIFY2(focused.size() == 1, qPrintable(describedNodes(focused)));
        QCOMPARE(focused.front()->object(), scroll);
        QCOMPARE(focused.front()->text(QAccessible::Name), T("员工值班"));
        QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(scroll->viewport());
        QVERIFY(!inner->state().focused);
        QVERIFY(!inner->state().focusable);
    }

    void failedLoadRetries_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("code 500") << 500;
        QTest::newRow("no such shift") << 20067;
    }
    void failedLoadRetries()
    {
        QFETCH(int, code);
        server.onEnvelope("GET", kOne, code, "gone");
        DutyDetailView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Failed);
        QVERIFY(testsupport::waitForRequestsToEnd());  // what the failure set off has run
        QVERIFY(!world->overlay()->isShowingToast());  // this screen shows no message
        server.onEnvelope("GET", kOne, 200, "success", DemoFees::shift(102003));
        QTest::mouseClick(view->findChild<LoadRetryIcon*>(), Qt::LeftButton);
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QTRY_COMPARE(statement().value(0), QStringLiteral("SH102003"));
        // One request from the opening and one from the click: the page does not retry by itself.
        QCOMPARE(server.requestsTo(kOne).size(), size_t(2));
    }

    // The heading and the title lines stand above the plain lines in any window, and every text
    // takes the window's own size: shown in one window and then in the other (the sign-in
    // window is wide, the working one narrow), the texts grow or shrink together.
    void textsKeepTheirOrderInEveryWindow_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("then");
        QTest::newRow("narrow, then wide") << QSize(430, 800) << QSize(1000, 620);
        QTest::newRow("wide, then narrow") << QSize(1000, 620) << QSize(430, 800);
    }
    void textsKeepTheirOrderInEveryWindow()
    {
        QFETCH(QSize, first);
        QFETCH(QSize, then);
        DemoFees::install(server);
        world->screens.useWindowSize(first.width(), first.height());
        DutyDetailView* view = open(101004);
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        // Figures and capitals, drawn alike: the code, a title line's figure and a currency line's.
        const QStringList texts {QStringLiteral("SH101004"), T("净销售收入1"), QStringLiteral("GBP")};
        // Measures the three texts on the current page. If the window does not settle or a label
        // is not found, the entry is 0, which keeps the list three long and makes the order check
        // below fail.
        const auto heights = [&] {
            QList<int> out;
            if (!waitForStillness(world->screens.window))
                return out << 0 << 0 << 0;
            for (const QString& text : texts) {
                QLabel* label = statementLabel(text, text != texts[0]);
                out << (label ? drawnTextHeight(label) : 0);
            }
            return out;
        };
        const QList<int> before = heights();
        world->screens.useWindowSize(then.width(), then.height());
        // After the rebuild the page is fetched again through world->page(), since `view` may
        // point to a page that is gone.
        Navigator::instance().rebuildAll();
        QTRY_COMPARE(gateOf(world->page()), ListPageLoadGate::Showing::Content);
        QTRY_VERIFY(statementLabel(texts[0]));
        const QList<int> after = heights();
        // Windows from 600 wide are scaled against 1194, narrower ones against 375. So 430 gives
        // about 1.147 and 1000 about 0.838: the wider window has the smaller texts, and scale is
        // about 0.73 one way and 1.37 the other.
        const auto factor = [](const QSize& window) { return window.width() / (window.width() >= 600 ? 1194.0 : 375.0); };
        const double scale = factor(then) / factor(first);
        for (const QList<int>& drawn : {before, after}) {
            const QString shown = QStringLiteral("heading %1, title %2, line %3 px").arg(drawn[0]).arg(drawn[1]).arg(drawn[2]);
            QVERIFY2(drawn[0] > drawn[2] && drawn[1] >= drawn[2] && drawn[2] > 0, qPrintable(shown));
        }
        // Small glyphs round to whole pixels: each text goes at least half-way to the new scale.
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2((double(after[i]) / before[i] - 1) / (scale - 1) >= 0.5,
                     qPrintable(QStringLiteral("%1: %2 px, then %3 px in a window %4 times as large").arg(texts[i]).arg(before[i]).arg(after[i]).arg(scale)));
    }

    // The statement scrolls with the application's slim bar.
    void statementScrollsWithTheSlimBar()
    {
        DemoFees::install(server);
        DutyDetailView* view = open(101004);
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        auto* scroll = view->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // The bar is needed only when the statement is taller than its window, so this test relies
        // on the long demo shift.
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        const QString fault = slimBarFault(scroll->verticalScrollBar());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void demoShiftScreenshot()
    {
        DemoFees::install(server);
        DutyDetailView* view = open(101004);
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QCOMPARE(statement().value(0), QStringLiteral("SH101004"));
        QCOMPARE(statement().value(2), QStringLiteral("Cashier:Mira Okafor"));
        world->screenshot(QStringLiteral("duty-detail"));
    }
};

QTEST_MAIN(TestDutyDetail)
#include "tst_duty_detail.moc"
