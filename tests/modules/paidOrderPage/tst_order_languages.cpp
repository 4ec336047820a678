// The order lists and receipts in every language, with the demo service's orders: no text is cut,
// and in Arabic the rows are mirrored whole (codes, amounts and times included), and the dates of a
// receipt keep their reading order.
#include "DemoOrders.h"
#include "modules/OrderScreenSupport.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListBinding.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListView.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailBinding.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailView.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListBinding.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListView.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailBinding.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailView.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListBinding.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnText.h"
#include "support/TextFit.h"
#include "utils/dates/DateLabels.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

using namespace testsupport;
using namespace ordertest;
using toolkit::Navigator;

class TestOrderLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    static QString cut(QWidget* page) { return clippedTexts(page).join(QStringLiteral("\n")); }

    static OrderListRow* firstRow(const ScreenWorld& world)
    {
        for (auto* row : world.page()->findChildren<OrderListRow*>())
            if (row->isVisible())
                return row;
        return nullptr;
    }

    // The row opens at the leading edge (its code, prepare code and time) and closes with the
    // amount at the other one, whatever the texts' own direction.
    static void checkRowMirrored(OrderListRow* row)
    {
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignAbsolute;
        auto* amount = row->findChild<QLabel*>(QStringLiteral("orderAmount"));
        for (const char* name : {"orderTitle", "orderBottom"}) {
            auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2((label->alignment() & right) == right, name);
            QVERIFY2(label->mapTo(row, QPoint(label->width(), 0)).x() > row->width() / 2, name);
        }
        QVERIFY(amount->mapTo(row, QPoint()).x() < row->width() / 2);
        QVERIFY((amount->alignment() & left) == left);
    }

    static QList<QLabel*> shown(QWidget* page, const char* name)
    {
        QList<QLabel*> out;
        for (auto* label : page->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (label->isVisible())
                out << label;
        return out;
    }

    // The tax line of a receipt reads from the right: the tax's Latin name and rate first, at the
    // right, as one stretch that reads as typed ("VAT,20%"), and the Arabic "within/outside the
    // price" last, at the left, inside its own brackets.
    static void taxLineReadsFromTheRight(QWidget* page, const char* insideKey)
    {
        QLabel* tax = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("receiptLabel")))
            if (label->isVisible() && label->text().contains(QStringLiteral("VAT")))
                tax = label;
        QVERIFY(tax);
        const QImage image = drawn(tax);
        static const QRegularExpression marks(QStringLiteral(u"[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]"));
        const QString latin = QString(tax->text()).remove(marks).section(QLatin1Char('('), 0, 0);
        QVERIFY2(latin.startsWith(QStringLiteral("VAT,")) && latin.endsWith(QLatin1Char('%')), qPrintable(latin));
        QVERIFY2(drawnAt(image, latin, tax->font(), Qt::RightEdge), qPrintable(tax->text()));
        const QString inside = QLatin1Char('(') + T(insideKey) + QLatin1Char(')');
        QVERIFY2(drawnAt(image, inside, tax->font(), Qt::LeftEdge), qPrintable(tax->text()));
    }

    // Opens a day-grouped order list (in place of the current screen) and checks its first rows.
    static void listShown(const ScreenWorld& world, const QString& route, bool rtl, const QString& tag)
    {
        if (world.route() != route)
            Navigator::instance().offAllNamed(route);
        QTRY_VERIFY_WITH_TIMEOUT(world.route() == route && firstRow(world), testsupport::waitMs(20000));
        waitForPagesToSettle();
        QTRY_COMPARE(cut(world.page()), QString());
        if (rtl)
            checkRowMirrored(firstRow(world));
        world.saveScreenshot(route.mid(1) + QLatin1Char('-') + tag);
    }

private slots:
    void initTestCase()
    {
        useTimeZone("UTC");
        Messages::install();
        QVERIFY(server.start() > 0);
        DemoOrders::install(server, [](const FakeBackOffice::Request&) { return true; });
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "success", areasWithShop());
    }

    void screens_data() { addLanguageRows(); }
    void screens()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        ScreenWorld world(server, ownerJson());
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        world.useWindowSize(width, 800);
        world.overlay->resize(world.window.size());
        world.useShop();
        const QString tag = dataTagForFiles();
        world.open({screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"),
                    screen<PaidOrderDetailBinding, PaidOrderDetailView>("/paid-order-detail"),
                    screen<NoPayOrderListBinding, NoPayOrderListView>("/no-pay-order-list"),
                    screen<NoPayOrderDetailBinding, NoPayOrderDetailView>("/no-pay-order-detail"),
                    screen<ExceptionalInvoiceListBinding, ExceptionalInvoiceListView>("/exceptional-invoice-list"),
                    blankScreen("/no-pay-good-detail"), blankScreen("/select-shop")},
                   QStringLiteral("/paid-order-list"));

        // Paid orders and a receipt.
        listShown(world, QStringLiteral("/paid-order-list"), rtl, tag);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(firstRow(world), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/paid-order-detail"));
        QTRY_VERIFY_WITH_TIMEOUT(world.find("receiptHeading"), testsupport::waitMs(20000));
        waitForPagesToSettle();
        QTRY_COMPARE(cut(world.page()), QString());
        if (rtl) {
            for (QLabel* line : shown(world.page(), "receiptHeadLine"))
                QVERIFY2(atLeadingEdge(world.page()->findChild<QWidget*>(QStringLiteral("receiptPage")), line), qPrintable(line->text()));
            for (QWidget* row : world.page()->findChildren<QWidget*>(QStringLiteral("receiptAmountRow"))) {
                QVERIFY(atLeadingEdge(row, row->findChild<QLabel*>(QStringLiteral("receiptLabel"))));
                auto* value = row->findChild<QLabel*>(QStringLiteral("receiptValue"));
                QVERIFY((value->alignment() & (Qt::AlignLeft | Qt::AlignAbsolute)) == (Qt::AlignLeft | Qt::AlignAbsolute));
            }
            // The date after the Arabic label keeps its year-month-day order: it is a run of its own.
            const QString date = shown(world.page(), "receiptHeadLine").first()->text();
            QVERIFY2(date.contains(QChar(0x2068)) && date.endsWith(QChar(0x2069)), qPrintable(date));
            taxLineReadsFromTheRight(world.page(), "价格内-podv");
            if (QTest::currentTestFailed())
                return;
        }
        // Amounts read as money: no run of binary-fraction digits.
        for (QLabel* value : shown(world.page(), "receiptValue"))
            QVERIFY2(!value->text().contains(QRegularExpression(QStringLiteral("\\.\\d{3,}"))), qPrintable(value->text()));
        world.saveScreenshot(QStringLiteral("paid-order-detail-") + tag);

        // Unpaid orders and one of them.
        listShown(world, QStringLiteral("/no-pay-order-list"), rtl, tag);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(firstRow(world), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/no-pay-order-detail"));
        QTRY_VERIFY_WITH_TIMEOUT(world.find("goodsName"), testsupport::waitMs(20000));
        waitForPagesToSettle();
        QTRY_COMPARE(cut(world.page()), QString());
        if (rtl) {
            QWidget* receipt = world.page()->findChild<QWidget*>(QStringLiteral("receiptPage"));
            for (const char* name : {"goodsName", "goodsQuantity", "receiptHeadLine"})
                for (QLabel* label : shown(world.page(), name))
                    QVERIFY2(atLeadingEdge(receipt, label), qPrintable(label->text()));
            QLabel* amount = world.find<QLabel>("goodsAmount");
            QVERIFY(amount->mapTo(receipt, QPoint()).x() < receipt->width() / 2);
            taxLineReadsFromTheRight(world.page(), "价格外");
            if (QTest::currentTestFailed())
                return;
        }
        world.saveScreenshot(QStringLiteral("no-pay-order-detail-") + tag);

        // Exceptional invoices: their rows open nothing.
        listShown(world, QStringLiteral("/exceptional-invoice-list"), rtl, tag);
        qApp->setLayoutDirection(Qt::LeftToRight);
        toolkit::Registry::instance().resetForTests();
    }

    // A screen reader gets the receipt's texts without the marks that hold its dates and codes in
    // place on a right-to-left screen, and the parts a line packs together ("VAT,20%(...)") as
    // the language reads a list: with the Arabic comma in Arabic.
    void receiptIsReadWithoutDrawingMarks_data() { addLanguageRowsOf({"en", "ar"}); }
    void receiptIsReadWithoutDrawingMarks()
    {
        QFETCH(QString, language);
        ScreenWorld world(server, ownerJson());
        QVERIFY(useDisplayLanguage(language));
        world.useWindowSize(430, 800);
        world.overlay->resize(world.window.size());
        world.useShop();
        world.open({screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"),
                    screen<PaidOrderDetailBinding, PaidOrderDetailView>("/paid-order-detail"), blankScreen("/select-shop")},
                   QStringLiteral("/paid-order-list"));
        QTRY_VERIFY_WITH_TIMEOUT(firstRow(world), testsupport::waitMs(20000));
        waitForPagesToSettle();
        QTest::mouseClick(firstRow(world), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/paid-order-detail"));
        QTRY_VERIFY_WITH_TIMEOUT(world.find("receiptHeading"), testsupport::waitMs(20000));
        waitForPagesToSettle();

        const bool rtl = language == QLatin1String("ar");
        const QString separator = rtl ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
        static const QRegularExpression marks(QStringLiteral(u"[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]"));
        // The date line is drawn with its date isolated in Arabic, and heard without the marks.
        QLabel* date = shown(world.page(), "receiptHeadLine").first();
        QCOMPARE(date->text().contains(marks), rtl);
        QAccessibleInterface* dateNode = QAccessible::queryAccessibleInterface(date);
        QVERIFY(dateNode);
        QCOMPARE(dateNode->text(QAccessible::Name), QString(date->text()).remove(marks));

        // Every name and value under the receipt, rows and their labels alike.
        QWidget* receipt = world.page()->findChild<QWidget*>(QStringLiteral("receiptPage"));
        QVERIFY(receipt);
        int read = 0;
        std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
            if (!node || depth > 10)
                return;
            for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
                const QString said = node->text(t);
                QVERIFY2(!said.contains(marks), qPrintable(QStringLiteral("%1: '%2'").arg(int(t)).arg(said)));
                read += !said.isEmpty();
            }
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        walk(QAccessible::queryAccessibleInterface(receipt), 0);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(read > 10);

        // The tax line: shown packed with a Latin comma, heard as the parts of a list.
        QWidget* taxRow = nullptr;
        for (QWidget* row : world.page()->findChildren<QWidget*>(QStringLiteral("receiptAmountRow")))
            if (row->findChild<QLabel*>(QStringLiteral("receiptLabel"))->text().contains(QStringLiteral("VAT")))
                taxRow = row;
        QVERIFY(taxRow);
        QVERIFY(taxRow->findChild<QLabel*>(QStringLiteral("receiptLabel"))->text().contains(QStringLiteral(",")));
        const QString taxName = QAccessible::queryAccessibleInterface(taxRow)->text(QAccessible::Name);
        const QString heard = QStringLiteral("VAT") + separator + QStringLiteral("20% (") + T("价格内-podv") + QLatin1Char(')');
        QVERIFY2(taxName.startsWith(heard), qPrintable(taxName));
        QVERIFY2(rtl == !taxName.contains(QStringLiteral(", ")), qPrintable(taxName));
        const QString taxLabelName =
            QAccessible::queryAccessibleInterface(taxRow->findChild<QLabel*>(QStringLiteral("receiptLabel")))->text(QAccessible::Name);
        QCOMPARE(taxLabelName, heard);
        qApp->setLayoutDirection(Qt::LeftToRight);
        toolkit::Registry::instance().resetForTests();
    }
};

QTEST_MAIN(TestOrderLanguages)
#include "tst_order_languages.moc"
