// The sales and tip overviews as a person sees them, in short and long languages and both
// directions: captions and chart labels whole inside their card, breakdown amounts lined up at
// the row's end and reading as their numbers, the custom period's mark over its radio, and the wheel over the chart scrolling
// the page. Everything is read from grabbed pixels or from where the text is laid out.
#include "DemoSales.h"
#include "modules/feePage/fee/FeeBinding.h"
#include "modules/feePage/fee/FeeController.h"
#include "modules/feePage/fee/FeeView.h"
#include "modules/sales/sale/SaleBinding.h"
#include "modules/sales/sale/SaleController.h"
#include "modules/sales/sale/SaleView.h"
#include "constant/FontStyleConstant.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnText.h"
#include "support/ScreenWorld.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ListContainer.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/CalendarPage.h"
#include "widget/statistics/Bar.h"
#include "widget/statistics/BreakdownList.h"
#include "widget/statistics/SummaryTile.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using namespace testsupport;
using toolkit::Navigator;

namespace {

Json amountsOfEveryLength(const char* nameKey)
{
    Json rows = Json::array();
    const double amounts[] = {3, 12.5, -1074.62, 7};
    for (int i = 0; i < 4; ++i)
        rows.push_back({{nameKey, QStringLiteral("Row %1").arg(i + 1).toStdString()}, {"num", i + 1}, {"amount", amounts[i]}});
    return rows;
}

Json saleList()
{
    Json list = Json::array();
    for (int hour = 8; hour < 20; ++hour)
        list.push_back({{"date", QStringLiteral("2026-03-15 %1").arg(hour, 2, 10, QLatin1Char('0')).toStdString()},
                        {"amount", 40 + hour * 7 % 50}, {"aveAmount", 4}, {"num", 3}});
    return list;
}

void scriptOverviews(FakeBackOffice& server)
{
    DemoSales::install(server);  // the shop check's areas and shops
    Json summary = {{"num", 36}, {"amount", 1834.5}, {"aveAmount", 50.96}};
    summary["saleList"] = saleList();
    server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 200, "ok", summary);
    Json breakdown = Json::object();
    breakdown["Goods"] = amountsOfEveryLength("goodsName");
    breakdown["Type"] = amountsOfEveryLength("typeName");
    server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSellBreakdown", 200, "ok", breakdown);
    Json tips = summary;
    tips["goodsList"] = amountsOfEveryLength("goodsName");
    tips["userList"] = amountsOfEveryLength("userName");
    server.onEnvelope("POST", "/m/zorvApp/fee/getZorvFee", 200, "success", tips);
}

// The part of `rect` (in `widget`'s coordinates) that the widget and every ancestor up to its
// window let show, in the window's coordinates.
QRect visiblePart(const QWidget* widget, QRect rect)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        rect &= w->rect();
        if (w->isWindow())
            break;
        rect.translate(w->pos());
    }
    return rect;
}

QRect inWindow(const QWidget* widget, const QRect& rect)
{
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

// Where a label's text is drawn: its contents box, wrapped as the label wraps it (a word longer
// than the box runs past it).
QRect textRect(const QLabel* label)
{
    const QRect box = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    return QFontMetrics(label->font()).boundingRect(box, flags, label->text());
}

// Dark, opaque text (a widget without a background of its own grabs as transparent).
bool ink(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qAlpha(p) > 128 && qGray(p) < 110;
}

// A pixel of the brand blue the custom period's mark is drawn in.
bool markBlue(const QColor& c)
{
    return qAbs(c.red() - 0x24) < 40 && qAbs(c.green() - 0x45) < 40 && qAbs(c.blue() - 0x9D) < 40;
}

// The columns (in the row's image) of the first drawing seen from the row's start side: the
// radio's circle, which stands before its text. A column is drawn on where a pixel stands out
// from the row's ground (its far corner): the circle's thin ring is antialiased, pale where it
// crosses a column at its top and bottom, so its outline and fill are told by differing from the
// ground, not by darkness.
std::pair<int, int> firstInkRun(const QImage& row, bool rtl)
{
    auto column = [&](int i) { return rtl ? row.width() - 1 - i : i; };
    const QRgb ground = row.pixel(column(row.width() - 1), 0);
    auto inked = [&](int x) {
        for (int y = 0; y < row.height(); ++y) {
            const QRgb p = row.pixel(x, y);
            if (qAbs(qAlpha(p) - qAlpha(ground)) > 64 || qAbs(qGray(p) - qGray(ground)) > 8)
                return true;
        }
        return false;
    };
    int i = 0;
    while (i < row.width() && !inked(column(i)))
        ++i;
    int j = i;
    while (j < row.width() && inked(column(j)))
        ++j;
    return std::minmax(column(i), column(j - 1));
}

void wheel(QWidget* window, const QPoint& at, int angle, Qt::KeyboardModifiers modifiers)
{
    // As a mouse wheel's event travels: to the widget under the pointer, then on to each parent
    // in turn while the one before leaves it (Qt does this for the system's events only).
    for (QWidget* w = window->childAt(at); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QPointF local = w->mapFrom(window, QPointF(at));
        QWheelEvent event(local, window->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
        if (event.isAccepted())
            return;
    }
}

// How far the picture moved up between two grabs of one view: the shift that makes the rows of
// `after` repeat those of `before`, or 0 when none does.
int shiftUp(const QImage& before, const QImage& after)
{
    for (int dy = 1; dy < before.height() / 2; ++dy) {
        bool same = true;
        for (int y = 0; y + dy < before.height() && same; y += 3)
            for (int x = 0; x < before.width() && same; x += 2)
                same = after.pixel(x, y) == before.pixel(x, y + dy);
        if (same)
            return dy;
    }
    return 0;
}

// Which way the white arrow drawn in `box` (window coordinates) of `shot` points: +1 right, -1
// left, 0 when it shows none. A chevron's tip is the far end of its middle row, its arms end
// on the other side.
int periodArrowHeading(const QImage& shot, const QRect& box)
{
    int top = -1;
    int bottom = -1;
    auto whiteAt = [&](int x, int y) { return qGray(shot.pixel(x, y)) > 200; };
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (whiteAt(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    if (top < 0 || bottom - top < 4)
        return 0;
    auto meanX = [&](int y) {
        int sum = 0;
        int n = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            if (whiteAt(x, y)) {
                sum += x;
                ++n;
            }
        return n ? double(sum) / n : -1.0;
    };
    const double arms = meanX(top + 1);
    const double tip = meanX((top + bottom) / 2);
    if (arms < 0 || tip < 0 || std::abs(tip - arms) < 2)
        return 0;
    return tip > arms ? 1 : -1;
}

}  // namespace

class TestStatisticsLooks : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;

    QWidget* open(const QString& route, const QString& language)
    {
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        if (!useDisplayLanguage(language))
            return nullptr;
        world->window.resize(430, 800);
        world->pageHost->resize(430, 800);
        world->overlay->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        world->useShop();
        world->open({screen<SaleBinding, SaleView>("/sale"), screen<FeeBinding, FeeView>("/fee")}, route);
        return world->page();
    }

    static QList<BreakdownList*> sections(QWidget* page)
    {
        QList<BreakdownList*> out;
        for (BreakdownList* list : page->findChildren<BreakdownList*>())
            if (list->isVisible())
                out << list;
        return out;
    }

    static SalePeriodSelector& selector(QWidget* page)
    {
        if (auto* sale = qobject_cast<SaleView*>(page))
            return sale->periodSelector();
        return qobject_cast<FeeView*>(page)->periodSelector();
    }

private slots:
    void initTestCase()
    {
        useTimeZone("UTC");
        Messages::install();
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        const QDateTime fixed(QDate(2026, 3, 15), QTime(14, 30));
        StatisticsRange::clock() = [fixed] { return fixed; };
        server.clearScripts();
        server.clearRequests();
        scriptOverviews(server);
    }
    void cleanup()
    {
        testsupport::waitForRequestsToEnd();
        world.reset();
        toolkit::Registry::instance().resetForTests();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void overviews_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("language");
        for (const char* route : {"/sale", "/fee"})
            for (const char* language : {"en", "de", "ar", "my"})
                QTest::addRow("%s %s", route + 1, language) << QString::fromLatin1(route) << QString::fromLatin1(language);
    }
    // The summary card shows each caption and every painted chart label whole, and the amounts
    // of a breakdown stand in one column at the row's end (the right, or the left in Arabic).
    void overviews()
    {
        QFETCH(QString, route);
        QFETCH(QString, language);
        const bool rtl = language == QLatin1String("ar");
        QWidget* page = open(route, language);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(sections(page).size(), 2, testsupport::waitMs(20000));
        QVERIFY(waitForStillness(world->window));
        world->saveScreenshot(QStringLiteral("statistics-%1-%2").arg(route.mid(1), language));

        auto* card = page->findChild<QWidget*>(QStringLiteral("summaryCard"));
        QVERIFY(card);
        const QRect cardShown = visiblePart(card, card->rect());
        const auto captions = card->findChildren<QLabel*>(QStringLiteral("summaryCaption"));
        QCOMPARE(captions.size(), 3);
        for (QLabel* caption : captions) {
            const QRect text = inWindow(caption, textRect(caption));
            QVERIFY2(cardShown.contains(text) && visiblePart(caption, textRect(caption)) == text,
                     qPrintable(QStringLiteral("\"%1\" drawn at %2,%3 %4x%5, shown within %6,%7 %8x%9")
                                    .arg(caption->text()).arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())
                                    .arg(cardShown.x()).arg(cardShown.y()).arg(cardShown.width()).arg(cardShown.height())));
        }

        // The chart is shown whole, and nothing it paints reaches its edges, where it would be cut.
        auto* chart = card->findChild<Bar*>();
        QVERIFY(chart);
        QCOMPARE(visiblePart(chart, chart->rect()), inWindow(chart, chart->rect()));
        QVERIFY(cardShown.contains(inWindow(chart, chart->rect())));
        const QImage drawn = chart->grab().toImage();
        const QRgb ground = drawn.pixel(0, 0);
        int atEdge = 0;
        for (int x = 0; x < drawn.width(); ++x)
            atEdge += (drawn.pixel(x, 0) != ground) + (drawn.pixel(x, drawn.height() - 1) != ground);
        for (int y = 0; y < drawn.height(); ++y)
            atEdge += (drawn.pixel(0, y) != ground) + (drawn.pixel(drawn.width() - 1, y) != ground);
        QCOMPARE(atEdge, 0);

        for (BreakdownList* list : sections(page)) {
            const QImage rows = list->grab().toImage();
            QList<int> ends;
            for (int i = 0; i < int(list->lines().size()); ++i) {
                const QRect r = list->rowRect(i);
                int end = -1;
                for (int step = 0; step < rows.width() && end < 0; ++step) {
                    const int x = rtl ? step : rows.width() - 1 - step;
                    for (int y = r.top() + 2; y < r.bottom() && end < 0; ++y)
                        if (ink(rows, x, y))
                            end = x;
                }
                ends << end;
            }
            const auto [first, last] = std::minmax_element(ends.begin(), ends.end());
            QVERIFY2(*last - *first <= 1, qPrintable(QStringLiteral("amounts end at x = %1").arg(
                                                        [&ends] { QStringList s; for (int e : ends) s << QString::number(e); return s.join(QLatin1String(", ")); }())));
            // At the row's end, inside the room the focus ring keeps along it.
            const int ringRoom = toolkit::FocusRing::contentInset;
            QVERIFY2(rtl ? *first >= ringRoom && *first <= ringRoom + 3 : *last <= rows.width() - 1 - ringRoom && *last >= rows.width() - 4 - ringRoom,
                     qPrintable(QString::number(rtl ? *first : *last)));

            // Each amount reads as its number, a minus in front, in either direction: its
            // column drawn on white (the list has no ground of its own) matches the number
            // drawn alone from its row's end.
            const QFont amountFont = FontStyleConstant::font(400, toolkit::scaledFontSize(12));
            const int column = int(list->amountColumnWidth(QFontMetrics(amountFont)));
            for (int i = 0; i < int(list->lines().size()); ++i) {
                const QRect r = list->rowRect(i).adjusted(0, 2, 0, -1);
                const QRect cell = rtl ? QRect(r.left(), r.top(), column, r.height()) : QRect(r.right() - column + 1, r.top(), column, r.height());
                QImage amount(cell.size(), QImage::Format_RGB32);
                amount.fill(Qt::white);
                QPainter(&amount).drawImage(QPoint(), rows, cell);
                const QString number = list->lines()[size_t(i)].amount;
                QVERIFY2(drawnAt(amount, number, amountFont, rtl ? Qt::LeftEdge : Qt::RightEdge),
                         qPrintable(QStringLiteral("row %1 does not show %2 as it reads").arg(i).arg(number)));
            }
        }
    }

    // A large net sales figure stays inside its circle: the value and its backdrop keep within
    // the disc the picture's ring encloses, never over the ring, and the figure reads whole, in
    // English and Arabic, on a phone and in a wide window.
    void netSalesStaysInsideItsRing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("%s phone", language) << QString::fromLatin1(language) << 430;
            QTest::addRow("%s wide", language) << QString::fromLatin1(language) << 1000;
        }
    }
    void netSalesStaysInsideItsRing()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        const QString amount = QStringLiteral("1234567.89");
        Json summary = {{"num", 36}, {"amount", 1234567.89}, {"aveAmount", 50.96}};
        summary["saleList"] = saleList();
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 200, "ok", summary);
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        QVERIFY(useDisplayLanguage(language));
        world->useWindowSize(width, 800);
        world->overlay->resize(width, 800);
        world->useShop();
        world->open({screen<SaleBinding, SaleView>("/sale")}, QStringLiteral("/sale"));
        SummaryTile* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = [this, &amount]() -> SummaryTile* {
                                     for (auto* t : world->page()->findChildren<SummaryTile*>(QStringLiteral("summaryTile")))
                                         if (t->text() == amount && t->isVisible())
                                             return t;
                                     return nullptr;
                                 }()),
                                 20000);
        QVERIFY(waitForStillness(world->window));
        world->saveScreenshot(QStringLiteral("net-sales-%1").arg(dataTagForFiles()));

        const QImage shown = tile->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        tile->setValue(QString());
        const QImage bare = tile->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        tile->setValue(amount);
        QCOMPARE(shown.size(), bare.size());
        const QPointF middle(shown.width() / 2.0, shown.height() / 2.0);
        const auto distance = [&middle](int x, int y) { return std::hypot(x + 0.5 - middle.x(), y + 0.5 - middle.y()); };
        const auto apart = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
        };
        // The ring: the picture's strong line around its pale disc, nearest to the middle where
        // it begins.
        const QRgb disc = bare.pixel(int(middle.x()), int(middle.y()));
        double ring = shown.width();
        for (int y = 0; y < bare.height(); ++y)
            for (int x = 0; x < bare.width(); ++x)
                if (qAlpha(bare.pixel(x, y)) == 255 && apart(bare.pixel(x, y), disc) > 120)
                    ring = std::min(ring, distance(x, y));
        QVERIFY2(ring > shown.width() / 4.0 && ring < shown.width() / 2.0, qPrintable(QString::number(ring)));
        // What the value draws: every pixel it changes lies inside the ring.
        int changed = 0;
        double farthest = 0;
        QImage figure(shown.size(), QImage::Format_RGB32);
        figure.fill(Qt::white);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (apart(shown.pixel(x, y), bare.pixel(x, y)) > 30) {
                    ++changed;
                    farthest = std::max(farthest, distance(x, y));
                }
                if (qGray(shown.pixel(x, y)) < 110)
                    figure.setPixel(x, y, qRgb(0, 0, 0));
            }
        QVERIFY(changed > 0);
        QVERIFY2(farthest < ring, qPrintable(QStringLiteral("the value reaches %1 px from the middle, the ring %2").arg(farthest).arg(ring)));
        // And it reads as the whole figure, digits in order, in the type it is drawn in.
        QVERIFY(!ellipsisAt(figure, Qt::RightEdge));
        QVERIFY2(drawnAt(figure, amount, tile->font(), Qt::LeftEdge) && drawnAt(figure, amount, tile->font(), Qt::RightEdge),
                 qPrintable(QStringLiteral("drawn in %1 px").arg(tile->font().pixelSize())));
    }

    void periodArrowsPointToTheirEdges_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("switched");  // the language chosen while the screen is shown
        QTest::newRow("en") << QStringLiteral("en") << false;
        QTest::newRow("ar") << QStringLiteral("ar") << false;
        QTest::newRow("ar after en") << QStringLiteral("ar") << true;
    }
    // The previous arrow stands at the band's start edge and points to it, the next arrow at the
    // end edge pointing there: left and right in English, mirrored in Arabic, also when Arabic
    // is chosen with the screen already shown.
    void periodArrowsPointToTheirEdges()
    {
        QFETCH(QString, language);
        QFETCH(bool, switched);
        const bool rtl = language == QLatin1String("ar");
        QWidget* page = open(QStringLiteral("/sale"), switched ? QStringLiteral("en") : language);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(sections(page).size(), 2, testsupport::waitMs(20000));
        if (switched)
            QVERIFY(useDisplayLanguage(language));
        auto* previous = world->find("previousPeriod");
        auto* next = world->find("nextPeriod");
        QVERIFY(previous && next);
        QTRY_COMPARE(previous->isRightToLeft(), rtl);
        QVERIFY(waitForStillness(world->window));
        const QImage shot = world->window.grab().toImage();
        const QRect previousBox = inWindow(previous, previous->rect());
        const QRect nextBox = inWindow(next, next->rect());
        QCOMPARE(previousBox.center().x() > nextBox.center().x(), rtl);
        QCOMPARE(periodArrowHeading(shot, previousBox), rtl ? 1 : -1);
        QCOMPARE(periodArrowHeading(shot, nextBox), rtl ? -1 : 1);

        // Named in the language shown, as is the dialog that the period opens (a page shown
        // before the switch keeps its texts until the client builds it again).
        if (switched)
            return;
        QCOMPARE(QAccessible::queryAccessibleInterface(previous)->text(QAccessible::Name), T("上一时段"));
        QCOMPARE(QAccessible::queryAccessibleInterface(next)->text(QAccessible::Name), T("下一时段"));
        auto* period = world->find<QPushButton>("periodText");
        period->setFocus(Qt::TabFocusReason);
        QTest::keyClick(period, Qt::Key_Return);
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = world->find("rangeDialog")));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(dialog);
        QCOMPARE(node->role(), QAccessible::Dialog);
        QCOMPARE(node->text(QAccessible::Name), T("选择日期时间范围"));
        QVERIFY(!node->text(QAccessible::Name).isEmpty());
    }

    void customMarkOverItsRadio_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "ar"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    // With a custom period in force the range dialog draws its mark over the custom row's radio,
    // where the other rows show their circles, on either side of the dialog.
    void customMarkOverItsRadio()
    {
        QFETCH(QString, language);
        const bool rtl = language == QLatin1String("ar");
        QWidget* page = open(QStringLiteral("/fee"), language);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(sections(page).size(), 2, testsupport::waitMs(20000));
        selector(page).choose(StatisticsRange::custom);
        QTRY_VERIFY(page->findChild<CalendarPage*>());
        auto* calendar = page->findChild<CalendarPage*>();
        calendar->tap(QDate(2026, 3, 2));
        calendar->tap(QDate(2026, 3, 9));
        QTest::mouseClick(world->find<QPushButton>("calendarApply"), Qt::LeftButton);
        QTRY_VERIFY(world->find<QPushButton>("periodText"));
        QTest::mouseClick(world->find<QPushButton>("periodText"), Qt::LeftButton);
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
        QVERIFY(waitForStillness(world->window));

        QRadioButton* custom = nullptr;
        QRadioButton* other = nullptr;
        for (auto* radio : world->window.findChildren<QRadioButton*>(QStringLiteral("rangeChoice"))) {
            if (!radio->isVisible())
                continue;
            if (radio->property("rangeKey").toString() == StatisticsRange::custom)
                custom = radio;
            else if (radio->property("rangeKey").toString() == StatisticsRange::thisYear)
                other = radio;
        }
        QVERIFY(custom && other);
        QCOMPARE(custom->size(), other->size());
        world->saveScreenshot(QStringLiteral("statistics-range-dialog-custom-%1").arg(language));

        // Where a row's radio circle stands: the first ink from the row's start side of another row.
        const QImage plain = other->grab().toImage();
        const auto [circleLeft, circleRight] = firstInkRun(plain, rtl);
        QVERIFY(circleRight > circleLeft);
        const QImage marked = custom->grab().toImage();
        int left = marked.width(), right = -1, top = marked.height(), bottom = -1;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (markBlue(marked.pixelColor(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY2(right >= 0, "no mark drawn");
        const double markCentre = (left + right) / 2.0;
        const double circleCentre = (circleLeft + circleRight) / 2.0;
        QVERIFY2(qAbs(markCentre - circleCentre) <= 2,
                 qPrintable(QStringLiteral("mark centred at x = %1, radio circle at x = %2").arg(markCentre).arg(circleCentre)));
        QVERIFY(qAbs((top + bottom) / 2.0 - marked.height() / 2.0) <= 2);
    }

    // The plain wheel over the chart scrolls the page, the chart unchanged; Ctrl with the wheel
    // zooms the chart and leaves the page where it is.
    void wheelOverTheChartScrollsThePage()
    {
        QWidget* page = open(QStringLiteral("/sale"), QStringLiteral("en"));
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(sections(page).size(), 2, testsupport::waitMs(20000));
        QVERIFY(waitForStillness(world->window));
        auto* list = page->findChild<toolkit::ListContainer*>(QStringLiteral("summaryPage"));
        auto* chart = page->findChild<Bar*>();
        QVERIFY(list && chart);
        QWidget* window = &world->window;
        const QPoint overChart = chart->mapTo(window, chart->rect().center());
        QCOMPARE(window->childAt(overChart), chart);

        const QImage before = list->viewport()->grab().toImage();
        wheel(window, overChart, -120, Qt::NoModifier);
        QTRY_VERIFY(shiftUp(before, list->viewport()->grab().toImage()) > 0);
        QVERIFY(waitForStillness(world->window));

        const QImage scrolled = list->viewport()->grab().toImage();
        const QPoint stillOverChart = chart->mapTo(window, chart->rect().center());
        const QImage chartBefore = chart->grab().toImage();
        wheel(window, stillOverChart, 120, Qt::ControlModifier);
        QTRY_VERIFY(chart->grab().toImage() != chartBefore);
        QVERIFY(waitForStillness(world->window));
        // Outside the chart the page shows just what it showed.
        const QImage zoomed = list->viewport()->grab().toImage();
        const QRect chartInView(chart->mapTo(list->viewport(), QPoint(0, 0)), chart->size());
        QImage a = scrolled, b = zoomed;
        for (QImage* image : {&a, &b}) {
            QPainter p(image);
            p.fillRect(chartInView, Qt::black);
        }
        QVERIFY(a == b);
    }
};

int main(int argc, char** argv)
{
    // A system locale whose caption widths are the widest of the tables (the summary's caption
    // boxes follow the operating system's locale, not the display language).
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestStatisticsLooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statistics_looks.moc"
