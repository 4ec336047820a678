#include "../OrderScreenSupport.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailBinding.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailView.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListBinding.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListController.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"
#include "support/AccessibleItems.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnSizes.h"
#include "support/DrawnText.h"
#include "support/FocusMarks.h"
#include "toolkit/Navigator.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QtTest>

using namespace testsupport;
using namespace ordertest;

namespace {
const char* kList = "/m/zorvApp/paid/list";
const char* kOrderDetailPath = "/m/zorvApp/paid/getOne";

Json receipt()
{
    return Json::parse(R"({
        "id":"o1","shopName":"Harbour Street","userName":"Mia","code":"A-1001","type":1,"setOrderTypeName":"普通订单",
        "memo":null,"totalAmount":12.0,"memberName":"Sam","createTime":1700000000,"credit":"12.30",
        "detailReceipts":[{"goodsName":"Tea","goodsSkuName":"Large","type":2,"totalNum":2,"strAmount":"5.00","amount":"10.00","batchingDetailNames":"Oat milk"}],
        "ordersDetailTaxs":[{"name":"VAT","taxRate":7,"taxType":1,"amount":0.7}],
        "orderDiscountList":[{"name":"D","type":1,"rate":10,"amount":2.5}],
        "ordersPayBatchs":[{"batchNum":1,"ordersPays":[{"setPayTypeName":"现金","amount":12.0,"userName":"Mia","createTime":1700000000,
            "ordersPayCurrencyList":[{"currencyCode":"GBP","amount":50},{"currencyCode":"GBP","amount":-3.5}]}]}],
        "refundReceipts":[]})");
}
// The nodes under `node` that a screen reader stops on without hearing anything: shown, with no
// name, description or value, and nothing inside them (a rule, a piece of drawing).
QStringList receiptSilentNodes(QAccessibleInterface* node, int depth = 0)
{
    QStringList out;
    if (!node || depth > 60 || node->state().invisible)
        return out;
    if (node->childCount() == 0) {
        if (node->text(QAccessible::Name).isEmpty() && node->text(QAccessible::Description).isEmpty()
            && node->text(QAccessible::Value).isEmpty()) {
            const QRect r = node->rect();
            out << QStringLiteral("[role %1 %2 %3x%4]")
                       .arg(int(node->role()))
                       .arg(node->object() ? node->object()->objectName() : QString())
                       .arg(r.width())
                       .arg(r.height());
        }
        return out;
    }
    for (int i = 0; i < node->childCount(); ++i)
        out << receiptSilentNodes(node->child(i), depth + 1);
    return out;
}

}  // namespace

class TestPaidOrderDetail : public QObject {
    Q_OBJECT
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;

    // The list with one order, and its receipt opened by a tap on its row.
    void openReceipt(const QSize& size = QSize(430, 800))
    {
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop(1, 11);
        world->window.resize(size);
        world->pageHost->resize(size);
        world->open({screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"),
                     screen<PaidOrderDetailBinding, PaidOrderDetailView>("/paid-order-detail")},
                    QStringLiteral("/paid-order-list"));
        QTRY_VERIFY(shownRows(*world).size() == 2);
        auto* l = list(*world);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->rowWidget(1)->geometry().center());
        QTRY_COMPARE(world->route(), QStringLiteral("/paid-order-detail"));
    }
    QStringList lines() { return receiptLines(world->page()); }

private slots:
    void initTestCase()
    {
        useTimeZone("UTC");
        useLanguage(QLocale::English);
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "success", areasWithShop());
        Json page = FakeBackOffice::envelope(200, "success",
                                             Json::array({Json {{"ordersId", "o1"}, {"code", "A-1001"}, {"totalAmount", 12}, {"createTime", 1700000000}}}));
        page["totalcount"] = 1;
        server.onJson("POST", kList, page);
    }
    void cleanup()
    {
        world.reset();
        // A case read in another language leaves English to the next one.
        if (toolkit::Translations::instance().locale().language() != QLocale::English)
            QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void receiptShowsEachSection()
    {
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", receipt());
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        QCOMPARE(server.requestsTo(kOrderDetailPath).front().params.at("ordersId"), std::string("o1"));
        const QStringList shown = lines();
        for (const QString& expected : QStringList {QStringLiteral("A-1001"), T("日期-podv") + ":2023-11-14 22:13:20", T("类型-podv") + ":" + T("普通订单-podv"),
                                        T("备注-podv") + ":", QStringLiteral("Tea(Large) = 10.00"), QStringLiteral("2×(5.00)"),
                                        QStringLiteral("Oat milk"), "VAT,7%(" + T("价格内-podv") + ") = 0.7", QStringLiteral("D,10% = -2.5"),
                                        T("总额-podv") + ": = 12.0", T("现金-podv") + ": = 12.0", T("现金支付-od") + " = ", "GBP: = 50",
                                        T("找零-od") + " = ", "GBP: = 3.5", T("赊账-podv") + ": = 12.30"})
            QVERIFY2(shown.contains(expected), qPrintable(expected + " not in " + shown.join(" / ")));
        world->saveScreenshot(QStringLiteral("paid-order-detail"));
    }

    // A goods line's name has a column 250 design units wide: a long name wraps at that width,
    // and its amount keeps the row's far end.
    void goodsNameHasItsOwnColumn()
    {
        Json order = receipt();
        const QString name = QStringLiteral("i ").repeated(60).trimmed();
        order["detailReceipts"][0]["goodsName"] = name.toStdString();
        order["detailReceipts"][0]["type"] = 1;
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", order);
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        QVERIFY(waitForStillness(world->window));
        QLabel* label = nullptr;
        for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("receiptAmountRow")))
            if (auto* l = row->findChild<QLabel*>(QStringLiteral("receiptLabel")); l->text() == name)
                label = l;
        QVERIFY(label);
        QWidget* row = label->parentWidget();
        const int column = toolkit::scaledWidth(250);
        const QFontMetrics metrics(label->font());
        const QRect ink = InkMask(drawn(label)).bounds().translated(label->mapTo(row, QPoint()));
        const int step = metrics.horizontalAdvance(QStringLiteral("i "));
        QVERIFY2(ink.right() < column && ink.right() > column - 2 * step - 2,
                 qPrintable(QStringLiteral("name ink ends at %1, column %2").arg(ink.right()).arg(column)));
        QVERIFY(ink.height() > metrics.height());  // wrapped within the column
        auto* value = row->findChild<QLabel*>(QStringLiteral("receiptValue"));
        QCOMPARE(value->text(), QStringLiteral("10.00"));
        QVERIFY(textAtEdge(value, Qt::RightEdge));
        QVERIFY(value->mapTo(row, QPoint()).x() >= column);
    }

    // The receipt's texts are read, not marked: a drag of the mouse across a line changes
    // nothing drawn and leaves the keyboard where it was.
    void receiptTextsAreNotMarkedByADrag()
    {
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", receipt());
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        QVERIFY(waitForStillness(world->window));
        QWidget* focusBefore = QApplication::focusWidget();
        int dragged = 0;
        for (const char* name : {"receiptHeadLine", "receiptLabel", "receiptValue", "receiptText"}) {
            for (QLabel* label : world->page()->findChildren<QLabel*>(QString::fromLatin1(name))) {
                if (!label->isVisible() || label->text().trimmed().isEmpty())
                    continue;
                QVERIFY2(!dragChangesDrawing(label), qPrintable(label->text()));
                ++dragged;
            }
        }
        QVERIFY(dragged > 10);
        QCOMPARE(QApplication::focusWidget(), focusBefore);
    }

    // An amount row is read as its label and its value, parted by the display language's comma
    // (the Arabic one in Arabic), a colon that ends the label on screen giving way to it.
    void receiptRowsAreReadAsParts_data() { addLanguageRowsOf({"en", "ar"}); }
    void receiptRowsAreReadAsParts()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", receipt());
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        const QString comma = language == QLatin1String("ar") ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
        QStringList heard;
        for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("receiptAmountRow")))
            heard << QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name);
        qApp->setLayoutDirection(Qt::LeftToRight);
        for (const QString& expected : QStringList {QStringLiteral("Tea(Large)") + comma + QStringLiteral("10.00"),
                                                    T("总额-podv") + comma + QStringLiteral("12.0"),
                                                    T("现金-podv") + comma + QStringLiteral("12.0"),
                                                    QStringLiteral("GBP") + comma + QStringLiteral("50"), T("现金支付-od")})
            QVERIFY2(heard.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + heard.join(QStringLiteral(" / "))));
    }

    // In Arabic a line that packs a name and a rate reads from the right in the order the English
    // one reads from the left: a Latin stretch ("VAT,7%", "Service,10%") stands whole and as
    // typed at the right, the Arabic part in its brackets after it at the left, and a rate after
    // an Arabic word stands at the left past the comma and keeps its sign after its figures ("5%,"
    // then the word, never "%5"). Heard without the marks that hold the runs in place.
    void packedLinesKeepTheirRunsInArabic_data()
    {
        QTest::addColumn<QString>("holds");  // a text of the line's label, to find it
        QTest::addColumn<QString>("right");  // drawn at the label's right end
        QTest::addColumn<QString>("left");   // drawn at its left end
        QTest::newRow("tax") << "VAT" << "VAT,7%" << "(价格内-podv)";
        QTest::newRow("service fee") << "Service" << "Service,10%" << "Service,10%";
        QTest::newRow("discount") << "Happy" << "Happy hour,10%" << "Happy hour,10%";
        QTest::newRow("tip") << "小费-podv" << "小费-podv" << "5%,";
        QTest::newRow("quantity times price") << "×(" << "2×(5.00)" << "2×(5.00)";
    }
    void packedLinesKeepTheirRunsInArabic()
    {
        QFETCH(QString, holds);
        QFETCH(QString, right);
        QFETCH(QString, left);
        // A key of the language tables, in brackets or not, is drawn in Arabic.
        const auto shown = [](QString text) {
            const QString key = QString(text).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
            return key.endsWith(QStringLiteral("-podv")) ? QString(text).replace(key, T(key.toUtf8().constData())) : text;
        };
        QVERIFY(useDisplayLanguage(QStringLiteral("ar")));
        Json order = receipt();
        order["orderDiscountList"] = Json::parse(R"([{"name":"Happy hour","type":1,"rate":10,"amount":2.5}])");
        order["ordersFeeTypes"] = Json::parse(R"([{"type":2,"name":"Service","taxRate":10,"amount":1.5},
                                                  {"type":1,"name":"Tip","taxRate":5,"amount":0.6}])");
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", order);
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        QLabel* line = nullptr;
        static const QRegularExpression labelOrText(QStringLiteral("^receipt(Label|Text)$"));
        for (QLabel* label : world->page()->findChildren<QLabel*>(labelOrText))
            if (label->isVisible() && label->text().contains(shown(holds)))
                line = label;
        QVERIFY2(line, qPrintable(lines().join(QStringLiteral(" / "))));
        const QImage image = drawn(line);
        QVERIFY2(drawnAt(image, shown(right), line->font(), Qt::RightEdge), qPrintable(line->text()));
        QVERIFY2(drawnAt(image, shown(left), line->font(), Qt::LeftEdge), qPrintable(line->text()));
        static const QRegularExpression marks(QStringLiteral(u"[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]"));
        const QString heard = QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
        QVERIFY2(!heard.contains(marks) && heard.contains(shown(holds)), qPrintable(heard));
    }

    // A payment's name the service gives in Latin (a currency code, a payment type) ends with its
    // colon as the language reads: at its right in English, at its left in Arabic, where the line
    // reads from the right as the Arabic names around it do.
    void latinNamesEndWithTheirColonAsTheLanguageReads_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");   // the Latin name, to find its lines
        QTest::addColumn<QString>("shown");  // each of those lines as drawn, from left to right
        QTest::newRow("en currency") << "en" << "GBP" << "GBP:";
        QTest::newRow("en payment type") << "en" << "Card" << "Card:";
        QTest::newRow("ar currency") << "ar" << "GBP" << ":GBP";
        QTest::newRow("ar payment type") << "ar" << "Card" << ":Card";
    }
    void latinNamesEndWithTheirColonAsTheLanguageReads()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QVERIFY(useDisplayLanguage(language));
        Json order = receipt();
        order["ordersPayBatchs"].push_back(Json::parse(R"({"batchNum":2,"ordersPays":[{"setPayTypeName":"Card","amount":4.0,
            "userName":"Mia","createTime":1700000060,"ordersPayCurrencyList":[]}]})"));
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", order);
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        QList<QLabel*> named;
        for (QLabel* label : world->page()->findChildren<QLabel*>(QStringLiteral("receiptLabel")))
            if (label->isVisible() && label->text().contains(name))
                named << label;
        QVERIFY2(!named.isEmpty(), qPrintable(lines().join(QStringLiteral(" / "))));
        for (QLabel* label : named) {
            const QImage image = drawn(label);
            QVERIFY2(drawnAt(image, shown, label->font(), Qt::LeftEdge), qPrintable(label->text()));
            QVERIFY2(drawnAt(image, shown, label->font(), Qt::RightEdge), qPrintable(label->text()));
            // Heard as the name alone: the colon gives way to the separator between label and value.
            const QString heard = QAccessible::queryAccessibleInterface(label->parentWidget())->text(QAccessible::Name);
            QVERIFY2(heard.startsWith(name) && !heard.contains(QLatin1Char(':')), qPrintable(heard));
        }
    }

    // Whichever stop of the receipt screen the keyboard is on, a screen reader finds one focused
    // node, named: on the page to read, the page itself (named as the receipt), never also the
    // unnamed view inside it, which is no stop either.
    void receiptReportsOneFocusedNode()
    {
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", receipt());
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        auto* scroll = world->page()->findChild<QScrollArea*>(QStringLiteral("receiptScroll"));
        QVERIFY(scroll);
        QVERIFY(tabUntil(&world->window, [scroll](QWidget* w) { return w == scroll; }));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&world->window);
        QList<QAccessibleInterface*> focused = focusedNodesUnder(window);
        QVERIFY2(focused.size() == 1, qPrintable(describedNodes(focused)));
        QCOMPARE(focused.front()->object(), scroll);
        QCOMPARE(focused.front()->text(QAccessible::Name), T("订单"));
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(scroll->viewport());
        QVERIFY(!view->state().focused);
        QVERIFY(!view->state().focusable);

        // Round the screen's other stops and back: one focused node at each, the focused control.
        QList<QWidget*> stops;
        for (int i = 0; i < 12 && (stops.isEmpty() || QApplication::focusWidget() != scroll); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            stops << now;
            focused = focusedNodesUnder(window);
            QVERIFY2(focused.size() == 1, qPrintable(now->objectName() + QStringLiteral(": ") + describedNodes(focused)));
            QVERIFY(!focused.front()->text(QAccessible::Name).isEmpty());
        }
        QCOMPARE(stops.last(), scroll);
    }

    // The receipt is one stop the keys scroll: its lines are read, each as it shows and in the
    // order shown, and none tells a screen reader it can take the focus that no key gives it.
    void receiptLinesAreReadNotFocused_data() { addLanguageRowsOf({"en", "ar"}); }
    void receiptLinesAreReadNotFocused()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", receipt());
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        auto* scroll = world->page()->findChild<QScrollArea*>(QStringLiteral("receiptScroll"));
        QVERIFY(scroll);
        QVERIFY(waitForStillness(world->window));
        const QStringList faults = receiptReadingFaults(scroll);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(" / "))));

        // The keys indeed never reach a line: Down scrolls the page, Tab leaves it.
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QVERIFY(tabUntil(&world->window, [scroll](QWidget* w) { return w == scroll; }));
        QTest::keyClick(scroll, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), scroll);
        QTest::keyClick(scroll, Qt::Key_Tab);
        QVERIFY(!scroll->widget()->isAncestorOf(QApplication::focusWidget()));
    }

    // The receipt's rules are drawing only: a screen reader walking the receipt meets no node
    // that says nothing, while the rules still show between its parts. In English and Arabic, on
    // a phone and in a wide window.
    void receiptRulesAreOutOfTheTree_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("%s phone", language) << QString::fromLatin1(language) << QSize(430, 800);
            QTest::addRow("%s wide", language) << QString::fromLatin1(language) << QSize(1000, 620);
        }
    }
    void receiptRulesAreOutOfTheTree()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY(useDisplayLanguage(language));
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", receipt());
        openReceipt(size);
        QTRY_VERIFY(lines().size() > 10);
        auto* scroll = world->page()->findChild<QScrollArea*>(QStringLiteral("receiptScroll"));
        QVERIFY(scroll);
        QVERIFY(waitForStillness(world->window));
        const QStringList silent = receiptSilentNodes(QAccessible::queryAccessibleInterface(scroll));
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char(' '))));

        // The rules are drawn all the same: a grey line across the receipt.
        const QList<QWidget*> rules = scroll->widget()->findChildren<QWidget*>(QStringLiteral("receiptDivider"));
        QVERIFY(rules.size() > 3);
        const QImage page = scroll->widget()->grab().toImage();
        for (QWidget* rule : rules) {
            const QPoint middle = rule->mapTo(scroll->widget(), rule->rect().center());
            QCOMPARE(rule->height(), 1);
            QCOMPARE(page.pixelColor(middle).name(), QStringLiteral("#e5e5e5"));
        }
    }

    // A receipt taller than the window scrolls with the application's slim bar.
    void longReceiptScrollsWithTheSlimBar()
    {
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", receipt());
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        world->window.resize(430, 360);
        world->pageHost->resize(430, 360);
        auto* scroll = world->page()->findChild<QScrollArea*>(QStringLiteral("receiptScroll"));
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        const QString fault = slimBarFault(scroll->verticalScrollBar());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void refundOrderPutsTheSignOnGoodsAndTotalOnly()
    {
        Json r = receipt();
        r["type"] = 2;
        r["totalAmount"] = 10;
        r["credit"] = "0.00";
        r["refundReceipts"] = Json::array({Json {{"userName", "Mia"}, {"code", "R-1"}, {"totalAmount", 10}, {"createTime", 1700000000}}});
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", r);
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        const QStringList shown = lines();
        for (const QString& expected : QStringList {QStringLiteral("Tea(Large) = -10.00"), T("总额-podv") + ": = -10", QStringLiteral("D,10% = -2.5"),
                                        QStringLiteral("GBP: = 50"), QStringLiteral("R-1 = 10"), T("退款-podv")})
            QVERIFY2(shown.contains(expected), qPrintable(expected + " not in " + shown.join(" / ")));
        QVERIFY(!shown.join("/").contains(T("赊账-podv") + ":"));
    }

    // Every amount is shown in the form the service gave it, side by side on one receipt: the
    // goods line's amount texts keep their zeros ("2.20"), a real number is written in its
    // shortest form ("2.2", "2.0") and an integer plainly ("2"), read from the page drawn.
    void amountsKeepTheFormTheyCameIn_data()
    {
        QTest::addColumn<QString>("sent");   // the total and the payment as JSON text
        QTest::addColumn<QString>("shown");
        QTest::newRow("real with one decimal") << "2.2" << "2.2";
        QTest::newRow("real written with two") << "2.20" << "2.2";
        QTest::newRow("whole real") << "2.0" << "2.0";
        QTest::newRow("integer") << "2" << "2";
    }
    void amountsKeepTheFormTheyCameIn()
    {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        Json r = receipt();
        const Json amount = Json::parse(sent.toStdString());
        r["totalAmount"] = amount;
        r["credit"] = "0";
        r["detailReceipts"][0]["amount"] = "2.20";
        r["detailReceipts"][0]["strAmount"] = "1.10";
        r["ordersPayBatchs"][0]["ordersPays"][0]["amount"] = amount;
        server.onEnvelope("GET", kOrderDetailPath, 200, "success", r);
        openReceipt();
        QTRY_VERIFY(lines().size() > 10);
        const QStringList drawn = lines();
        for (const QString& expected : QStringList {QStringLiteral("Tea(Large) = 2.20"), QStringLiteral("2×(1.10)"), T("总额-podv") + ": = " + shown,
                                                    T("应收-podv") + "1: = " + shown, T("现金-podv") + ": = " + shown})
            QVERIFY2(drawn.contains(expected), qPrintable(expected + " not in " + drawn.join(" / ")));
    }

    // The order is gone: toast, close with "refreshPage", and the list asks for page 1 again.
    void vanishedOrderClosesAndTheListReloads()
    {
        server.onEnvelope("GET", kOrderDetailPath, 20067, "gone");
        openReceipt();
        QTRY_COMPARE(world->route(), QStringLiteral("/paid-order-list"));
        QCOMPARE(world->toast(), T("订单不存在") + " " + T("错误码") + ":20067");
        QTRY_COMPARE(server.requestsTo(kList).size(), size_t(2));
        QCOMPARE(server.requestsTo(kList).back().json()["pageNum"], Json(1));
    }

    // Other failures close without a result: the list keeps its rows.
    void otherFailuresCloseWithoutAResult_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("toast");
        QTest::newRow("code 500") << R"({"code":70001,"msg":"boom"})" << true;
        QTest::newRow("credit as a number") << R"({"code":200,"msg":"","data":{"credit":1.5}})" << false;
        QTest::newRow("data no map") << R"({"code":200,"msg":"","data":[1]})" << false;
        QTest::newRow("not json") << "<html>" << false;
    }
    void otherFailuresCloseWithoutAResult()
    {
        QFETCH(QString, answer);
        QFETCH(bool, toast);
        server.on("GET", kOrderDetailPath, [answer](const FakeBackOffice::Request&) {
            FakeBackOffice::Response r;
            r.body = answer.toStdString();
            return r;
        });
        openReceipt();
        QTRY_COMPARE(world->route(), QStringLiteral("/paid-order-list"));
        QVERIFY(waitForRequestsToEnd());  // a reload the return had started would have been sent by now
        QCOMPARE(server.requestsTo(kList).size(), size_t(1));
        if (toast)
            QCOMPARE(world->toast(), QStringLiteral("boom ") + T("错误码") + ":70001");
    }
};

QTEST_MAIN(TestPaidOrderDetail)
#include "tst_paid_order_detail.moc"
