// Every screen of the route table as a person meets it: the demo tenant, signed in as its owner
// through the sign-in form, each route opened the way the screen before it opens it (the rows,
// buttons and arguments its caller uses; editors new and with a document; details of a demo
// document; a dialog a screen opens by itself), on a phone and in a wide window. Each screen is
// read from what is painted (support/ScreenCheck.h): texts and icons against their ground, texts
// cut by their box or any ancestor, ellipses at the wrong end, controls past the window, texts in
// another script than the screen's, and in Arabic texts that do not open their row at its leading
// edge. A picture of each screen goes to VELMORA_SCREENSHOT_DIR.
//
// English, Arabic and Chinese get every check; the other languages the checks of their texts
// (cut, ellipsis, script). Run one language with `tst_route_walk walk:<language>` (CTest has an
// entry per language, run side by side).
//
// The markup walk (`walk:markup`) goes the same way with every name, remark and comment the
// service sends preceded by markup: a bold tag, a picture from the local disk and a picture
// 60,000 pixels tall. Every screen must draw those characters as typed: no label grows tall, no
// picture from the disk is drawn, and a label holding the tags draws them.
//
// A route added to the table is walked without more: opened by its name when no screen below
// opens it here. What is still wrong on screen and being mended is listed in `pending` below;
// everything else fails the walk.
#include "DemoTenant.h"
#include "VelmoraRootApp.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "modules/loginPage/checkPhone/CheckPhoneController.h"
#include "modules/loginPage/register/RegisterController.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListController.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailController.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailController.h"
#include "routes/AppPages.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "support/BreakdownRows.h"
#include "support/ClientWindow.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "toolkit/ListContainer.h"
#include "toolkit/ReorderableList.h"
#include "widget/NavigationDrawer.h"
#include "widget/statistics/BreakdownList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

#include <set>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace {

// A fault seen on a screen that is being mended elsewhere: route (or "*"), layout ("phone",
// "wide" or "*"), language (or "*"), and a piece of the fault's line that names it.
struct Pending {
    const char* route;
    const char* layout;
    const char* language;
    const char* fault;
};

// Faults still on screen, each with why it is not mended yet. Take a line out when its mend lands.
const std::vector<Pending> pending = {};

// What the screens' design gives and the checks would otherwise refuse: kept as designed.
const std::vector<Pending> designed = {
    // The password change button is green with near-white text (2.5:1).
    {"/first-login", "*", "*", "contrast: \""},
    // The phone step's compact bar is white with a grey back arrow.
    {"/check-phone", "*", "*", "contrast: icon"},
    // Purchase dates are written yyyy年MM月dd日 in every language.
    {"/purchase-add", "*", "*", "年"},
};

const QStringList lookLanguages {"en", "ar", "zh_CN"};

// The client's clock (taps are told apart by it): a step moves it on before each press.
qint64* walkClock = nullptr;

// Set by a step that finds nothing of what it opens on this screen (a breakdown the day's data
// leaves out): then no screen is expected.
bool nothingToOpen = false;

void later()
{
    if (walkClock)
        *walkClock += 1000;
}

// One way into a screen: on the screen tagged `from`, `go` does what a person does to open the
// next one. The screen that opens is tagged `tag`, or its route name when none is given.
struct Step {
    const char* from;
    const char* tag;
    std::function<void()> go;
};

template <class W = QWidget>
W* shown(const char* name, int index = 0)
{
    QWidget* root = Navigator::instance().host();
    if (!root)
        return nullptr;
    for (W* w : root->findChildren<W*>(QString::fromLatin1(name)))
        if (w->isVisible() && index-- == 0)
            return w;
    return nullptr;
}

void tap(QWidget* w)
{
    if (w)
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void tapNamed(const char* name, int index = 0)
{
    tap(shown(name, index));
}

// Taps the button of the page that shows the text of `key`.
void tapText(const char* key)
{
    if (QWidget* page = Navigator::instance().currentPage())
        for (auto* b : page->findChildren<QAbstractButton*>())
            if (b->isVisible() && (b->text() == tr_(QString::fromUtf8(key)) || b->accessibleName() == tr_(QString::fromUtf8(key))))
                return tap(b);
}

// Taps the rows of the first list shown (or the one named) from the top until a screen opens:
// the first rows may be day headers.
void tapRows(const char* name = nullptr)
{
    const int depth = int(Navigator::instance().stack().size());
    QWidget* page = Navigator::instance().currentPage();
    if (!page)
        return;
    for (int row = 0; row < 6 && int(Navigator::instance().stack().size()) == depth; ++row) {
        QWidget* w = nullptr;
        QWidget* on = nullptr;
        for (auto* list : page->findChildren<toolkit::ListContainer*>())
            if (list->isVisible() && (!name || list->objectName() == QLatin1String(name)) && (w = list->rowWidget(row))) {
                on = list->viewport();
                break;
            }
        if (!w)
            for (auto* list : page->findChildren<toolkit::ReorderableList*>())
                if (list->isVisible() && (!name || list->objectName() == QLatin1String(name)) && (w = list->rowWidget(row)))
                    break;
        if (!w)
            return;
        if (on)
            QTest::mouseClick(on, Qt::LeftButton, {}, w->geometry().center());
        else
            tap(w);
        testsupport::waitForRequestsToEnd();  // what the tap set off has run: a tap that opens nothing leaves the stack as it was
    }
}

// Presses the rows of breakdown section `index` from the top until a screen opens (fee rows
// open nothing).
void pressBreakdown(const char* name, int index)
{
    QWidget* section = shown(name, index);
    if (!section)
        return void(nothingToOpen = true);
    tapBreakdownRows(section, later, [](int) {
        testsupport::waitForRequestsToEnd();  // what the tap set off has run: a tap that opens nothing leaves the stack as it was
    });
}

// Picks an entry of the drop-down menu `menu` where a person clicks it.
void pickMenu(const char* menu, const char* action)
{
    QMenu* open = nullptr;
    if (!QTest::qWaitFor([&] { return (open = shown<QMenu>(menu)) != nullptr; }, testsupport::waitMs(3000))) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible() && m->objectName() == QLatin1String(menu))
                open = m;
        if (!open)
            return;
    }
    for (QAction* a : open->actions())
        if (a->objectName() == QLatin1String(action)) {
            later();
            QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(a).center());
            return;
        }
}

// Opens the rows of the first list shown one after the other until the screen that opens shows
// the control named `need` (a document in the state a step below needs); the others are left again.
void tapRowsUntil(const char* need)
{
    const int depth = int(Navigator::instance().stack().size());
    for (int row = 0; row < 12; ++row) {
        QWidget* page = Navigator::instance().currentPage();
        toolkit::ListContainer* list = nullptr;
        for (auto* l : page ? page->findChildren<toolkit::ListContainer*>() : QList<toolkit::ListContainer*>())
            if (l->isVisible())
                list = l;
        QWidget* w = list ? list->rowWidget(row) : nullptr;
        if (!w)
            return;
        // A day header opens nothing: only a document row is tapped, and it always opens its
        // detail, however long a busy machine takes to show it.
        if (w->objectName() != QLatin1String("inventoryDocument") && !w->findChild<QWidget*>(QStringLiteral("inventoryDocument")))
            continue;
        later();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, w->geometry().center());
        if (!QTest::qWaitFor([depth] { return int(Navigator::instance().stack().size()) > depth; }, testsupport::waitMs(15000)))
            return;
        // The document has loaded and is drawn: it shows what it offers, or never will.
        waitForRequestsToEnd();
        waitForStillness(*Navigator::instance().host()->window());
        if (shown(need))
            return;
        Navigator::instance().back();
        (void)QTest::qWaitFor([depth] { return int(Navigator::instance().stack().size()) == depth; }, testsupport::waitMs(15000));
    }
}

// In a stock editor: the add icon, the first goods ticked in the picker, confirm.
void pickFirstGoods()
{
    tapNamed("editorAddGoods");
    toolkit::ListContainer* rows = nullptr;
    if (!QTest::qWaitFor([&rows] { return (rows = shown<toolkit::ListContainer>("pickerRows")) && rows->rowWidget(0); }, testsupport::waitMs(5000)))
        return;
    for (int row = 0; rows->rowWidget(row) && !rows->rowWidget(row)->property("ticked").toBool() && row < 6; ++row) {
        later();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowWidget(row)->geometry().center());
    }
    later();
    tapNamed("pickerConfirm");
    (void)QTest::qWaitFor([] { return shown("pickerRows") == nullptr; }, testsupport::waitMs(3000));

}

// A section of the catalogue index: its tile on a phone, its side-menu entry in a wide window.
void tapSection(int mode)
{
    const QByteArray tile = "goodsIndexTile" + QByteArray::number(mode);
    const QByteArray entry = "goodsIndexEntry" + QByteArray::number(mode);
    tapNamed(shown(tile.constData()) ? tile.constData() : entry.constData());
}

template <class C>
C* controller()
{
    return toolkit::Registry::instance().tryFind<C>();
}

// The markup the markup walk puts before each text of the service, and the picture it points at
// (a small square of a colour no screen uses, so any pixel of it on screen is the picture).
const QString boldMark = QStringLiteral("<b>7</b>");
const QColor probeColour(255, 0, 254);
constexpr int tallPicture = 60000;

QString markupBefore(const QString& probePath)
{
    const QString url = QUrl::fromLocalFile(probePath).toString();
    return boldMark + QStringLiteral("<img src=\"%1\"><img src=\"%1\" width=\"2\" height=\"%2\"> ").arg(url).arg(tallPicture);
}

// Whether a field of an answer is a text the service shows as it was entered: a name, a remark,
// a comment, an e-mail address (not a file or key name, which the client looks things up by).
bool shownText(const std::string& key)
{
    static const std::set<std::string> own {"name", "username", "email", "memo", "remark", "content", "contact", "title", "comment"};
    const bool aName = key.size() > 4 && key.compare(key.size() - 4, 4, "Name") == 0;
    return own.count(key) || (aName && key != "fileName" && key != "keyName");
}

void putMarkupBefore(FakeBackOffice::Json& value, const std::string& markup)
{
    if (value.is_array()) {
        for (auto& item : value)
            putMarkupBefore(item, markup);
    } else if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            if (item.is_string() && shownText(key) && !item.get<std::string>().empty())
                item = markup + item.get<std::string>();
            else
                putMarkupBefore(item, markup);
        }
    }
}

// What a screen draws of the markup: a label grown tall by the picture, the picture from the disk
// drawn, or the tags taken as markup instead of drawn.
QStringList markupFaults(QWidget* layer)
{
    QStringList faults;
    QHash<QWidget*, QString> drawn;
    for (const DrawnText& run : drawnTexts(layer))
        drawn[run.widget] += run.text;
    for (QLabel* label : layer->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(layer))
            continue;
        const QString name = label->objectName().isEmpty() ? QString::fromLatin1(label->metaObject()->className()) : label->objectName();
        const int tall = std::max(label->height(), label->sizeHint().height());
        if (tall > tallPicture / 10) {
            faults << QStringLiteral("markup: %1 is %2 pixels tall").arg(name).arg(tall);
            continue;
        }
        if (label->text().contains(boldMark) && !label->visibleRegion().isEmpty() && !drawn.value(label).contains(boldMark))
            faults << QStringLiteral("markup: %1 draws \"%2\" instead of its text").arg(name, drawn.value(label));
        const QImage shot = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        bool probe = false;
        for (int y = 0; y < shot.height() && !probe; ++y)
            for (int x = 0; x < shot.width() && !probe; ++x)
                probe = shot.pixel(x, y) == probeColour.rgb();
        if (probe)
            faults << QStringLiteral("markup: %1 draws a picture from the disk").arg(name);
    }
    for (QWidget* w : layer->findChildren<QWidget*>())
        if (w->isVisibleTo(layer) && w->toolTip().contains(boldMark) && Qt::mightBeRichText(w->toolTip()))
            faults << QStringLiteral("markup: the tooltip of %1 is markup").arg(w->objectName());
    return faults;
}

void open(const char* route, const QVariant& args = {})
{
    Navigator::instance().toNamed(QString::fromLatin1(route), args);
}

// How each screen is opened by the one before it.
const std::vector<Step>& steps()
{
    static const std::vector<Step> all = {
        // Signed out.
        {"/login", nullptr, [] { open("/register"); }},
        {"/register", nullptr, [] {
             Json countries = Json::array();
             for (const Json& row : controller<RegisterController>()->countryList)
                 countries.push_back(row);
             open("/check-phone", QVariant::fromValue(countries));
         }},
        {"/check-phone", nullptr, [] { open("/select-country", QVariant::fromValue(controller<CheckPhoneController>()->countryList)); }},
        {"/login", nullptr, [] { open("/reset-password"); }},
        {"/login", nullptr, [] {
             open("/first-login", QVariant::fromValue(Json {{"name", DemoTenant::loginName}, {"id", DemoTenant::ownerId}, {"sessionToken", "first"}}));
         }},
        // The sales overview's breakdowns, tips and the shop picker.
        {"/sale", nullptr, [] { pressBreakdown("breakdownSection", 0); }},
        {"/sale", nullptr, [] { pressBreakdown("breakdownSection", 1); }},
        {"/sale", nullptr, [] { pressBreakdown("breakdownSection", 2); }},
        {"/sale", nullptr, [] { pressBreakdown("breakdownSection", 3); }},
        {"/sale", nullptr, [] { tapNamed("shopIcon"); }},
        {"/fee", nullptr, [] { pressBreakdown("tipSection", 0); }},
        {"/fee", nullptr, [] { pressBreakdown("tipSection", 1); }},
        {"/fee", nullptr, [] { pressBreakdown("tipSection", 2); }},
        // Orders.
        {"/paid-order-list", nullptr, [] { tapRows(); }},
        {"/no-pay-order-list", nullptr, [] { tapRows(); }},
        // No screen opens a goods line of an open order or an exceptional invoice (their rows only
        // shade when pressed): they are opened with what their list or order holds.
        {"/no-pay-order-detail", nullptr, [] {
             auto* order = controller<NoPayOrderDetailController>();
             if (order && order->orderDetailModel && !order->orderDetailModel->detailReceipts.empty())
                 open("/no-pay-good-detail", QVariant::fromValue(Json {{"goodDetail", order->orderDetailModel->detailReceipts[0]}}));
         }},
        {"/exceptional-invoice-list", nullptr, [] {
             auto* list = controller<ExceptionalInvoiceListController>();
             for (int i = 0; list && i < list->groups.size(); ++i)
                 if (list->groups.entry(i).row < 0)
                     continue;  // a day header holds no row
                 else if (const Json& row = list->groups.rowAt(i); row.is_object())
                     return open("/exceptional-invoice-detail",
                                 QVariant::fromValue(Json {{"ordersId", row.value("ordersId", Json())}, {"code", row.value("code", Json())}}));
         }},
        // Shift records.
        {"/query-duty", nullptr, [] { tapNamed("areaIcon"); }},
        {"/query-duty", nullptr, [] { tapRows(); }},
        {"/staff-duty", nullptr, [] { tapRows(); }},
        // Settings.
        {"/setting", nullptr, [] { tapText("账号"); }},
        {"/setting", nullptr, [] { tapText("软件信息"); }},
        {"/account", nullptr, [] { tapNamed("agentRow"); }},
        {"/service", nullptr, [] { tapNamed("commentRow"); }},
        {"/service", nullptr, [] { tapNamed("changeAgent"); }},
        {"/service-comment", nullptr, [] { tapNamed("addComment"); }},
        // Catalogue.
        {"/goods-index-page", "/goods-list-page", [] { tapSection(0); }},
        {"/goods-index-page", "/category-list-page", [] { tapSection(1); }},
        {"/goods-index-page", "/ingredient-list-page", [] { tapSection(2); }},
        {"/goods-index-page", "/goods-list-page prices", [] { tapSection(3); }},
        {"/goods-list-page", "/edit-goods-page new", [] { tapNamed("goodsAdd"); }},
        {"/goods-list-page", "/edit-goods-page", [] { tapRows(); }},
        {"/goods-list-page prices", "/edit-goods-price-page", [] { tapRows(); }},
        // In the wide index's pane the list's add is the pane's own.
        {"/category-list-page", "/edit-category-page new", [] { tapNamed(shown("categoryAdd") ? "categoryAdd" : "paneAdd"); }},
        {"/category-list-page", "/edit-category-page", [] { tapRows("categoryList"); }},
        {"/ingredient-list-page", "/edit-ingredient-page new", [] { tapNamed(shown("ingredientAdd") ? "ingredientAdd" : "paneAdd"); }},
        {"/ingredient-list-page", "/edit-ingredient-page", [] { tapRows("ingredientList"); }},
        // Stock: every tile of the index, each list's first document and its editor.
        {"/inventroy", nullptr, [] { tapNamed("inventoryTile", 0); }},
        {"/inventroy", nullptr, [] { tapNamed("inventoryTile", 1); }},
        {"/inventroy", nullptr, [] { tapNamed("inventoryTile", 2); }},
        {"/inventroy", nullptr, [] { tapNamed("inventoryTile", 3); }},
        {"/inventroy", nullptr, [] { tapNamed("inventoryTile", 4); }},
        {"/inventroy", nullptr, [] { tapNamed("inventoryTile", 5); }},
        {"/inventroy", nullptr, [] { tapNamed("inventoryTile", 6); }},
        {"/inventroy", nullptr, [] { tapNamed("inventoryTile", 7); }},
        {"/purchase", nullptr, [] { tapRows(); }},
        {"/purchase", "/purchase-detail receivable", [] { tapRowsUntil("purchaseMenu"); }},
        {"/purchase", "/purchase-detail refunds", [] { tapRowsUntil("recordRefund"); }},
        {"/purchase", nullptr, [] { tapNamed("inventoryAdd"); }},
        {"/purchase-add", nullptr, [] { tapNamed("editorAddGoods"); }},
        {"/purchase-detail receivable", nullptr, [] { tapNamed("purchaseMenu"); pickMenu("purchaseMenuList", "menuReceive"); }},
        {"/purchase-detail refunds", nullptr, [] { tapNamed("recordRefund"); }},
        {"/supplier", nullptr, [] { tapRows(); }},
        {"/supplier", "/supplier-add new", [] { tapNamed("addSupplier"); }},
        {"/warehousing", nullptr, [] { tapRows(); }},
        {"/warehousing", nullptr, [] { tapNamed("inventoryAdd"); }},
        {"/warehousing-add", nullptr, [] { tapNamed("editorAddGoods"); }},
        {"/allocate", nullptr, [] { tapRows(); }},
        {"/allocate", nullptr, [] { tapNamed("inventoryAdd"); }},
        {"/allocate-add", nullptr, [] { tapNamed("editorAddGoods"); }},
        {"/allocate", "/allocate-detail inbound", [] { tapRowsUntil("allocateReceive"); }},
        {"/allocate-detail inbound", nullptr, [] { tapNamed("allocateReceive"); }},
        {"/lose", nullptr, [] { tapRows(); }},
        {"/lose", nullptr, [] { tapNamed("inventoryAdd"); }},
        {"/lose-add", nullptr, [] { tapNamed("editorAddGoods"); }},
        {"/scrap", nullptr, [] { tapRows(); }},
        {"/scrap", nullptr, [] { tapNamed("inventoryAdd"); }},
        {"/scrap-add", nullptr, [] { tapNamed("editorAddGoods"); }},
        {"/scrap-add", nullptr, [] {
             pickFirstGoods();
             (void)QTest::qWaitFor([] { return shown("scrapLine") != nullptr; }, testsupport::waitMs(5000));  // the line's price comes first
             later();
             tapNamed("scrapLine");
         }},
        {"/stocktaking", nullptr, [] { tapRows(); }},
        {"/stocktaking", "/stocktaking-add new", [] { tapNamed("inventoryAdd"); }},
        {"/stocktaking-add new", nullptr, [] { tapNamed("editorAddGoods"); }},
        {"/stocktaking", "/stocktaking-detail editable", [] { tapRowsUntil("stocktakingMenu"); }},
        {"/stocktaking-detail editable", nullptr, [] { tapNamed("stocktakingMenu"); pickMenu("stocktakingMenuList", "menuEdit"); }},
        {"/product", nullptr, [] { tapRows(); }},
        // A new production document asks for its type first.
        {"/product", nullptr, [] {
             tapNamed("inventoryAdd");
             if (QTest::qWaitFor([] { return shown("radioChoiceConfirm") != nullptr; }, testsupport::waitMs(3000))) {
                 later();
                 tapNamed("radioChoiceConfirm");
             }
         }},
        {"/product-new", nullptr, [] { tapNamed("editorAddGoods"); }},
    };
    return all;
}

}  // namespace

class TestRouteWalk : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    SessionWorld* world = nullptr;
    QString language;
    QString layout;
    bool markup = false;
    QTemporaryDir probeDir;
    QStringList faults;
    QSet<QString> walked;

    bool look() const { return lookLanguages.contains(language); }

    // Waits until the screen's answers are in and nothing moves; pictures from addresses included.
    void settle()
    {
        waitForRequestsToEnd();
        waitForStillness(world->window);
        waitForRequestsToEnd();
        waitForStillness(world->window);
    }

    // The top popup's content when one is open, else the page.
    QWidget* topLayer() const
    {
        QWidget* host = Navigator::instance().host();
        QWidget* top = nullptr;
        for (QObject* child : host->children())
            if (auto* barrier = qobject_cast<QWidget*>(child); barrier && barrier->objectName() == QLatin1String("popupBarrier") && barrier->isVisible())
                for (QObject* inner : barrier->children())
                    if (auto* content = qobject_cast<QWidget*>(inner); content && content->isVisible())
                        top = content;
        return top ? top : Navigator::instance().currentPage();
    }

    void record(const QString& tag, const QStringList& seen)
    {
        for (const QString& fault : seen) {
            const QString check = fault.section(QLatin1Char(':'), 0, 0);
            if (markup != (check == QLatin1String("markup")))
                continue;
            if (!look() && check != QLatin1String("cut") && check != QLatin1String("elided") && check != QLatin1String("language")
                && check != QLatin1String("toast"))
                continue;
            faults << QStringLiteral("%1 %2 %3 %4").arg(tag, layout, language, fault);
        }
    }

    // Reads the screen on top as a person sees it and keeps its picture.
    void check(const QString& tag)
    {
        settle();
        QWidget* layer = topLayer();
        if (!layer)
            return;
        if (markup) {
            record(tag, markupFaults(layer));
            if (world->overlay->isShowingToast())
                world->overlay->dismiss();
            return;
        }
        LookOptions options;
        options.cjkScreen = language.startsWith(QLatin1String("zh")) || language == QLatin1String("ja");
        options.isData = [this](const QString& text) { return server.answeredWith(text.toStdString()); };
        record(tag, lookAt(&world->window, layer, options));
        // A screen of the demo that greets the person with a failure says so in a toast; it is
        // noted, then put away so it does not take the next tap.
        if (world->overlay->isShowingToast()) {
            record(tag, {QStringLiteral("toast: \"%1\" shows as the screen opens").arg(world->overlay->text())});
            world->overlay->dismiss();
        }
        if (language == QLatin1String("ar") && layer == Navigator::instance().currentPage()) {
            // The same screen read left to right gives where each text opens its row.
            QVERIFY(useDisplayLanguage(QStringLiteral("en")));
            settle();
            const auto reference = leadingGaps(topLayer());
            QVERIFY(useDisplayLanguage(QStringLiteral("ar")));
            settle();
            record(tag, offLeadingEdge(topLayer(), reference));
        }
        QString file = QStringLiteral("walk-%1-%2-%3").arg(language, layout, tag.mid(1));
        file.replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('_'));
        saveScreenshot(world->window, file);
    }

    // The calendar day of the open date dialog drawn on a ground of its own (the picked one):
    // its number and where it is, or 0 when no day stands out.
    std::pair<int, QPoint> highlightedDay()
    {
        QWidget* dialog = shown("datePickerDialog");
        QWidget* calendar = shown("datePickerCalendar");
        if (!dialog || !calendar)
            return {0, {}};
        const QImage shot = world->window.grab(QRect(dialog->mapTo(&world->window, QPoint()), dialog->size())).toImage().convertToFormat(QImage::Format_RGB32);
        // The day grid alone: the month bar above it shows the year on a ground of its own too.
        QWidget* grid = calendar->findChild<QAbstractItemView*>() ? calendar->findChild<QAbstractItemView*>()->viewport() : calendar;
        const QRect cells(grid->mapTo(dialog, QPoint()), grid->size());
        std::vector<std::pair<DrawnText, QRgb>> days;
        std::map<QRgb, int> grounds;
        for (DrawnText& run : drawnTexts(dialog)) {
            bool number = false;
            run.text.trimmed().toInt(&number);
            if (!number || !cells.contains(run.box.center()) || run.visible.intersected(run.ink).isEmpty())
                continue;
            const QRgb ground = textGround(run, shot);
            ++grounds[ground];
            days.emplace_back(std::move(run), ground);
        }
        if (grounds.empty())
            return {0, {}};
        const QRgb usual = std::max_element(grounds.begin(), grounds.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        for (const auto& [run, ground] : days)
            if (grounds[ground] == 1 && ground != usual)
                return {run.text.trimmed().toInt(), calendar->mapFrom(dialog, run.box.center())};
        return {0, {}};
    }

    // The day a date field shows, read from what it draws.
    static int dayShownBy(QWidget* field)
    {
        QString drawn;
        for (const DrawnText& run : drawnTexts(field))
            drawn += run.text;
        const auto found = QRegularExpression(QStringLiteral("(\\d+)\\D*$")).match(drawn);
        return found.hasMatch() ? found.captured(1).toInt() : 0;
    }

    // A date field of an editor: the dialog it opens is read like a screen, a day is picked
    // there, and the day it showed picked is the one the field then shows, and shows picked
    // again when the dialog is opened anew.
    void probeDate(const QString& tag, const char* fieldName)
    {
        const QString where = QStringLiteral("%1 %2 %3 date: ").arg(tag, layout, language);
        QWidget* field = shown(fieldName);
        if (!field)
            return void(faults << where + QStringLiteral("no date field shown"));
        clock += 1000;
        tap(field);
        if (!QTest::qWaitFor([] { return shown("datePickerDialog") != nullptr; }, testsupport::waitMs(3000)))
            return void(faults << where + QStringLiteral("the field opens no date dialog"));
        check(tag + QStringLiteral(" date"));
        if (!look())
            return Navigator::instance().back();
        const int before = highlightedDay().first;
        // Another day of the month: the 10th, or the 20th when the 10th is the one shown picked.
        const int want = before == 10 ? 20 : 10;
        QWidget* calendar = shown("datePickerCalendar");
        for (const DrawnText& run : drawnTexts(calendar))
            if (run.text.trimmed() == QString::number(want) && !run.visible.intersected(run.ink).isEmpty()) {
                if (QWidget* cell = calendar->childAt(run.box.center()))
                    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->mapFrom(calendar, run.box.center()));
                break;
            }
        settle();
        const int picked = highlightedDay().first;
        clock += 1000;
        tapNamed("datePickerConfirm");
        (void)QTest::qWaitFor([] { return shown("datePickerDialog") == nullptr; }, testsupport::waitMs(3000));
        settle();
        const int returned = dayShownBy(shown(fieldName));
        clock += 1000;
        tap(shown(fieldName));
        (void)QTest::qWaitFor([] { return shown("datePickerDialog") != nullptr; }, testsupport::waitMs(3000));
        settle();
        const int again = highlightedDay().first;
        if (picked == 0 || picked != returned || again != returned)
            faults << where + QStringLiteral("the dialog showed the %1th picked, the field took the %2th, and opened again it shows the %3th picked")
                                  .arg(picked).arg(returned).arg(again);
        leavePopups(tag);
        settle();
    }

    // Closes what a step left open over `tag` as a person would (back), and a dialog that back
    // cannot close (one that insists on an answer) by closing it outright, noted as a fault.
    void leavePopups(const QString& tag)
    {
        for (int tries = 0; tries < 4 && Navigator::instance().isPopupOpen(); ++tries) {
            Navigator::instance().back();
            waitForStillness(world->window);
        }
        if (!Navigator::instance().isPopupOpen())
            return;
        faults << QStringLiteral("%1 %2 %3 back: a dialog left open does not close on back").arg(tag, layout, language);
        for (int tries = 0; tries < 4 && Navigator::instance().isPopupOpen(); ++tries) {
            Navigator::instance().closePopup(topLayer());
            waitForStillness(world->window);
        }
    }

    // The screen on top, then every screen it opens, each closed again before the next.
    void visit(const QString& tag)
    {
        walked.insert(Navigator::instance().currentRoute());
        check(tag);
        if (tag == QLatin1String("/sale") || tag == QLatin1String("/fee")) {
            // The demo's shops open at nine: yesterday is the first day with every breakdown filled.
            later();
            tapNamed("previousPeriod");
            const char* section = tag == QLatin1String("/sale") ? "breakdownSection" : "tipSection";
            (void)QTest::qWaitFor([section] { return shown(section) != nullptr; }, testsupport::waitMs(5000));
            check(tag + QStringLiteral(" yesterday"));
        }
        if (tag == QLatin1String("/purchase-add") && !markup)
            probeDate(tag, "purchaseDay");
        if (tag == QLatin1String("/allocate-add") && !markup)
            probeDate(tag, "allocateDate");
        for (const Step& step : steps()) {
            if (tag != QLatin1String(step.from))
                continue;
            const int depth = int(Navigator::instance().stack().size());
            const QString parent = Navigator::instance().currentRoute();
            clock += 1000;
            nothingToOpen = false;
            step.go();
            if (nothingToOpen)
                continue;
            // In a wide window the catalogue index shows its lists in its own pane: the list is
            // read there and walked on from there. Once what the tap set off has run, a list
            // filling the pane has left the stack as it was.
            if (layout == QLatin1String("wide") && Navigator::instance().currentRoute() == QLatin1String("/goods-index-page") && step.tag
                && waitForRequestsToEnd() && int(Navigator::instance().stack().size()) == depth) {
                const QString inPane = QString::fromUtf8(step.tag);
                walked.insert(inPane.section(QLatin1Char(' '), 0, 0));
                visit(inPane);
                continue;
            }
            if (!QTest::qWaitFor([depth] { return int(Navigator::instance().stack().size()) > depth; }, testsupport::waitMs(3000))) {
                faults << QStringLiteral("%1 %2 %3 reach: a step from it opened nothing").arg(tag, layout, language);
                leavePopups(tag);
                continue;
            }
            waitForStillness(world->window);
            const QString route = Navigator::instance().currentRoute();
            visit(step.tag ? QString::fromUtf8(step.tag) : route);
            // Back as a person goes back; a screen that holds on (a request under way, a prompt)
            // is left by the navigator itself after a few tries.
            for (int tries = 0; tries < 4 && (int(Navigator::instance().stack().size()) > depth || Navigator::instance().isPopupOpen()); ++tries) {
                Navigator::instance().back();
                waitForStillness(world->window);
            }
            if (int(Navigator::instance().stack().size()) > depth || Navigator::instance().isPopupOpen()) {
                faults << QStringLiteral("%1 %2 %3 back: going back does not leave it").arg(step.tag ? QString::fromUtf8(step.tag) : route, layout, language);
                Navigator::instance().backUntil(parent);
                waitForStillness(world->window);
            }
        }
    }

    // The route as a person arrives at it from the side menu or the start: the stack holds it alone.
    void visitTop(const QString& route)
    {
        Navigator::instance().offAllNamed(route);
        (void)QTest::qWaitFor([&route] { return Navigator::instance().currentRoute() == route; }, testsupport::waitMs(3000));
        if (Navigator::instance().currentRoute() != route) {
            faults << QStringLiteral("%1 %2 %3 reach: opened %4 instead").arg(route, layout, language, Navigator::instance().currentRoute());
            return;
        }
        visit(route);
    }

private slots:
    void initTestCase()
    {
        // The client's own style, as its entry sets it: the slim scroll bar on every page.
        QApplication::setStyle(new toolkit::SlimScrollBarStyle);
        walkClock = &clock;
        QVERIFY(server.start() > 0);
        DemoTenant::install(server);
        QVERIFY(probeDir.isValid());
        QImage probe(24, 24, QImage::Format_RGB32);
        probe.fill(probeColour);
        QVERIFY(probe.save(probeDir.filePath(QStringLiteral("probe.png"))));
        setUpClient(&clock);
    }

    void walk_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("markup");
        for (const QString& l : displayLanguages()) {
            QTest::addRow("%s", qPrintable(l)) << l << QStringLiteral("phone") << false;
            QTest::addRow("%s wide", qPrintable(l)) << l << QStringLiteral("wide") << false;
        }
        QTest::addRow("markup") << QStringLiteral("en") << QStringLiteral("phone") << true;
    }

    void walk()
    {
        QFETCH(QString, language);
        QFETCH(QString, layout);
        QFETCH(bool, markup);
        this->language = language;
        this->layout = layout;
        this->markup = markup;
        const std::string before = markupBefore(probeDir.filePath(QStringLiteral("probe.png"))).toStdString();
        server.rewriteAnswers(markup ? FakeBackOffice::Rewriter([before](const FakeBackOffice::Request&, FakeBackOffice::Response& answer) {
            if (answer.contentType.rfind("application/json", 0) != 0)
                return;
            auto body = FakeBackOffice::Json::parse(answer.body, nullptr, false);
            if (body.is_discarded())
                return;
            putMarkupBefore(body, before);
            answer.body = body.dump();
        }) : FakeBackOffice::Rewriter());
        faults.clear();
        walked.clear();
        SessionWorld session(server, QStringLiteral("/login"));
        world = &session;
        configureNavigator(session.pageHost);
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QVERIFY(useDisplayLanguage(language));
        useClientWindow(session, layout == QLatin1String("wide"));

        // Signed out: the sign-in route and what it opens, and the other public screens.
        visitTop(QStringLiteral("/login"));
        for (const char* route : {"/terms-of-service", "/start"})
            visitTop(QString::fromLatin1(route));

        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(named<QAbstractButton>(QStringLiteral("signInButton")));
        QLineEdit* account = nullptr;
        QLineEdit* password = nullptr;
        for (auto* f : Navigator::instance().currentPage()->findChildren<QLineEdit*>()) {
            if (!f->isVisible())
                continue;
            QLineEdit*& slot = f->echoMode() == QLineEdit::Password ? password : account;
            if (!slot)
                slot = f;
        }
        QVERIFY(account && password);
        QTest::keyClicks(account, QString::fromLatin1(DemoTenant::loginName));
        QTest::keyClicks(password, QString::fromLatin1(DemoTenant::password));
        QTest::mouseClick(named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"))->checkBox(), Qt::LeftButton);
        clock += 1000;
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), QStringLiteral("/sale"), testsupport::waitMs(10000));
        useClientWindow(session, layout == QLatin1String("wide"));

        // Signed in: the side menu's screens, then any route no screen here opens.
        for (const auto& entry : NavigationDrawer::entries())
            visitTop(QString::fromLatin1(entry.route));
        Navigator::instance().offAllNamed(QStringLiteral("/sale"));
        settle();
        NavigationDrawer::open();
        check(QStringLiteral("/sale side-menu"));
        Navigator::instance().back();
        for (const auto& page : AppPages::routes())
            if (!walked.contains(page.name) && page.name != QLatin1String("/login"))
                visitTop(page.name);

        const auto matches = [](const char* want, const QString& have) { return !qstrcmp(want, "*") || have == QLatin1String(want); };
        QStringList unexpected;
        std::vector<bool> stillSeen(pending.size(), false);
        for (const QString& fault : faults) {
            bool known = false;
            for (const Pending& p : designed)
                if ((matches(p.route, QString()) || fault.startsWith(QString::fromUtf8(p.route) + QLatin1Char(' ')))
                    && matches(p.layout, layout) && matches(p.language, language) && fault.contains(QString::fromUtf8(p.fault)))
                    known = true;
            if (known)
                continue;
            for (size_t i = 0; i < pending.size(); ++i) {
                const Pending& p = pending[i];
                if ((matches(p.route, QString()) || fault.startsWith(QString::fromUtf8(p.route) + QLatin1Char(' ')))
                    && matches(p.layout, layout) && matches(p.language, language) && fault.contains(QString::fromUtf8(p.fault)))
                    known = stillSeen[i] = true;
            }
            if (known)
                qInfo("pending: %s", qPrintable(fault));
            else
                unexpected << fault;
        }
        for (size_t i = 0; i < pending.size(); ++i)
            if (!stillSeen[i] && matches(pending[i].layout, layout) && matches(pending[i].language, language))
                qInfo("no longer seen, take it out of the pending list: %s %s %s %s", pending[i].route, pending[i].layout,
                      pending[i].language, pending[i].fault);
        world = nullptr;
        // QtTest cuts a long failure message: every fault gets a line of its own.
        for (const QString& fault : unexpected)
            qWarning("fault: %s", qPrintable(fault));
        QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("%1 faults on screen (the \"fault:\" lines above)").arg(unexpected.size())));
    }
};

QTEST_MAIN(TestRouteWalk)
#include "tst_route_walk.moc"
