// Tab through the screens of the demo tenant as a user of the keyboard and a screen reader meets
// them, signed in through the sign-in form, each screen opened the way a person opens it: every
// stop is named, shows on screen, takes input (nothing greyed) or is a field to read that says it
// is read-only, and the stops follow the screen from top to bottom and along each row from its
// leading edge. On the Items screen a row opened by keys keeps the focus, and the catalogue's
// side menu marks its entry so that it stands out.
#include "DemoTenant.h"
#include "VelmoraRootApp.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "routes/AppPages.h"
#include "support/AccessibleItems.h"
#include "support/BreakdownRows.h"
#include "support/ClientWindow.h"
#include "support/DisplayLanguage.h"
#include "support/FocusMarks.h"
#include "support/ListFocusFrame.h"
#include "toolkit/FocusChain.h"
#include "toolkit/ListContainer.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "toolkit/Translations.h"
#include "widget/statistics/BreakdownList.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace {

template <class W = QWidget>
W* tabStopsShown(const char* name)
{
    QWidget* page = Navigator::instance().currentPage();
    for (W* w : page ? page->findChildren<W*>(QString::fromLatin1(name)) : QList<W*>())
        if (w->isVisible())
            return w;
    return nullptr;
}

void tabStopsTap(QWidget* w)
{
    if (w)
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Moves the client's clock on before a tap, as a person's taps are apart. A session starts its
// count of taps at the wall clock's time, so the client's never stays behind it.
void tabStopsLater(qint64* clock)
{
    *clock = std::max(*clock, QDateTime::currentMSecsSinceEpoch()) + 1000;
}

// What a tap set off has run: every answer it asked for is in and handled, and what that queued.
// A row that opens a screen has put it on the stack by then; a day header or a row that opens
// nothing has left the stack as it was, so the next row is tried at once.
void tabStopsTapHandled()
{
    QVERIFY(waitForRequestsToEnd());
}

// Clicks the rows of the first list shown from the top until a screen opens (the first rows may
// be day headers); the client's `clock` moves on before each click, as a person's taps are apart.
void tabStopsOpenARow(qint64* clock)
{
    const int depth = int(Navigator::instance().stack().size());
    for (int row = 0; row < 6 && int(Navigator::instance().stack().size()) == depth; ++row) {
        toolkit::ListContainer* list = nullptr;
        QWidget* page = Navigator::instance().currentPage();
        for (auto* l : page->findChildren<toolkit::ListContainer*>())
            if (l->isVisible() && l->rowWidget(row))
                list = l;
        if (!list)
            return;
        tabStopsLater(clock);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowWidget(row)->geometry().center());
        tabStopsTapHandled();
    }
}

// Taps the rows of the first breakdown in the section named `name` until a screen opens.
void tabStopsOpenABreakdown(const char* name)
{
    tapBreakdownRows(tabStopsShown(name), {}, [](int) { tabStopsTapHandled(); });
}

// Taps the button of the page that shows the text of `key`.
void tabStopsTapText(const QString& key)
{
    if (QWidget* page = Navigator::instance().currentPage())
        for (auto* b : page->findChildren<QAbstractButton*>())
            if (b->isVisible() && (b->text() == tr_(key) || b->accessibleName() == tr_(key)))
                return tabStopsTap(b);
}

// Where a control stands on its page, scrolled or not: its place in the window moved back by how
// far each scrolling area around it is scrolled.
QRect tabStopsPlaceOnPage(QWidget* w)
{
    QRect place = placeInWindow(w);
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
            place.translate(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    return place;
}

// The part of `w` a user sees: its box cut by every ancestor's and by the window.
QRect tabStopsSeenPart(QWidget* w)
{
    QRect seen = placeInWindow(w);
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        seen &= placeInWindow(p);
    return seen;
}

// What names a node in a fault: its class, its name and its place on the page.
QString tabStopsNodeText(QAccessibleInterface* node, const QRect& place)
{
    const QObject* o = node->object();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName() : QString(),
             node->text(QAccessible::Name).left(40))
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height());
}

// Where the tree a screen reader walks leaves the screen's order: under every node, each child
// that shows on the page (a widget shown, its place taken with the page scrolled back) comes after
// the child before it, below it or further along its row from the leading edge. A reader going
// through the children in turn then meets them as the eye does. Scroll bars are left out: they
// stand at the trailing edge in either direction and are no content. One line per pair out of order.
QStringList tabStopsTreeOrderFaults(QAccessibleInterface* node, bool rtl, int depth = 0)
{
    QStringList faults;
    if (!node || depth > 60)
        return faults;
    QAccessibleInterface* before = nullptr;
    QRect a;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        auto* w = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
        if (!w || w->isWindow() || !w->isVisible() || child->role() == QAccessible::ScrollBar
            || w->objectName().startsWith(QLatin1String("qt_scrollarea_")))
            continue;
        const QRect b = tabStopsPlaceOnPage(w);
        if (b.isEmpty())
            continue;
        if (before) {
            const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
            const bool inOrder = sameRow ? (rtl ? b.right() <= a.right() : b.left() >= a.left()) : b.top() >= a.bottom() - 1;
            if (!inOrder)
                faults << QStringLiteral("under %1: %2 is read before %3")
                              .arg(tabStopsNodeText(node, QRect()), tabStopsNodeText(before, a), tabStopsNodeText(child, b));
        }
        before = child;
        a = b;
        faults << tabStopsTreeOrderFaults(child, rtl, depth + 1);
    }
    return faults;
}

}  // namespace

class TestTabStops : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    std::unique_ptr<SessionWorld> world;

    // Answers in, nothing moving, no toast over the page.
    void settle()
    {
        QVERIFY(waitForRequestsToEnd());
        waitForStillness(world->window);
        QVERIFY(waitForRequestsToEnd());
        waitForStillness(world->window);
        if (world->overlay->isShowingToast())
            world->overlay->dismiss();
    }

    // On the sign-in screen, signed out, in a window of the given width.
    void signedOut(bool wide)
    {
        CatalogueLayout::resetForTests();
        world = std::make_unique<SessionWorld>(server, QStringLiteral("/login"));
        configureNavigator(world->pageHost);
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        useClientWindow(*world, wide);
        QTRY_VERIFY(named<QAbstractButton>(QStringLiteral("signInButton")));
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
    }

    // Signed in as the demo owner through the form, in a window of the given width; `landing` is
    // the screen the sign-in opens.
    void signIn(bool wide, const QString& landing = QStringLiteral("/sale"))
    {
        signedOut(wide);
        tabStopsLater(&clock);
        signInThroughTheForm(QString::fromLatin1(DemoTenant::loginName), QString::fromLatin1(DemoTenant::password));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), landing, testsupport::waitMs(10000));
        useClientWindow(*world, wide);
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
    }

    // The screens before the sign-in: the sign-in itself, the registration it links to, and the
    // password change an account signing in for the first time is sent to.
    void openSignedOutScreen(bool wide, const QString& route)
    {
        if (route == QLatin1String("/first-login")) {
            server.on("POST", "/m/zorvApp/login/login", [](const FakeBackOffice::Request&) {
                FakeBackOffice::Json user = DemoTenant::owner();
                user["isFirst"] = 1;
                return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", {{"token", "first-token"}, {"loginReturnData", user}}));
            });
            signIn(wide, route);
        } else {
            signedOut(wide);
            if (route == QLatin1String("/register")) {
                tabStopsLater(&clock);
                const int depth = int(Navigator::instance().stack().size());
                // Registering asks for the terms to be agreed first, as signing in does.
                QTest::mouseClick(named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"))->checkBox(), Qt::LeftButton);
                tabStopsLater(&clock);
                if (wide) {
                    // The wide sign-in shows its form; its back arrow leads to the register button.
                    tabStopsTap(tabStopsShown("velmora-desktop-back"));
                    QTRY_VERIFY(tabStopsShown("velmora-desktop-register"));
                }
                tabStopsTapText(QStringLiteral("新用户注册1"));
                QTRY_VERIFY(int(Navigator::instance().stack().size()) > depth);
            }
        }
        QTRY_COMPARE(Navigator::instance().currentRoute(), route);
        settle();
    }

    // On `route` from the side menu, then the step a person takes there to the screen to check.
    void openScreen(const QString& route, const QString& step)
    {
        Navigator::instance().offAllNamed(route);
        QTRY_COMPARE(Navigator::instance().currentRoute(), route);
        settle();
        tabStopsLater(&clock);
        const int depth = int(Navigator::instance().stack().size());
        if (step == QLatin1String("row")) {
            tabStopsOpenARow(&clock);
        } else if (step == QLatin1String("row row")) {
            // A row, and on the screen it opens a row again.
            tabStopsOpenARow(&clock);
            QTRY_VERIFY(int(Navigator::instance().stack().size()) > depth);
            settle();
            tabStopsOpenARow(&clock);
            QTRY_VERIFY(int(Navigator::instance().stack().size()) > depth + 1);
        } else if (step == QLatin1String("prices")) {
            // The prices section: its tile on a phone, its side entry in a wide window; then a goods row.
            tabStopsTap(tabStopsShown("goodsIndexTile3") ? tabStopsShown("goodsIndexTile3") : tabStopsShown("goodsIndexEntry3"));
            settle();
            tabStopsLater(&clock);
            tabStopsOpenARow(&clock);
        } else if (step.startsWith(QLatin1String("breakdown:"))) {
            tabStopsOpenABreakdown(step.mid(10).toLatin1().constData());
        } else if (step == QLatin1String("goods list")) {
            tabStopsTap(tabStopsShown("goodsIndexTile0"));  // a phone's tile; the list itself
        } else if (step.startsWith(QLatin1String("goods"))) {
            // The goods section: its tile on a phone, its side entry in a wide window; then a row.
            tabStopsTap(tabStopsShown("goodsIndexTile0") ? tabStopsShown("goodsIndexTile0") : tabStopsShown("goodsIndexEntry0"));
            settle();
            tabStopsLater(&clock);
            tabStopsOpenARow(&clock);
        } else if (step.startsWith(QLatin1String("section:"))) {
            // A catalogue section: its tile on a phone opens its screen; its side entry in a wide
            // window fills the pane beside the menu, on the same screen.
            const QByteArray mode = step.mid(8).toLatin1();
            if (QWidget* tile = tabStopsShown(("goodsIndexTile" + mode).constData())) {
                tabStopsTap(tile);
            } else {
                QWidget* entry = tabStopsShown(("goodsIndexEntry" + mode).constData());
                QVERIFY(entry);
                tabStopsTap(entry);
                QTRY_VERIFY(tabStopsShown(mode == "1" ? "categoryList" : "ingredientList"));
                settle();
                return;
            }
        } else if (step.startsWith(QLatin1String("text:"))) {
            tabStopsTapText(step.mid(5));
        } else if (!step.isEmpty()) {
            tabStopsTap(tabStopsShown(step.toLatin1().constData()));
        }
        if (!step.isEmpty())
            QTRY_VERIFY(int(Navigator::instance().stack().size()) > depth);
        settle();
    }

    static void addScreenColumns()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("step");
    }

    // The screen of the test's row (columns wide, route and step): signed out for a screen before
    // the sign-in, otherwise signed in and opened by the row's step.
    void openRowsScreen()
    {
        QFETCH(bool, wide);
        QFETCH(QString, route);
        QFETCH(QString, step);
        if (step == QLatin1String("signed out")) {
            openSignedOutScreen(wide, route);
        } else {
            signIn(wide);
            openScreen(route, step);
        }
    }

private slots:
    void initTestCase()
    {
        QApplication::setStyle(new toolkit::SlimScrollBarStyle);
        QVERIFY(server.start() > 0);
        DemoTenant::install(server);
        setUpClient(&clock);
    }
    void cleanup()
    {
        QVERIFY(waitForRequestsToEnd());
        world.reset();
        CatalogueLayout::resetForTests();
        DemoTenant::install(server);  // the sign-in answers as the demo tenant's again
    }

    void everyStopIsNamedShownAndInScreenOrder_data()
    {
        addScreenColumns();
        QTest::addColumn<QString>("language");
        for (bool wide : {false, true}) {
            const char* layout = wide ? "wide" : "phone";
            QTest::addRow("sales overview, %s", layout) << wide << "/sale" << "" << "en";
            QTest::addRow("shop picker, %s", layout) << wide << "/sale" << "shopIcon" << "en";
            QTest::addRow("paid orders, %s", layout) << wide << "/paid-order-list" << "" << "en";
            QTest::addRow("receipt, %s", layout) << wide << "/paid-order-list" << "row" << "en";
            QTest::addRow("items, %s", layout) << wide << "/item" << "" << "en";
            QTest::addRow("price editor, %s", layout) << wide << "/goods-index-page" << "prices" << "en";
            // The goods list: on a phone its own screen, in a wide window the index's pane.
            QTest::addRow("goods list, %s", layout) << wide << "/goods-index-page" << (wide ? "" : "goods list") << "en";
            QTest::addRow("new purchase order, %s", layout) << wide << "/purchase" << "inventoryAdd" << "en";
            QTest::addRow("new supplier, %s", layout) << wide << "/supplier" << "addSupplier" << "en";
            QTest::addRow("tip type breakdown, %s", layout) << wide << "/fee" << "breakdown:typeList" << "en";
            QTest::addRow("tip staff breakdown, %s", layout) << wide << "/fee" << "breakdown:userList" << "en";
            QTest::addRow("shift list, %s", layout) << wide << "/query-duty" << "" << "en";
            QTest::addRow("duty list, %s", layout) << wide << "/query-duty" << "row" << "en";
            QTest::addRow("duty detail, %s", layout) << wide << "/query-duty" << "row row" << "en";
            QTest::addRow("receiving list, %s", layout) << wide << "/warehousing" << "" << "en";
            QTest::addRow("purchase list, %s", layout) << wide << "/purchase" << "" << "en";
            QTest::addRow("suppliers, %s", layout) << wide << "/supplier" << "" << "en";
            QTest::addRow("unpaid orders, %s", layout) << wide << "/no-pay-order-list" << "" << "en";
            QTest::addRow("goods editor, %s", layout) << wide << "/goods-index-page" << "goods" << "en";
            QTest::addRow("categories, %s", layout) << wide << "/goods-index-page" << "section:1" << "en";
            QTest::addRow("modifiers, %s", layout) << wide << "/goods-index-page" << "section:2" << "en";
            QTest::addRow("software information, %s", layout) << wide << "/setting" << QString::fromUtf8("text:软件信息") << "en";
            QTest::addRow("customer service, %s", layout) << wide << "/service" << "" << "en";
            QTest::addRow("reviews, %s", layout) << wide << "/service" << "commentRow" << "en";
            QTest::addRow("sign-in, %s", layout) << wide << "/login" << "signed out" << "en";
            // The sign-in mirrored: its header's back arrow and language button come first all the same.
            QTest::addRow("sign-in, %s, ar", layout) << wide << "/login" << "signed out" << "ar";
            QTest::addRow("registration, %s", layout) << wide << "/register" << "signed out" << "en";
            QTest::addRow("first sign-in, %s", layout) << wide << "/first-login" << "signed out" << "en";
        }
    }
    void everyStopIsNamedShownAndInScreenOrder()
    {
        QFETCH(QString, language);
        const auto english = qScopeGuard([] {
            useDisplayLanguage(QStringLiteral("en"));
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
        openRowsScreen();
        if (QTest::currentTestFailed())
            return;
        if (language != QLatin1String("en")) {
            QVERIFY(useDisplayLanguage(language));
            settle();
        }
        QWidget* page = Navigator::instance().currentPage();
        QVERIFY(page);
        QWidget* first = toolkit::firstTabStop(page);
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);

        QStringList faults;
        QList<QWidget*> stops;
        QList<QRect> places;
        for (int i = 0; i < 80; ++i) {
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            if (!stops.isEmpty() && w == stops.first())
                break;
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
            const QString name = node ? node->text(QAccessible::Name) : QString();
            const QString what = QStringLiteral("stop %1 (%2 \"%3\")").arg(i).arg(QString::fromLatin1(w->metaObject()->className()), name);
            if (name.trimmed().isEmpty())
                faults << what + QStringLiteral(": no name");
            const QRect seen = tabStopsSeenPart(w);
            if (seen.width() < 4 || seen.height() < 4)
                faults << what + QStringLiteral(": not on screen");
            if (!w->isEnabled())
                faults << what + QStringLiteral(": greyed");
            // A read-only field is a stop to read its value at, and says it is read-only.
            auto* field = qobject_cast<QLineEdit*>(w);
            if (field && field->isReadOnly() && (!node || !node->state().readOnly || node->state().editable))
                faults << what + QStringLiteral(": read-only, heard as an entry");
            stops << w;
            places << tabStopsPlaceOnPage(w);
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QVERIFY(stops.size() > 1);
        const bool rtl = world->window.layoutDirection() == Qt::RightToLeft;
        for (int i = 1; i < places.size(); ++i) {
            const QRect& a = places[i - 1];
            const QRect& b = places[i];
            const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
            // A stop wholly beside every stop before it, on their trailing side, begins a column
            // of its own (a side menu, then the pane beside it): that column starts at its top.
            bool newColumn = true;
            for (int j = 0; j < i && newColumn; ++j)
                newColumn = rtl ? b.right() <= places[j].left() : b.left() >= places[j].right();
            const bool inOrder = newColumn
                || (sameRow ? (rtl ? b.right() <= a.right() : b.left() >= a.left()) : b.top() >= a.bottom() - 1);
            if (!inOrder)
                faults << QStringLiteral("stop %1 (%2 \"%3\" at %7,%8 %9x%10) stands before stop %4 (%5 \"%6\" at %11,%12 %13x%14)")
                              .arg(i)
                              .arg(QString::fromLatin1(stops[i]->metaObject()->className()), stops[i]->accessibleName())
                              .arg(i - 1)
                              .arg(QString::fromLatin1(stops[i - 1]->metaObject()->className()), stops[i - 1]->accessibleName())
                              .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())
                              .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A screen reader going through the screen node by node meets its parts as they stand: the
    // title bar's menu, title and shop, then the page from the top, each row from its leading edge,
    // in English and in Arabic.
    void treeFollowsTheScreen_data()
    {
        addScreenColumns();
        QTest::addColumn<QString>("language");
        for (bool wide : {false, true}) {
            for (const char* language : {"en", "ar"}) {
                const char* layout = wide ? "wide" : "phone";
                QTest::addRow("sales overview, %s, %s", layout, language) << wide << "/sale" << "" << language;
                QTest::addRow("paid orders, %s, %s", layout, language) << wide << "/paid-order-list" << "" << language;
                QTest::addRow("new purchase order, %s, %s", layout, language) << wide << "/purchase" << "inventoryAdd" << language;
                QTest::addRow("sign-in, %s, %s", layout, language) << wide << "/login" << "signed out" << language;
            }
        }
    }
    void treeFollowsTheScreen()
    {
        QFETCH(QString, language);
        const auto english = qScopeGuard([] {
            useDisplayLanguage(QStringLiteral("en"));
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
        openRowsScreen();
        if (QTest::currentTestFailed())
            return;
        if (language != QLatin1String("en")) {
            QVERIFY(useDisplayLanguage(language));
            settle();
        }
        QWidget* page = Navigator::instance().currentPage();
        QVERIFY(page);
        const bool rtl = page->layoutDirection() == Qt::RightToLeft;
        QCOMPARE(rtl, language == QLatin1String("ar"));
        const QStringList faults = tabStopsTreeOrderFaults(QAccessible::queryAccessibleInterface(page), rtl);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A screen reader walking the screen meets no picture, text or list that shows but says
    // nothing: a row's arrow, a logo, the blank beside a heading, a page's list body.
    void noShowingPictureTextOrListIsNameless_data()
    {
        addScreenColumns();
        for (bool wide : {false, true}) {
            const char* layout = wide ? "wide" : "phone";
            QTest::addRow("sign-in, %s", layout) << wide << "/login" << "signed out";
            QTest::addRow("sales overview, %s", layout) << wide << "/sale" << "";
            QTest::addRow("tip overview, %s", layout) << wide << "/fee" << "";
            QTest::addRow("cash statement, %s", layout) << wide << "/query-duty" << "";
            QTest::addRow("shifts, %s", layout) << wide << "/query-duty" << "row";
            QTest::addRow("shift detail, %s", layout) << wide << "/query-duty" << "row row";
        }
    }
    void noShowingPictureTextOrListIsNameless()
    {
        openRowsScreen();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Navigator::instance().currentPage());
        const QRect window(world->window.mapToGlobal(QPoint(0, 0)), world->window.size());
        const QStringList silent =
            namelessNodesWithin(QAccessible::queryAccessibleInterface(&world->window), window, [](QAccessibleInterface* node) {
                const QAccessible::Role role = node->role();
                return role == QAccessible::Graphic || role == QAccessible::StaticText || role == QAccessible::List;
            });
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char('\n'))));
    }

    // Return on an item with several SKUs opens it, and the focus stays on that item: the next
    // key goes on from there, not from the top of the window.
    void openedItemKeepsTheFocus()
    {
        signIn(false);
        openScreen(QStringLiteral("/item"), QString());
        QWidget* page = Navigator::instance().currentPage();
        toolkit::firstTabStop(page)->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(&world->window, [](QWidget* w) { return w->objectName() == QLatin1String("itemList"); }));
        auto* list = qobject_cast<toolkit::ListContainer*>(QApplication::focusWidget());
        QVERIFY(list);
        // The first item that shows an arrow rather than its stock has SKUs to show.
        const auto opens = [list] {
            QWidget* row = list->rowWidget(list->currentRow());
            auto* stock = row ? row->findChild<QLabel*>(QStringLiteral("itemStock")) : nullptr;
            return stock && stock->text().isEmpty();
        };
        for (int i = 0; i < 30 && !opens(); ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(opens());
        const int row = list->currentRow();
        const QString item = list->rowWidget(row)->accessibleName();
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(tabStopsShown("itemSku"));
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(list->rowWidget(row)->accessibleName(), item);
        // And Return again closes it, the focus still there.
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!tabStopsShown("itemSku"));
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(list->rowWidget(row)->accessibleName(), item);
    }

    // On the goods list, Page Down on to the next page: the ringed row is the one the list reports
    // as current and selected, the first of the new page, and Return opens that goods item.
    void pageDownRingsTheFirstRowOfTheNewPage_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("phone") << false;
        QTest::newRow("wide, in the index's pane") << true;
    }
    void pageDownRingsTheFirstRowOfTheNewPage()
    {
        QFETCH(bool, wide);
        signIn(wide);
        openScreen(QStringLiteral("/goods-index-page"), wide ? QString() : QStringLiteral("goods list"));
        toolkit::ListContainer* list = nullptr;
        for (auto* l : Navigator::instance().currentPage()->findChildren<toolkit::ListContainer*>())
            if (l->isVisible())
                list = l;
        QVERIFY(list);
        QTRY_VERIFY(list->rowCount() > 0);
        QVERIFY(tabUntil(&world->window, [list](QWidget* w) { return w == list; }));
        const size_t asked = server.requestsTo("/m/app/goods/goodsList").size();
        // Page by page to the end, where the list says more is loading.
        for (int press = 0; press < 200 && list->footerState() != toolkit::ListContainer::FooterState::Loading; ++press)
            QTest::keyClick(list, Qt::Key_PageDown);
        QTRY_COMPARE(server.requestsTo("/m/app/goods/goodsList").size(), asked + 1);
        QCOMPARE(server.requestsTo("/m/app/goods/goodsList").back().json()["pageNum"], FakeBackOffice::Json(2));
        settle();
        QTRY_COMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(list->currentRow(), 0);
        QWidget* first = list->rowWidget(0);
        QVERIFY(first && first->isVisible());
        const QString name = first->findChild<QLabel*>(QStringLiteral("goodsName"))->text();
        // The ring outlines that row.
        QWidget* ring = focusFrameOf(list);
        QVERIFY(ring);
        QTRY_VERIFY(ring->isVisible());
        QCOMPARE(ring->geometry(), first->geometry());
        const QStringList selected = selectedItemNames(QAccessible::queryAccessibleInterface(list));
        QCOMPARE(selected.size(), 1);
        QVERIFY2(selected.front().startsWith(name), qPrintable(selected.front() + QStringLiteral(" / ") + name));
        const int depth = int(Navigator::instance().stack().size());
        tabStopsLater(&clock);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(int(Navigator::instance().stack().size()) > depth);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/edit-goods-page"));
        QCOMPARE(QString::fromStdString(Navigator::instance().arguments().value<FakeBackOffice::Json>()["name"].get<std::string>()), name);
        settle();
    }

    // The catalogue's side menu on its blue ground: the entry Tab reaches is outlined at 3:1.
    void sideEntryMarkStandsOut()
    {
        signIn(true);
        openScreen(QStringLiteral("/goods-index-page"), QString());
        QWidget* entry = tabStopsShown("goodsIndexEntry1");
        QVERIFY(entry);
        if (QApplication::focusWidget() == entry)
            QTest::keyClick(entry, Qt::Key_Backtab);
        QTRY_VERIFY(QApplication::focusWidget() != entry);
        const QImage plain = shownPixels(entry);
        QVERIFY(tabUntil(&world->window, [entry](QWidget* w) { return w == entry; }));
        const FocusMark mark = focusMark(plain, shownPixels(entry));
        QVERIFY2(mark.pixels >= entry->width(), qPrintable(QString::number(mark.pixels)));
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
    }
};

QTEST_MAIN(TestTabStops)
#include "tst_tab_stops.moc"
