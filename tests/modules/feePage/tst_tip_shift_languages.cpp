// The tip and shift-record screens in every language, with the demo service's data: nothing of
// their texts is cut, and in Arabic the rows are mirrored.
#include "constant/Messages.h"
#include "DemoFees.h"
#include "DemoSales.h"
#include "DemoTenant.h"
#include "modules/feePage/fee/FeeBinding.h"
#include "modules/feePage/fee/FeeController.h"
#include "modules/feePage/fee/FeeView.h"
#include "modules/queryDutyPage/dutyDetail/DutyDetailBinding.h"
#include "modules/queryDutyPage/dutyDetail/DutyDetailView.h"
#include "modules/queryDutyPage/queryDuty/QueryDutyBinding.h"
#include "modules/queryDutyPage/queryDuty/QueryDutyView.h"
#include "modules/queryDutyPage/widget/DutyRow.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenWorld.h"
#include "support/TextFit.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/ListPageLoadGate.h"
#include "widget/statistics/BreakdownList.h"

#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;

// One server with the demo data serves all languages, while each language row builds its own
// window and walks through the three screens: tips, shift list, shift detail. On each it waits for
// the content, checks for cut texts and saves a picture named after the language.
class TestTipShiftLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    // True once the page's first load gate shows its content. A missing page or gate gives false,
    // so the call can be retried while a screen is still being opened.
    static bool contentShown(QWidget* page)
    {
        auto* gate = page ? page->findChild<ListPageLoadGate*>() : nullptr;
        return gate && gate->showing() == ListPageLoadGate::Showing::Content;
    }

private slots:
    void initTestCase()
    {
        useTimeZone("UTC");
        Messages::install();
        QVERIFY(server.start() > 0);
        // Installed once for the run; no case changes the scripts, so each language sees the same
        // service.
        DemoSales::install(server);
        DemoFees::install(server);
    }

    void screens_data() { addEveryLanguageRow(); }
    void screens()
    {
        QFETCH(QString, language);
        // The real clock serves here, as no check compares a date or an amount.
        StatisticsRange::clock() = [] { return QDateTime::currentDateTime(); };
        Json user = ownerJson();
        user["menuDtoList"] = DemoTenant::menuTree();
        ScreenWorld world(server, user);
        // Switched before the pages are opened, so that they are built in this language from the
        // start.
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        world.window.resize(430, 800);
        world.pageHost->resize(430, 800);
        world.overlay->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        world.useShop();
        ScreenWorld::home()->setDutyAreaId(-1);
        world.open({blankScreen("/sale"), screen<FeeBinding, FeeView>("/fee"), screen<QueryDutyBinding, QueryDutyView>("/query-duty"),
                    screen<DutyDetailBinding, DutyDetailView>("/duty-detail")},
                   QStringLiteral("/fee"));

        QTRY_VERIFY(world.find<BreakdownList>("userList"));
        testsupport::waitForPagesToSettle();
        // Retried because the layout may still be changing; on failure the message lists the cut
        // texts, one to a line.
        QTRY_VERIFY2(clippedTexts(world.page()).isEmpty(), qPrintable(clippedTexts(world.page()).join(QLatin1Char('\n'))));
        world.saveScreenshot(QStringLiteral("fee-") + language);

        Navigator::instance().offAllNamed(QStringLiteral("/query-duty"));
        QTRY_VERIFY(contentShown(world.page()));
        QTRY_VERIFY(!world.page()->findChildren<DutyRow*>().isEmpty());
        testsupport::waitForPagesToSettle();
        QTRY_VERIFY2(clippedTexts(world.page()).isEmpty(), qPrintable(clippedTexts(world.page()).join(QLatin1Char('\n'))));
        if (rtl) {
            // The name stands at the right, the shift count at the left.
            DutyRow* row = nullptr;
            // Any visible row will do for the mirror check; the loop ends up with the last one.
            for (DutyRow* r : world.page()->findChildren<DutyRow*>())
                if (r->isVisible())
                    row = r;
            QVERIFY(row);
            const auto labels = row->findChildren<QLabel*>();
            QLabel* title = nullptr;
            QLabel* count = nullptr;
            for (QLabel* label : labels) {
                // The labels are told apart by their text, compared with what the row reports as
                // title and trailing text.
                if (label->text() == row->title())
                    title = label;
                else if (label->text() == row->trailing())
                    count = label;
            }
            QVERIFY(title && count);
            // Both positions are mapped to the row, since a label's own x counts from its direct
            // parent.
            QVERIFY(title->mapTo(row, QPoint(0, 0)).x() > count->mapTo(row, QPoint(0, 0)).x());
            // A Latin name keeps to the right edge of its box, not to its own reading start.
            const int textRight = title->width() - QFontMetrics(title->font()).horizontalAdvance(title->text());
            QVERIFY(title->alignment().testFlag(Qt::AlignRight) && textRight > 0);
        }
        world.saveScreenshot(QStringLiteral("query-duty-") + language);

        // Opens one fixed shift record of the demo service; its id travels as JSON in the route
        // argument.
        Navigator::instance().toNamed(QStringLiteral("/duty-detail"), QVariant::fromValue(Json {{"userDutyId", 102003}}));
        QTRY_VERIFY(contentShown(world.page()));
        testsupport::waitForPagesToSettle();
        QTRY_VERIFY2(clippedTexts(world.page()).isEmpty(), qPrintable(clippedTexts(world.page()).join(QLatin1Char('\n'))));
        if (rtl)
            QVERIFY(world.page()->findChild<QLabel*>(QStringLiteral("dutyCode"))->alignment().testFlag(Qt::AlignRight));
        world.saveScreenshot(QStringLiteral("duty-detail-") + language);
        // The layout direction belongs to the whole application, so it is put back after Arabic,
        // and the registry is emptied for the next language.
        qApp->setLayoutDirection(Qt::LeftToRight);
        toolkit::Registry::instance().resetForTests();
    }
};

QTEST_MAIN(TestTipShiftLanguages)
#include "tst_tip_shift_languages.moc"
