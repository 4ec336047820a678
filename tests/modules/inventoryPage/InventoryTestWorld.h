#pragma once

// A signed-in client on the fake service with the inventory routes, for the inventory screen tests.

#include "constant/Messages.h"
#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/InventoryListController.h"
#include "routes/RoutePage.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenWorld.h"
#include "support/TextFit.h"
#include "toolkit/ListContainer.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/requests/InventoryListHttp.h"
#include "widget/AppImage.h"
#include "widget/SingleLineElidedLabel.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QtMath>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <memory>

namespace inventorytest {

using namespace std::chrono_literals;

inline Json json(const char* text)
{
    return Json::parse(text);
}

using testsupport::T;

// The demo tenant's first shop, as the shop picker keeps it.
inline Json demoShop()
{
    return Json {{"setAreaId", 1}, {"setAreaName", "City centre"}, {"shopId", 11}, {"shopName", "Harbour Street"}};
}

// The signed-in user ("Ada", tenant 11, duty 88, unless given) on shop 7 of area 3, in a phone-sized window.
struct InventoryWorld {
    testsupport::ScreenWorld screen;

    // The server's scripts stay; its request log starts empty.
    InventoryWorld(FakeBackOffice& server, std::vector<toolkit::RouteEntry> routes, const QString& first,
                   const Json& shop = json(R"({"setAreaId":3,"setAreaName":"North","shopId":7,"shopName":"Pier"})"),
                   const Json& user = json(R"({"id":17,"name":"Ada","sysTenantId":11,"userDutyId":88})"))
        : screen(server, user)
    {
        server.clearRequests();
        testsupport::ScreenWorld::home()->setSaleShop(shop);
        screen.window.resize(430, 800);
        screen.pageHost->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        inventoryListRetryDelay() = 300ms;
        for (const char* name : {"/sale", "/setting"})
            routes.push_back(blankRoutePage(name));
        screen.open(std::move(routes), first.isEmpty() ? QStringLiteral("/sale") : first);
    }
    ~InventoryWorld()
    {
        toolkit::Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        inventoryListRetryDelay() = 3000ms;
    }

    QWidget* page() const { return screen.page(); }
    // The display language and a window `width` wide (a phone's up to 600, a tablet's beyond).
    bool useLanguage(const QString& language, int width)
    {
        if (!testsupport::useDisplayLanguage(language))
            return false;
        screen.useWindowSize(width, 800);
        screen.overlay->resize(width, 800);
        return true;
    }
    // Waits until the top page has slid fully into place and nothing on it moves (true) before a
    // screenshot, a check of its layout or a click.
    bool settled() const
    {
        const bool still = QTest::qWaitFor([this] {
            return page() && page()->pos() == QPoint(0, 0) && page()->isVisible() && !testsupport::animating(screen.window);
        }, testsupport::waitMs(10000));
        testsupport::flushLayouts();
        return still;
    }
    // Waits for the page to settle and saves the window for a person to look at (no check).
    void shot(const QString& name) const
    {
        settled();
        screen.saveScreenshot(name);
    }
    // Once the page's answers have come and it has settled, every text of `root` (the page, or a
    // dialog over it) fits; the cut ones are logged. The window is saved as `name` for a look.
    bool fits(QWidget* root, const QString& name) const
    {
        testsupport::waitForRequestsToEnd();
        if (!settled())
            return false;
        const QStringList clipped = testsupport::clippedTexts(root);
        if (!clipped.isEmpty()) {
            qWarning("%s: %s", qPrintable(name), qPrintable(clipped.join(QLatin1Char('\n'))));
            return false;
        }
        shot(name);
        return true;
    }
    toolkit::LoadingOverlay* overlay() const { return screen.overlay; }
    QString toast() const { return screen.toast(); }
};

// The JSON bodies of the requests to `path`, oldest first.
inline std::vector<Json> requestBodies(const FakeBackOffice& server, const std::string& path)
{
    std::vector<Json> out;
    for (const auto& r : server.requestsTo(path))
        out.push_back(r.json());
    return out;
}

// A list's grouped entries: "#yyyy-MM-dd" for a day header, the code for a row.
inline QStringList groupedCodes(const InventoryListController* list)
{
    QStringList out;
    const auto& groups = list->groups();
    for (int i = 0; i < groups.size(); ++i)
        out << (groups.entry(i).row < 0 ? QStringLiteral("#") + list->headerOf(i).left(10) : groups.rowAt(i).code);
    return out;
}

// What a user sees and taps on the current page (`using namespace inventorytest::ui;`).
namespace ui {

// The visible widget of that name on the current page.
template <class T = QWidget>
T* shown(const char* name)
{
    QWidget* page = toolkit::Navigator::instance().currentPage();
    if (!page)
        return nullptr;
    for (T* w : page->findChildren<T*>(QString::fromLatin1(name)))
        if (w->isVisible())
            return w;
    return nullptr;
}

// Clicks row `row` of the visible list of that name; false when the row is not on screen.
inline bool clickRow(const char* list, int row)
{
    auto* l = shown<toolkit::ListContainer>(list);
    QWidget* w = l ? l->rowWidget(row) : nullptr;
    if (!w)
        return false;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, w->geometry().center());
    return true;
}

// From an editor: opens the goods picker, picks the list's first goods and confirms the pick.
inline void pickFirstGoods(const InventoryWorld& world)
{
    QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
    QVERIFY(world.settled());
    QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(0));
    QVERIFY(clickRow("pickerRows", 0));
    QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
}

// Every label of a widget is wide enough for its text (elided labels excepted: they cut on purpose).
inline bool textsFit(QWidget* root)
{
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || qobject_cast<SingleLineElidedLabel*>(label) || label->wordWrap()
            || label->text().contains(QLatin1Char('<')))
            continue;
        if (label->contentsRect().width() < label->fontMetrics().horizontalAdvance(label->text())) {
            qWarning("clipped: %s", qPrintable(label->text()));
            return false;
        }
    }
    return true;
}

// The visible widget of that name anywhere in the application (dialogs and menus included).
template <class T = QWidget>
T* shownAnywhere(const char* name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<T*>(w); t && w->objectName() == QLatin1String(name) && w->isVisible())
            return t;
    return nullptr;
}

// A visible button of a dialog over the page.
inline QPushButton* dialogButton(const char* name)
{
    for (auto* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->objectName() == QLatin1String(name) && b->isVisible())
            return b;
    return nullptr;
}

// QTest data for saveAndConfirmTheMomentTheAnswerShows(): columns "refused" and "byKey", each
// answer with a click and with Return.
inline void addConfirmAnswerRows()
{
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("refused, clicked") << true << false;
        QTest::newRow("refused, Return") << true << true;
        QTest::newRow("saved, clicked") << false << false;
        QTest::newRow("saved, Return") << false << true;
}

// Saves the open editor, confirms, and presses the confirmation once more (a click, or Return on
// the focused widget when `byKey`) as the very next event after the save's answer shows: a
// refusal's toast, or the loading indicator going after a save. With `refused` the first save at
// `path` is turned down as short of stock and the next one goes through. Returns once that press
// is made and the list at `back` is shown again; fails the test when the press did not find the
// focus still on the confirmation. The server's request log starts empty with the save.
inline void saveAndConfirmTheMomentTheAnswerShows(InventoryWorld& world, FakeBackOffice& server, const std::string& path,
                                                  bool refused, bool byKey, const QString& back)
{
    const FakeBackOffice::Handler add = server.script("POST", path);
    if (refused)
        server.onEnvelope("POST", path, 20091, "库存不足");
    server.clearRequests();
    QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
    QTRY_VERIFY(dialogButton("dialogConfirm"));
    QTRY_COMPARE(QApplication::focusWidget(), dialogButton("dialogConfirm"));
    const auto pressConfirm = [byKey] {
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
    };

    bool pressed = false;
    bool pressedOnConfirm = false;
    toolkit::LoadingOverlay* overlay = world.overlay();
    QObject watch;  // ends the watching with the call, however it ends
    QObject::connect(overlay, &toolkit::LoadingOverlay::stateChanged, &watch, [&] {
        const bool answered = refused ? overlay->isShowingToast() : !overlay->isShowingLoading() && !overlay->isShowingToast();
        if (pressed || !answered)
            return;
        pressed = true;
        if (refused)
            server.on("POST", path, add);  // the next try is taken
        QMetaObject::invokeMethod(&watch, [&] {
            overlay->dismiss();  // the toast has run its time
            pressedOnConfirm = QApplication::focusWidget() == dialogButton("dialogConfirm");
            pressConfirm();
        }, Qt::QueuedConnection);
    });
    pressConfirm();
    QTRY_VERIFY_WITH_TIMEOUT(pressed, testsupport::waitMs(30000));
    QTRY_COMPARE_WITH_TIMEOUT(toolkit::Navigator::instance().currentRoute(), back, testsupport::waitMs(30000));
    QVERIFY(pressedOnConfirm);
}

// Where `widget`'s window draws pixels close to `colour` inside the widget's box widened by
// `margin` on each side, in the window's logical pixels; empty when none are.
inline QRect drawnExtentOf(QWidget* widget, const QColor& colour, int margin = 0)
{
    QWidget* window = widget->window();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    const QRect box = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).adjusted(-margin, -margin, margin, margin)
                      & window->rect();
    QRect out;
    for (int y = qRound(box.top() * dpr); y < qRound((box.bottom() + 1) * dpr); ++y)
        for (int x = qRound(box.left() * dpr); x < qRound((box.right() + 1) * dpr); ++x) {
            const QColor c(shot.pixel(x, y));
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 40)
                out |= QRect(qFloor(x / dpr), qFloor(y / dpr), 1, 1);
        }
    return out;
}

// A day header as drawn: whether its label's ink is near `colour`, and whether a line darker
// than the header's band runs under the whole label.
inline bool dayHeaderDrawn(QWidget* header, const QColor& colour, bool ruled)
{
    const QRect ink = drawnExtentOf(header, colour);
    if (ink.width() < header->fontMetrics().averageCharWidth() * 4)
        return false;
    const QImage shot = header->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    const QPoint origin = header->mapTo(header->window(), QPoint(0, 0));
    const int bottom = qRound((origin.y() + header->height()) * dpr) - 1;
    const QColor band(shot.pixel(qRound((origin.x() + 2) * dpr), qRound((origin.y() + 2) * dpr)));
    int darker = 0;
    const int left = qRound(origin.x() * dpr), right = qRound((origin.x() + header->width()) * dpr);
    for (int x = left; x < right; ++x)
        darker += QColor(shot.pixel(x, bottom)).lightness() + 12 < band.lightness();
    return ruled == (darker > (right - left) * 9 / 10);
}

// How far the picture a button draws is from an image of the application drawn alone at `edge`
// units in its middle, over the colour that surrounds it: the mean difference per colour channel
// (0: the same picture). Telling two pictures apart needs no pixel-exact match.
inline double pictureDistance(QWidget* button, const QString& asset, int edge)
{
    QWidget* window = button->window();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    const QPointF centre = QPointF(button->mapTo(window, QPoint(0, 0))) + QPointF(button->width() / 2.0, button->height() / 2.0);
    const QRect box(qRound((centre.x() - edge / 2.0) * dpr), qRound((centre.y() - edge / 2.0) * dpr), qRound(edge * dpr),
                    qRound(edge * dpr));
    const QImage drawn = shot.copy(box);
    QImage expected(drawn.size(), QImage::Format_RGB32);
    expected.fill(QColor(drawn.pixel(0, 0)));
    {
        QPainter p(&expected);
        p.drawPixmap(QRect(QPoint(0, 0), expected.size()), AppImage::pixmap(asset, QSize(edge, edge), dpr));
    }
    double sum = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor a(drawn.pixel(x, y)), b(expected.pixel(x, y));
            sum += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    return sum / (3.0 * drawn.width() * drawn.height());
}

}  // namespace ui

inline void installEnglish()
{
    Messages::install();
    toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
}

}  // namespace inventorytest
