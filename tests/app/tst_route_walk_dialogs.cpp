// The route walk's dialog pass: on each screen, every dialog and menu it offers is opened, the
// window is resized across the phone/wide switch and back while it is open (which builds the
// pages anew), and then the choice is made. The client must live through it, and the choice must
// reach the page on screen: what is drawn afterwards and the requests the fake service received
// show that it took effect. Each signed-in row runs again with the display language switched
// while the dialog is open (as a change of the system's language does), which builds the pages
// anew as well.
//
// One row of `cases()` per screen and dialog: a new dialog gets a row of its own, with how a
// person reaches the screen, opens the dialog, chooses, and what the choice changes. A row that
// names `held` also holds the answer of that path while the window is resized once more, so the
// late answer meets pages built anew.
#include "DemoTenant.h"
#include "VelmoraRootApp.h"
#include "modules/item/ItemController.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "support/DemoOwnerFixture.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "toolkit/ListContainer.h"
#include "toolkit/ReorderableList.h"
#include "toolkit/Translations.h"
#include "widget/VelmoraLanguageMenu.h"
#include "widget/VelmoraLanguageSelector.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace dialogwalk {

// The running case's client, service and tap clock, for the steps of the table.
SessionWorld* world = nullptr;
FakeBackOffice* service = nullptr;
qint64* tapClock = nullptr;

// The taps of the client are told apart by its clock: each press comes well after the last.
void later()
{
    *tapClock += 1000;
}

// A shown widget of that name anywhere in the window (the page or a dialog over it).
template <class W = QWidget>
W* onScreen(const char* name, int index = 0)
{
    QWidget* host = Navigator::instance().host();
    if (!host)
        return nullptr;
    for (W* w : host->findChildren<W*>(QString::fromLatin1(name)))
        if (w->isVisible() && index-- == 0)
            return w;
    return nullptr;
}

void press(QWidget* w)
{
    later();
    if (w)
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void pressNamed(const char* name, int index = 0)
{
    press(onScreen(name, index));
}

// A menu or a drop-down's list: a window of its own, opened from a page.
QWidget* popupWindow()
{
    return QApplication::activePopupWidget();
}

bool somethingOpen()
{
    return Navigator::instance().isPopupOpen() || popupWindow();
}

// Every text the widget draws, run after run.
QString drawnBy(QWidget* w)
{
    QString all;
    if (w)
        for (const DrawnText& run : drawnTexts(w))
            all += run.text;
    return all;
}

// Whether the drop-down named so draws the label of `key` in the language now shown.
QString drawsChoice(const char* name, const QString& key)
{
    const QString drawn = drawnBy(onScreen(name));
    return drawn.contains(tr_(key)) ? QString() : QStringLiteral("the drop-down draws \"%1\", not \"%2\"").arg(drawn, tr_(key));
}

// The label of the row the last drop-down choice took (a name from the service, the same in
// every language).
QString chosenLabel;

QString drawsChosen(const char* name)
{
    const QString drawn = drawnBy(onScreen(name));
    return !chosenLabel.isEmpty() && drawn.contains(chosenLabel) ? QString()
                                                                : QStringLiteral("the drop-down draws \"%1\", not \"%2\"").arg(drawn, chosenLabel);
}

// Picks row `row` of the open drop-down list as a person does with the keys: the arrows to the
// row, then Enter.
void pickListRow(int row)
{
    auto* list = popupWindow() ? popupWindow()->findChild<QAbstractItemView*>() : nullptr;
    if (!list)
        return;
    chosenLabel = list->model()->index(row, 0, list->rootIndex()).data().toString();
    for (int step = 0; step < 20 && list->currentIndex().row() != row; ++step)
        QTest::keyClick(list, list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    later();
    QTest::keyClick(list, Qt::Key_Return);
}

// Picks the entry of the open menu named `action` (or carrying that data) where a person clicks it.
void pickAction(const char* action)
{
    // The language menu: a list of its own, scrolled to the entry before the click.
    if (auto* languages = qobject_cast<VelmoraLanguageMenu*>(popupWindow())) {
        const int row = int(languages->keys().indexOf(QLatin1String(action)));
        if (QListWidgetItem* item = row >= 0 ? languages->list()->item(row) : nullptr) {
            languages->list()->scrollToItem(item);
            later();
            QTest::mouseClick(languages->list()->viewport(), Qt::LeftButton, {}, languages->list()->visualItemRect(item).center());
        }
        return;
    }
    auto* menu = qobject_cast<QMenu*>(popupWindow());
    if (!menu)
        return;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(action) || a->data().toString() == QLatin1String(action)) {
            later();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
}

// The first list shown on the page (or the one named).
toolkit::ListContainer* shownList(const char* name = nullptr)
{
    QWidget* page = Navigator::instance().currentPage();
    for (auto* list : page ? page->findChildren<toolkit::ListContainer*>() : QList<toolkit::ListContainer*>())
        if (list->isVisible() && (!name || list->objectName() == QLatin1String(name)))
            return list;
    return nullptr;
}

// The shown reorderable list named so (the catalogue's sortable lists).
toolkit::ReorderableList* shownSortable(const char* name)
{
    QWidget* page = Navigator::instance().currentPage();
    for (auto* list : page ? page->findChildren<toolkit::ReorderableList*>() : QList<toolkit::ReorderableList*>())
        if (list->isVisible() && (!name || list->objectName() == QLatin1String(name)))
            return list;
    return nullptr;
}

// Taps row `row` of the shown list; false when it has no such row.
bool tapListRow(const char* listName, int row)
{
    if (toolkit::ListContainer* list = shownList(listName); list && list->rowWidget(row)) {
        later();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowWidget(row)->geometry().center());
        return true;
    }
    if (toolkit::ReorderableList* list = shownSortable(listName); list && list->rowWidget(row)) {
        press(list->rowWidget(row));
        return true;
    }
    return false;
}

// Opens the rows of the shown list from the top until the screen that opens shows `need` (a
// document in the state the dialog needs); a day header opens nothing, another document is left.
void openRowShowing(const char* need, const char* listName = nullptr)
{
    const int depth = int(Navigator::instance().stack().size());
    const auto hasRows = [listName] {
        return (shownList(listName) && shownList(listName)->rowWidget(0)) || (shownSortable(listName) && shownSortable(listName)->rowWidget(0));
    };
    if (!QTest::qWaitFor(hasRows, testsupport::waitMs(10000))) {
        qInfo("the list shows no rows");
        return;
    }
    for (int row = 0; row < 12; ++row) {
        // A tap on a list still sliding in or settling only stops it.
        waitForRequestsToEnd();
        waitForStillness(world->window);
        if (!tapListRow(listName, row))
            return;
        waitForRequestsToEnd();
        if (int(Navigator::instance().stack().size()) == depth)
            continue;  // a day header
        // The document has loaded and is drawn: it shows what it offers.
        waitForStillness(world->window);
        waitForRequestsToEnd();
        if (!need || onScreen(need))
            return;
        qInfo("row %d opens %s without %s", row, qPrintable(Navigator::instance().currentRoute()), need);
        Navigator::instance().back();
        (void)QTest::qWaitFor([depth] { return int(Navigator::instance().stack().size()) == depth; }, testsupport::waitMs(3000));
    }
}

bool reached(const char* route)
{
    return QTest::qWaitFor([route] { return Navigator::instance().currentRoute() == QLatin1String(route); }, testsupport::waitMs(10000))
           && waitForRequestsToEnd() && waitForStillness(world->window);
}

// The day a date field shows, read from what it draws.
int dayShownBy(QWidget* field)
{
    const auto found = QRegularExpression(QStringLiteral("(\\d+)\\D*$")).match(drawnBy(field));
    return found.hasMatch() ? found.captured(1).toInt() : 0;
}

// The day the date dialog's step picks: the 10th, or the 20th when the field shows the 10th.
int wantedDay = 0;

// Picks `day` of the shown month in the open date dialog, then confirms.
void pickDay(int day)
{
    QWidget* calendar = onScreen("datePickerCalendar");
    if (!calendar)
        return;
    for (const DrawnText& run : drawnTexts(calendar))
        if (run.text.trimmed() == QString::number(day) && !run.visible.intersected(run.ink).isEmpty()) {
            if (QWidget* cell = calendar->childAt(run.box.center())) {
                later();
                QTest::mouseClick(cell, Qt::LeftButton, {}, cell->mapFrom(calendar, run.box.center()));
            }
            break;
        }
    pressNamed("datePickerConfirm");
}

void openDateField(const char* field)
{
    wantedDay = dayShownBy(onScreen(field)) == 10 ? 20 : 10;
    pressNamed(field);
}

QString dayTaken(const char* field)
{
    const int shown = dayShownBy(onScreen(field));
    return shown == wantedDay ? QString() : QStringLiteral("the date field shows the %1th, not the %2th").arg(shown).arg(wantedDay);
}

// The side menu's entry a person means to tap, found as the menu opens (a language switched while
// it is open leaves its entries as they were drawn).
QPointer<QWidget> meantEntry;

// Opens the side menu and marks the entry of `labelKey` in it.
void openSideMenuFor(const char* labelKey)
{
    meantEntry = nullptr;
    pressNamed("menuButton");
    (void)QTest::qWaitFor([labelKey] {
        for (QWidget* entry : Navigator::instance().host()->findChildren<QWidget*>(QStringLiteral("menuEntry")))
            if (entry->isVisible() && entry->accessibleName() == tr_(QString::fromUtf8(labelKey)))
                meantEntry = entry;
        return meantEntry != nullptr;
    }, testsupport::waitMs(3000));
}

QString onRoute(const char* route)
{
    const QString now = Navigator::instance().currentRoute();
    return now == QLatin1String(route) ? QString() : QStringLiteral("the screen on top is %1, not %2").arg(now, QLatin1String(route));
}

// The body of the last request to `path` (its JSON, else its query parameters).
FakeBackOffice::Json lastBody(const std::string& path)
{
    const auto sent = service->requestsTo(path);
    if (sent.empty())
        return FakeBackOffice::Json();
    const FakeBackOffice::Json body = sent.back().json();
    if (body.is_object())
        return body;
    FakeBackOffice::Json params = FakeBackOffice::Json::object();
    for (const auto& [key, value] : sent.back().params)
        params[key] = value;
    return params;
}

QString sentTo(const std::string& path)
{
    return service->requestsTo(path).empty() ? QStringLiteral("nothing was sent to %1").arg(QString::fromStdString(path)) : QString();
}

bool anySentStartingWith(const std::string& stem)
{
    for (const auto& request : service->requests())
        if (request.path.rfind(stem, 0) == 0)
            return true;
    return false;
}

// One dialog or menu of one screen.
struct DialogCase {
    const char* route;
    const char* dialog;
    // Brings the screen up; none: the screen is opened by its name, as from the side menu.
    std::function<void()> reach;
    // Opens the dialog or menu as a person does.
    std::function<void()> open;
    // Makes the choice in it, after the resizes.
    std::function<void()> choose;
    // Empty once the choice has taken effect, else what is still missing.
    std::function<QString()> effect;
    // The path whose answer is held while the window is resized once more after the choice.
    const char* held = nullptr;
    bool signedIn = true;
};

// A stock list as a person opens it: the item screen has settled the shop the stock screens are
// of (its check puts the first shop in place), then the inventory screen and its tile.
void openStockList(const char* tileKey)
{
    Navigator::instance().offAllNamed(QStringLiteral("/item"));
    waitForRequestsToEnd();
    Navigator::instance().offAllNamed(QStringLiteral("/inventroy"));
    const QString label = tr_(QString::fromUtf8(tileKey));
    QWidget* tile = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget* w : Navigator::instance().host()->findChildren<QWidget*>(QStringLiteral("inventoryTile")))
            if (w->isVisible() && w->accessibleName() == label)
                tile = w;
        return tile != nullptr;
    }, testsupport::waitMs(10000));
    waitForRequestsToEnd();
    waitForStillness(world->window);
    press(tile);
}

void fromList(const char* tileKey, const char* need)
{
    openStockList(tileKey);
    openRowShowing(need);
}

void newDocument(const char* tileKey)
{
    openStockList(tileKey);
    if (QTest::qWaitFor([] { return onScreen("inventoryAdd") != nullptr; }, testsupport::waitMs(10000))) {
        waitForRequestsToEnd();
        waitForStillness(world->window);
        pressNamed("inventoryAdd");
    }
}

void chooseRange(const char* key)
{
    for (auto* r : Navigator::instance().host()->findChildren<QRadioButton*>(QStringLiteral("rangeChoice")))
        if (r->property("rangeKey").toString() == QString::fromUtf8(key) && r->isVisible())
            return press(r);
}

QString weekLoaded(const std::string& path)
{
    if (QString missing = sentTo(path); !missing.isEmpty())
        return missing;
    if (lastBody(path).value("groupDate", "") != "DAY")
        return QStringLiteral("the load after the choice asks for %1").arg(QString::fromStdString(lastBody(path).dump()));
    // A week's range is drawn as two days joined by a dash.
    if (!drawnBy(onScreen("periodText")).contains(QLatin1Char('-')))
        return QStringLiteral("the period strip draws \"%1\"").arg(drawnBy(onScreen("periodText")));
    return {};
}

const std::vector<DialogCase>& cases()
{
    static const std::vector<DialogCase> all = {
        {"/sale", "period dialog", {}, [] { pressNamed("periodText"); }, [] { chooseRange("本周"); },
         [] { return weekLoaded("/m/zorvApp/sale/getZorvSell"); }},
        {"/fee", "period dialog", {}, [] { pressNamed("periodText"); }, [] { chooseRange("本周"); },
         [] { return weekLoaded("/m/zorvApp/fee/getZorvFee"); }},
        {"/sale", "period dialog, late answer", {}, [] { pressNamed("periodText"); }, [] { chooseRange("本周"); },
         [] { return weekLoaded("/m/zorvApp/sale/getZorvSell"); }, "/m/zorvApp/sale/getZorvSell"},
        // The custom period turns the screen to its calendar page.
        {"/sale", "period dialog, custom period", {}, [] { pressNamed("periodText"); }, [] { chooseRange("自定义日期"); },
         [] { return onScreen("calendarBack") ? QString() : QStringLiteral("the calendar page is not shown"); }},
        {"/sale", "side menu", {}, [] { openSideMenuFor("设置"); }, [] { press(meantEntry); }, [] { return onRoute("/setting"); }},
        {"/fee", "side menu", {}, [] { openSideMenuFor("项目"); }, [] { press(meantEntry); }, [] { return onRoute("/item"); }},
        {"/paid-order-list", "order type drop-down", {}, [] { pressNamed("orderTypes"); }, [] { pickListRow(2); },
         [] {
             if (QString missing = sentTo("/m/zorvApp/paid/list"); !missing.isEmpty())
                 return missing;
             if (lastBody("/m/zorvApp/paid/list").value("type", -1) != 2)
                 return QStringLiteral("the list asks for type %1").arg(QString::fromStdString(lastBody("/m/zorvApp/paid/list").value("type", FakeBackOffice::Json()).dump()));
             return drawsChoice("orderTypes", QStringLiteral("退款-podv"));
         }},
        {"/item", "stock filter drop-down", {}, [] { pressNamed("itemFilter"); }, [] { pickListRow(1); },
         [] { return drawsChoice("itemFilter", ItemController::lowStock); }},
        {"/purchase", "status drop-down", [] { openStockList("采购"); }, [] { pressNamed("inventoryStatus"); }, [] { pickListRow(3); },
         [] {
             if (QString missing = sentTo("/m/app/stockPurchase/list"); !missing.isEmpty())
                 return missing;
             const FakeBackOffice::Json body = lastBody("/m/app/stockPurchase/list");
             if (body.value("status", FakeBackOffice::Json()) != FakeBackOffice::Json::array({3}))
                 return QStringLiteral("the list asks for %1").arg(QString::fromStdString(body.dump()));
             return drawsChoice("inventoryStatus", QStringLiteral("已完成"));
         }},
        {"/purchase-detail", "menu: receive", [] { fromList("采购", "purchaseMenu"); }, [] { pressNamed("purchaseMenu"); },
         [] { pickAction("menuReceive"); }, [] { return onRoute("/purchase-accept"); }},
        {"/purchase-detail", "menu: cancel, then its confirmation", [] { fromList("采购", "purchaseMenu"); },
         [] {
             pressNamed("purchaseMenu");
             if (QTest::qWaitFor([] { return qobject_cast<QMenu*>(popupWindow()) != nullptr; }, testsupport::waitMs(3000)))
                 pickAction("menuCancel");
             (void)QTest::qWaitFor([] { return onScreen("dialogConfirm") != nullptr; }, testsupport::waitMs(3000));
         },
         [] { pressNamed("dialogConfirm"); }, [] { return sentTo("/m/app/stockPurchase/cancel"); }, "/m/app/stockPurchase/cancel"},
        {"/stocktaking-detail", "menu: edit", [] { fromList("库存盘点", "stocktakingMenu"); }, [] { pressNamed("stocktakingMenu"); },
         [] { pickAction("menuEdit"); }, [] { return onRoute("/stocktaking-add"); }},
        {"/product", "document type dialog", [] { openStockList("生产/拆卸"); }, [] { pressNamed("inventoryAdd"); },
         [] {
             pressNamed("radioChoice", 1);
             pressNamed("radioChoiceConfirm");
         },
         [] {
             if (QString wrong = onRoute("/product-new"); !wrong.isEmpty())
                 return wrong;
             const QString title = tr_(QStringLiteral("拆卸3"));
             return drawnBy(Navigator::instance().currentPage()).contains(title) ? QString() : QStringLiteral("the editor is not titled \"%1\"").arg(title);
         }},
        {"/purchase-add", "date dialog", [] { newDocument("采购"); }, [] { openDateField("purchaseDay"); }, [] { pickDay(wantedDay); },
         [] { return dayTaken("purchaseDay"); }},
        {"/allocate-add", "date dialog", [] { newDocument("库存调拨"); }, [] { openDateField("allocateDate"); }, [] { pickDay(wantedDay); },
         [] { return dayTaken("allocateDate"); }},
        {"/purchase-add", "supplier drop-down", [] { newDocument("采购"); }, [] { pressNamed("purchaseSupplier"); }, [] { pickListRow(1); },
         [] { return drawsChosen("purchaseSupplier"); }},
        {"/allocate-add", "target area drop-down", [] { newDocument("库存调拨"); }, [] { pressNamed("allocateAreaMenu"); }, [] { pickListRow(1); },
         [] { return drawsChosen("allocateAreaMenu"); }},
        {"/goods-list-page", "category drop-down",
         [] {
             Navigator::instance().offAllNamed(QStringLiteral("/goods-index-page"));
             (void)QTest::qWaitFor([] { return onScreen("goodsIndexTile0") != nullptr; }, testsupport::waitMs(10000));
             waitForRequestsToEnd();
             waitForStillness(world->window);
             pressNamed("goodsIndexTile0");
         },
         [] {
             (void)QTest::qWaitFor([] { return onScreen("goodsCategory") && onScreen("goodsCategory")->isEnabled(); }, testsupport::waitMs(10000));
             pressNamed("goodsCategory");
         },
         [] { pickListRow(1); }, [] { return drawsChosen("goodsCategory"); }},
        {"/edit-goods-page", "leave without saving",
         [] {
             Navigator::instance().offAllNamed(QStringLiteral("/goods-index-page"));
             (void)QTest::qWaitFor([] { return onScreen("goodsIndexTile0") != nullptr; }, testsupport::waitMs(10000));
             waitForRequestsToEnd();
             waitForStillness(world->window);
             pressNamed("goodsIndexTile0");
             (void)QTest::qWaitFor([] { return onScreen("goodsAdd") != nullptr; }, testsupport::waitMs(10000));
             waitForRequestsToEnd();
             waitForStillness(world->window);
             pressNamed("goodsAdd");
         },
         [] { pressNamed("backButton"); }, [] { pressNamed("dialogConfirm"); }, [] { return onRoute("/goods-list-page"); }},
        {"/supplier-detail", "delete confirmation", [] { fromList("供应商", "deleteSupplier"); }, [] { pressNamed("deleteSupplier"); },
         [] { pressNamed("dialogConfirm"); },
         [] { return anySentStartingWith("/m/app/stockSupplier/delete/") ? QString() : QStringLiteral("no delete request was sent"); }},
        {"/edit-category-page", "delete confirmation",
         [] {
             Navigator::instance().offAllNamed(QStringLiteral("/category-list-page"));
             openRowShowing("deleteCategory", "categoryList");
         },
         [] { pressNamed("deleteCategory"); }, [] { pressNamed("dialogConfirm"); },
         [] { return sentTo("/m/app/goods/type/deleteGoodsTypeById"); }, "/m/app/goods/type/deleteGoodsTypeById"},
        {"/account", "account closure dialog", {}, [] { pressNamed("closeAccountButton"); }, [] { pressNamed("closureCancel"); },
         [] {
             if (Navigator::instance().isPopupOpen())
                 return QStringLiteral("the dialog is still open");
             return onRoute("/account");
         }},
        {"/login", "language menu", {}, [] { pressNamed("velmora-windows-language-selector"); }, [] { pickAction("de"); },
         [] {
             const QString face = drawnBy(onScreen("velmora-windows-language-selector"));
             return face.contains(VelmoraLanguageSelector::labelFor(QStringLiteral("de"))) ? QString() : QStringLiteral("the selector draws \"%1\"").arg(face);
         },
         nullptr, false},
    };
    return all;
}

// The case of `route` named `dialog` in the table.
const DialogCase* caseNamed(const char* route, const char* dialog)
{
    for (const DialogCase& c : cases())
        if (qstrcmp(c.route, route) == 0 && qstrcmp(c.dialog, dialog) == 0)
            return &c;
    return nullptr;
}

// The page drawn in the window under the open dialogs: the one page of the host that shows.
QWidget* pageDrawnUnderTheDialog()
{
    QWidget* host = Navigator::instance().host();
    QWidget* drawn = nullptr;
    for (QWidget* w : host->findChildren<QWidget*>(Navigator::instance().currentRoute(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible())
            continue;
        if (drawn)
            return nullptr;  // two pages drawn over each other
        drawn = w;
    }
    return drawn;
}

// Each text a person sees on `page`, with where its ink lies on the page, in reading order.
QStringList textsSeenOn(QWidget* page)
{
    QStringList seen;
    for (const DrawnText& run : drawnTexts(page)) {
        const QRect shown = run.visible.intersected(run.ink).boundingRect();
        if (!run.text.trimmed().isEmpty() && !shown.isEmpty())
            seen << QStringLiteral("\"%1\" at %2,%3 %4x%5").arg(run.text).arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
    }
    return seen;
}

}  // namespace dialogwalk


class TestRouteWalkDialogs : public QObject, private DemoOwnerFixture {
    Q_OBJECT
private:

    // What the root does when the window changes size: the design size of the new window, then
    // the pages built anew.
    void useSize(bool wide)
    {
        useWindow(*dialogwalk::world, wide);
        VelmoraRootApp::applyDesignSize(dialogwalk::world->window.size());
        Navigator::instance().rebuildAll();
    }

    // The window made `size` as a person drags its edge, with what the root does then.
    void useWindowOf(const QSize& size)
    {
        SessionWorld& session = *dialogwalk::world;
        session.window.resize(size);
        session.pageHost->resize(size);
        session.overlay->resize(size);
        VelmoraRootApp::applyDesignSize(size);
        Navigator::instance().rebuildAll();
    }

    // The window dragged across the phone/wide switch and back to where it started.
    void resizeAcross(bool wide)
    {
        useSize(!wide);
        waitForStillness(dialogwalk::world->window);
        useSize(wide);
        waitForStillness(dialogwalk::world->window);
    }

    // The display language switched between English and German, as the system's would be.
    void switchLanguage()
    {
        const bool english = toolkit::Translations::instance().locale().name().startsWith(QLatin1String("en"));
        QVERIFY(useDisplayLanguage(english ? QStringLiteral("de") : QStringLiteral("en")));
        waitForStillness(dialogwalk::world->window);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startService());
        dialogwalk::service = &server;
        dialogwalk::tapClock = &clock;
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
    }
    void init() { freshService(); }
    void cleanup()
    {
        dialogwalk::world = nullptr;
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
    }

    void choiceAfterAResizeReachesTheLivePage_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("language");
        for (size_t i = 0; i < dialogwalk::cases().size(); ++i) {
            const dialogwalk::DialogCase& c = dialogwalk::cases()[i];
            const bool startsWide = !c.signedIn;  // the sign-in window is wide, the working one a phone
            QTest::addRow("%s %s", c.route, c.dialog) << int(i) << startsWide << false;
        }
        for (size_t i = 0; i < dialogwalk::cases().size(); ++i) {
            const dialogwalk::DialogCase& c = dialogwalk::cases()[i];
            if (c.signedIn)
                QTest::addRow("%s %s, language switched", c.route, c.dialog) << int(i) << false << true;
        }
    }
    void choiceAfterAResizeReachesTheLivePage()
    {
        QFETCH(int, row);
        QFETCH(bool, wide);
        QFETCH(bool, language);
        const dialogwalk::DialogCase& c = dialogwalk::cases()[size_t(row)];
        SessionWorld session(server, QStringLiteral("/login"));
        dialogwalk::world = &session;
        configureNavigator(session.pageHost);
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        useSize(true);
        if (c.signedIn)
            signInAsTheOwner();
        useSize(wide);

        if (c.reach)
            c.reach();
        else if (nav.currentRoute() != QLatin1String(c.route))
            nav.offAllNamed(QString::fromLatin1(c.route));
        QVERIFY2(dialogwalk::reached(c.route), qPrintable(QStringLiteral("on %1 instead").arg(nav.stack().join(QLatin1Char(' ')))));

        c.open();
        QVERIFY2(QTest::qWaitFor(dialogwalk::somethingOpen, testsupport::waitMs(5000)), "the dialog or menu did not open");
        waitForStillness(session.window);
        const QStringList stack = nav.stack();
        const int builtBefore = nav.rebuildCount();
        const auto pagesBuiltAnew = [&] {
            if (language)
                switchLanguage();
            else
                resizeAcross(wide);
        };
        pagesBuiltAnew();
        QVERIFY2(dialogwalk::somethingOpen(), "building the pages anew closed what was open under the user's pointer");
        QCOMPARE(nav.stack(), stack);
        // What shows under a dialog is built for the window and language it is now in.
        if (nav.isPopupOpen())
            QVERIFY2(nav.rebuildCount() > builtBefore, "the page under the dialog is still the build for the window before");

        server.clearRequests();
        if (c.held)
            server.hold(c.held);
        c.choose();
        if (c.held) {
            QTRY_VERIFY_WITH_TIMEOUT(server.heldCount(c.held) > 0, testsupport::waitMs(10000));
            pagesBuiltAnew();
            server.release(c.held);
        }
        QString missing;
        const bool tookEffect = QTest::qWaitFor([&] { return (missing = c.effect()).isEmpty(); }, testsupport::waitMs(10000));
        QVERIFY2(tookEffect, qPrintable(missing));
        QVERIFY(waitForRequestsToEnd());
        waitForStillness(session.window);
        QVERIFY2(!dialogwalk::popupWindow(), "a menu is still open after the choice");

        // The page the person now sees is built for the window it stands in: the page under the
        // dialog was built anew while it was open, or once a menu closed, or a new screen opened
        // over it.
        QTRY_VERIFY(nav.rebuildCount() > builtBefore || nav.stack() != stack);
        QWidget* page = nav.currentPage();
        QVERIFY(page && page->isVisible());
        QCOMPARE(page->size(), session.pageHost->size());
        // And the page beneath, when one opened over it, is built for it once uncovered.
        if (nav.stack().size() > stack.size() && stack.size() > 0) {
            nav.backUntil(stack.back());
            QTRY_COMPARE(nav.currentRoute(), stack.back());
            QVERIFY(nav.currentPage() && nav.currentPage()->isVisible());
            QCOMPARE(nav.currentPage()->size(), session.pageHost->size());
            QVERIFY(waitForRequestsToEnd());
        }
    }
    // A window resized while a dialog is open: the page under the dialog, drawn dimmed, is laid out
    // for the window it is now in, as that page is drawn there once the dialog has gone; the
    // dialog keeps the keyboard. The tip overview's period dialog and a stock list's dialog, from
    // the wide window to a phone's and to a larger one.
    void pageUnderADialogIsLaidOutForTheWindow_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("opener");
        const struct {
            const char* route;
            const char* dialog;
            const char* opener;
        } opened[] = {{"/fee", "period dialog", "periodText"}, {"/product", "document type dialog", "inventoryAdd"}};
        for (const auto& o : opened) {
            const QString route = QString::fromLatin1(o.route);
            const QString dialog = QString::fromLatin1(o.dialog);
            const QString opener = QString::fromLatin1(o.opener);
            QTest::addRow("%s %s, phone", o.route, o.dialog) << route << dialog << QSize(430, 800) << opener;
            QTest::addRow("%s %s, larger", o.route, o.dialog) << route << dialog << QSize(1400, 800) << opener;
        }
    }
    void pageUnderADialogIsLaidOutForTheWindow()
    {
        QFETCH(QString, route);
        QFETCH(QString, dialog);
        QFETCH(QSize, size);
        QFETCH(QString, opener);
        const dialogwalk::DialogCase* c = dialogwalk::caseNamed(qPrintable(route), qPrintable(dialog));
        QVERIFY(c);
        SessionWorld session(server, QStringLiteral("/login"));
        dialogwalk::world = &session;
        configureNavigator(session.pageHost);
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        useSize(true);
        signInAsTheOwner();
        if (c->reach)
            c->reach();
        else
            nav.offAllNamed(route);
        QVERIFY2(dialogwalk::reached(c->route), qPrintable(QStringLiteral("on %1 instead").arg(nav.stack().join(QLatin1Char(' ')))));
        c->open();
        QVERIFY2(QTest::qWaitFor([&nav] { return nav.isPopupOpen(); }, testsupport::waitMs(5000)), "the dialog did not open");
        waitForStillness(session.window);

        useWindowOf(size);
        QVERIFY(waitForStillness(session.window));
        QVERIFY2(nav.isPopupOpen(), "the resize closed the dialog");
        auto* barrier = session.pageHost->findChild<QWidget*>(QStringLiteral("popupBarrier"), Qt::FindDirectChildrenOnly);
        QVERIFY(barrier);
        QVERIFY2(barrier->isAncestorOf(session.window.focusWidget()), "the dialog lost the keyboard");
        QWidget* beneath = dialogwalk::pageDrawnUnderTheDialog();
        QVERIFY2(beneath, "not one page is drawn under the dialog");
        QCOMPARE(beneath->geometry(), session.pageHost->rect());
        const QStringList seenBeneath = dialogwalk::textsSeenOn(beneath);
        const QImage drawnBeneath = beneath->grab().toImage();

        // The dialog gone (closed as its own choice or Cancel closes it: a choice would lead
        // elsewhere), the keyboard is back on the control that opened it, on the page shown.
        QWidget* dialogShown = nullptr;
        for (QObject* child : barrier->children())
            if (child->isWidgetType())
                dialogShown = static_cast<QWidget*>(child);
        QVERIFY(dialogShown);
        nav.closePopup(dialogShown);
        QTRY_VERIFY(!nav.isPopupOpen());
        QTRY_VERIFY(session.window.focusWidget() && session.window.focusWidget()->objectName() == opener);
        QVERIFY(nav.currentPage()->isAncestorOf(session.window.focusWidget()));
        QVERIFY(session.window.focusWidget()->isVisible());
        // The page alone, built for this window.
        nav.rebuildAll();
        QVERIFY(waitForStillness(session.window));
        QWidget* alone = nav.currentPage();
        QVERIFY(alone && alone->isVisible());
        const QStringList seenAlone = dialogwalk::textsSeenOn(alone);
        QVERIFY(!seenAlone.isEmpty());
        QStringList differences;
        for (const QString& text : seenAlone)
            if (!seenBeneath.contains(text))
                differences << QStringLiteral("alone only: ") + text;
        for (const QString& text : seenBeneath)
            if (!seenAlone.contains(text))
                differences << QStringLiteral("under the dialog only: ") + text;
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
        // And its pixels: each text drawn alike, where the dimmed page shows it.
        const QImage drawnAlone = alone->grab().toImage();
        for (const DrawnText& run : drawnTexts(alone)) {
            const QRect box = run.visible.intersected(run.ink).boundingRect();
            if (!box.isEmpty())
                QVERIFY2(drawnBeneath.copy(box) == drawnAlone.copy(box), qPrintable(QStringLiteral("\"%1\" is drawn otherwise").arg(run.text)));
        }
    }
};

QTEST_MAIN(TestRouteWalkDialogs)
#include "tst_route_walk_dialogs.moc"
