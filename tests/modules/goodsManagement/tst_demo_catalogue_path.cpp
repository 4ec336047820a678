// The demo path into the catalogue through the application's own route table and guard: the
// demo owner signs in, opens the catalogue from the side menu, the goods list and one goods item
// with its picture, changes its cost and saves.
#include "DemoCatalogue.h"
#include "DemoStock.h"
#include "DemoTenant.h"
#include "VelmoraRootApp.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/editGoodsPage/controllers/EditGoodsPageController.h"
#include "modules/goodsManagement/goodsListPage/controllers/GoodsListPageController.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/controllers/EditIngredientPageController.h"
#include "toolkit/ReorderableList.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "services/session/HomeController.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "toolkit/NumberText.h"
#include "support/ScreenWorld.h"
#include "widget/forms/ZorvTermsAgreementField.h"
#include "toolkit/ListContainer.h"
#include "toolkit/TextField.h"
#include "widget/NavigationDrawer.h"
#include "widget/NetworkImage.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

// Drives the client with mouse and key events against an in-process fake back office, and checks
// both what the screens show and which requests the server received. The two editing tests sign in
// through the login form, walk from the goods index to an editor, save one changed number and look
// at the posted body. The resize test starts with an owner session instead and changes the
// window's size in the middle of typing. One server and one clock serve all the tests, so requests
// and saved data carry over from one to the next. The resize test leaves its edits unsaved, so
// every modifier row starts from three options again.
class TestDemoCataloguePath : public QObject {
    Q_OBJECT
private:
    // Shared by every test, so a request count covers the whole run so far. The checks for exactly
    // one save hold because no other test here posts to those two addresses.
    FakeBackOffice server;
    // Milliseconds since the epoch. The client is given the address of this field, so it has to
    // stay alive as long as the client may ask for the time.
    qint64 clock = QDateTime::currentMSecsSinceEpoch();

    // Matches either the accessible name or the object name, so one helper finds translated menu
    // entries as well as named controls. Hidden widgets are passed over, and the first match wins
    // when several share a name. Only descendants are searched, not the window itself.
    template <class W = QWidget>
    W* visible(QWidget& window, const QString& name)
    {
        for (W* w : window.findChildren<W*>())
            if (w->isVisible() && (w->accessibleName() == name || w->objectName() == name))
                return w;
        // Null rather than a failure, so callers can poll with QTRY_VERIFY until the widget
        // appears.
        return nullptr;
    }
    // A picture for a person to look at, once the page has come to rest.
    static void shot(SessionWorld& world, const QString& name) { saveScreenshot(world.window, name); }
    // Moves the client's clock on by one second before the click, so by that clock two taps in a
    // row are never at the same moment, however fast the test runs.
    void tap(QWidget* w)
    {
        clock += 1000;
        QTest::mouseClick(w, Qt::LeftButton);
    }

private slots:
    // Qt Test runs this once before the first test. The server must be listening and hold the demo
    // tenant before a test signs in.
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        DemoTenant::install(server);
        setUpClient(&clock);
        CatalogueLayout::resetForTests();
    }

    void ownerEditsAGoodsItem()
    {
        SessionWorld world(server);
        useWindow(world, true);
        configureNavigator(world.pageHost);
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(field("Email"));
        signInThroughTheForm(QString::fromLatin1(DemoTenant::loginName), QString::fromLatin1(DemoTenant::password));
        // Reaching the sales page shows that the sign-in was accepted; the login route would still
        // be current otherwise.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), QStringLiteral("/sale"), testsupport::waitMs(10000));
        useWindow(world, false);
        // The pages built so far belong to the earlier window setting, so they are built again
        // after the switch and before anything is looked up in them.
        Navigator::instance().rebuildAll();

        NavigationDrawer::open();
        QWidget* entry = nullptr;
        // The assignment sits inside the polled condition, so each retry looks the entry up again
        // and the pointer kept is the one that passed. The extra parentheses mark the assignment
        // as intended.
        QTRY_VERIFY((entry = visible(world.window, tr_(QStringLiteral("商品管理")))));
        tap(entry);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods-index-page"));
        QWidget* tile = nullptr;
        QTRY_VERIFY((tile = visible(world.window, QStringLiteral("goodsIndexTile0"))));
        tap(tile);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods-list-page"));
        auto* list = toolkit::find<GoodsListPageController>();
        QTRY_COMPARE_WITH_TIMEOUT(list->itemList().size(), size_t(40), testsupport::waitMs(20000));
        // Everything below works on index 2, the third row, so its identity is settled first. A
        // missing name becomes an empty string and fails the comparison.
        QCOMPARE(list->itemList()[2].name.value_or(QString()), QStringLiteral("Jasmine green tea"));
        auto* rows = visible<toolkit::ListContainer>(world.window, QStringLiteral("pagedList"));
        QVERIFY(rows);
        // The goods pictures come from the demo service.
        QTRY_VERIFY(rows->rowWidget(2) && rows->rowWidget(2)->findChild<NetworkImage*>("goodsPicture")->hasPicture());
        // Its stock is the current shop's figure, the one the goods pickers of the stock screens
        // show for the same SKU.
        {
            const auto* goods = DemoCatalogue::findGoods(list->itemList()[2].id.value_or(0));
            // With exactly one SKU, the figure of that SKU is also the figure of the whole row,
            // which lets the check below use the front one.
            QVERIFY(goods && goods->skus.size() == 1);
            const long long shopId = toolkit::find<HomeController>()->saleShop.value("shopId", Json(0)).get<long long>();
            const QString stock = tr_(QStringLiteral("库存-glpc")) + QStringLiteral("：")
                                  + NumberText::shortest(DemoStock::ledger(server)->of(shopId, goods->skus.front().id));
            // The row's text is gathered from what is actually painted. The runs are joined
            // without a separator, because the label and its number may be drawn as separate runs;
            // the failure message joins them with a bar so that the boundaries can be seen.
            QStringList drawn;
            for (const DrawnText& run : drawnTexts(rows->rowWidget(2)))
                drawn << run.text;
            QVERIFY2(drawn.join(QString()).contains(stock), qPrintable(stock + QStringLiteral(" among ") + drawn.join('|')));
        }
        shot(world, QStringLiteral("demo_goods_list"));

        tap(rows->rowWidget(2));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/edit-goods-page"));
        auto* editor = toolkit::find<EditGoodsPageController>();
        // The route changes before the goods item has arrived, so the fields are read only after
        // loading has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isLoading(), testsupport::waitMs(20000));
        QCOMPARE(editor->nameController.text(), QStringLiteral("Jasmine green tea"));
        QTRY_VERIFY(visible<NetworkImage>(world.window, QStringLiteral("goodsPicture"))
                    && visible<NetworkImage>(world.window, QStringLiteral("goodsPicture"))->hasPicture());
        shot(world, QStringLiteral("demo_goods_editor"));
        auto* scroll = visible<QScrollArea>(world.window, QStringLiteral("editGoodsScroll"));
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        shot(world, QStringLiteral("demo_goods_editor_end"));
        auto* cost = visible<toolkit::TextField>(world.window, QStringLiteral("goodsCost"));
        QVERIFY(cost);
        // Selecting the old cost first makes the typed keys replace it rather than add to it.
        cost->selectAll();
        QTest::keyClicks(cost, QStringLiteral("1.4"));
        tap(visible(world.window, QStringLiteral("saveGoods")));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods-list-page"));
        // Read after the route is back at the list. The count of one proves that the tap sent the
        // save and did not send it twice.
        const auto saved = server.requestsTo("/m/app/goods/updateGoods");
        QCOMPARE(saved.size(), size_t(1));
        // The cost travels as text, "1.4", while the modifier price in the next test travels as a
        // number. Comparing Json values keeps that difference under test.
        QCOMPARE(saved.front().json()["skuList"][0]["cost"], Json("1.4"));
        QCOMPARE(saved.front().json()["showType"], Json(2));
        // The list reloaded its page after the editor closed.
        QTRY_VERIFY(server.requestsTo("/m/app/goods/goodsList").size() >= 2);
    }

    // Through the application's own route table: the categories and the modifier groups of the
    // demo, one group's price changed and saved.
    void ownerEditsAModifierGroup()
    {
        SessionWorld world(server);
        useWindow(world, true);
        configureNavigator(world.pageHost);
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(field("Email"));
        signInThroughTheForm(QString::fromLatin1(DemoTenant::loginName), QString::fromLatin1(DemoTenant::password));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), QStringLiteral("/sale"), testsupport::waitMs(10000));
        // The sales overview has chosen the first shop, which the modifier groups are asked for.
        QTRY_VERIFY_WITH_TIMEOUT(toolkit::find<HomeController>()->saleShop.contains("shopId"), testsupport::waitMs(20000));
        useWindow(world, false);
        Navigator::instance().rebuildAll();
        Navigator::instance().offAllNamed(QStringLiteral("/goods-index-page"));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods-index-page"));

        QWidget* tile = nullptr;
        QTRY_VERIFY((tile = visible(world.window, QStringLiteral("goodsIndexTile1"))));
        tap(tile);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/category-list-page"));
        toolkit::ReorderableList* categories = nullptr;
        // The null check comes first in the condition, so the row count is asked only of a list
        // that was found.
        QTRY_VERIFY((categories = visible<toolkit::ReorderableList>(world.window, QStringLiteral("categoryList"))) && categories->rowCount() == 8);
        shot(world, QStringLiteral("demo_category_list"));
        Navigator::instance().back();
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods-index-page"));

        // Looked up afresh after going back, as the index page may hold other widgets than before.
        QTRY_VERIFY((tile = visible(world.window, QStringLiteral("goodsIndexTile2"))));
        tap(tile);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/ingredient-list-page"));
        // Found once and used again after the editor has closed, so the second opening relies on
        // the list page keeping this widget while the editor lies on top.
        toolkit::ReorderableList* groups = nullptr;
        QTRY_VERIFY((groups = visible<toolkit::ReorderableList>(world.window, QStringLiteral("ingredientList"))) && groups->rowCount() == 6);
        QCOMPARE(groups->rowWidget(0)->findChild<QLabel*>("ingredientOptions")->text(), QStringLiteral("Oat,Soy,Almond"));
        shot(world, QStringLiteral("demo_ingredient_list"));

        tap(groups->rowWidget(0));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/edit-ingredient-page"));
        // Three options, matching the three names the list row showed: Oat, Soy and Almond.
        QTRY_COMPARE(toolkit::find<EditIngredientPageController>()->optionList.size(), size_t(3));
        toolkit::TextField* price = nullptr;
        // Each option can have a field of this name. The helper returns the first, and the saved
        // body is checked at index 0 to match.
        QTRY_VERIFY((price = visible<toolkit::TextField>(world.window, QStringLiteral("optionPrice"))));
        QCOMPARE(price->text(), QStringLiteral("0.5"));
        // The front request is the first one ever sent to this address. That is the opening above,
        // since Qt Test runs the tests in the order they are declared and the resize rows come
        // later.
        QCOMPARE(QString::fromStdString(server.requestsTo("/m/app/goods/batching/getBatchById").front().params.at("shopId")), QStringLiteral("11"));
        QVERIFY(visible<QAbstractButton>(world.window, QStringLiteral("ingredientAvailable"))->isChecked());
        shot(world, QStringLiteral("demo_ingredient_editor"));
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("0.6"));
        tap(visible(world.window, QStringLiteral("saveIngredient")));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/ingredient-list-page"));
        const auto saved = server.requestsTo("/m/app/goods/batching/updateBatchById");
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved.front().json()["detailDtoList"][0]["price"], Json(0.6));
        // The demo keeps what was saved.
        tap(groups->rowWidget(0));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/edit-ingredient-page"));
        // The text is part of the polled condition, because the field may appear before the saved
        // price has been loaded into it.
        QTRY_VERIFY((price = visible<toolkit::TextField>(world.window, QStringLiteral("optionPrice"))) && price->text() == QStringLiteral("0.6"));
    }

    // Typing in a catalogue editor, the user drags the window's edge across the phone and wide
    // shapes, which builds the editor in its other layout: the field typed in keeps its text,
    // the focus and the caret, so the next keys land where the user was typing.
    void resizeAcrossLayoutsKeepsTheTyping_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        // Two editors in two directions give four rows, named for example "goods, phone to wide".
        for (const char* editor : {"modifier group", "goods"}) {
            QTest::addRow("%s, phone to wide", editor) << QString::fromLatin1(editor) << QSize(430, 800) << QSize(1280, 800);
            QTest::addRow("%s, wide to phone", editor) << QString::fromLatin1(editor) << QSize(1280, 800) << QSize(430, 800);
        }
        // Both widths are on the wide side, yet the test body still waits for the old field to be
        // destroyed, so this resize has to rebuild the goods editor too.
        QTest::addRow("goods, wide to wider") << QStringLiteral("goods") << QSize(1100, 800) << QSize(1280, 800);
    }
    void resizeAcrossLayoutsKeepsTheTyping()
    {
        QFETCH(QString, editor);
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        const bool modifiers = editor == QLatin1String("modifier group");
        ScreenWorld session(server, DemoTenant::owner());
        // The test shows its own root window, which has to be the active one for keyboard focus to
        // work, so the session's window is put away.
        session.window.hide();
        session.useShop();
        VelmoraRootApp root;
        root.resize(from);
        root.show();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        configureNavigator(root.pageHost());
        auto& nav = Navigator::instance();
        nav.offAllNamed(modifiers ? QStringLiteral("/ingredient-list-page") : QStringLiteral("/goods-list-page"));
        // Waits for the window to come to rest and then delivers pending layout requests, so that
        // a click lands on final positions. A failed check inside a lambda leaves only the lambda,
        // though the test is still marked as failed.
        const auto settle = [&] {
            QVERIFY(waitForStillness(root));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        };
        // A user's keys go to the control with the focus, and nowhere without one.
        const auto type = [](const QString& text) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused, "no control has the focus");
            QTest::keyClicks(focused, text);
        };
        // Each branch records the name of the field typed in and its full text; the shared steps
        // after the branches need nothing else from them.
        QString field;
        QString typed;
        if (modifiers) {
            toolkit::ReorderableList* groups = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((groups = visible<toolkit::ReorderableList>(root, QStringLiteral("ingredientList"))) && groups->rowCount() > 0, testsupport::waitMs(20000));
            settle();
            tap(groups->rowWidget(0));
            QTRY_COMPARE(toolkit::find<EditIngredientPageController>()->optionList.size(), size_t(3));
            settle();
            tap(visible(root, QStringLiteral("optionAdd")));
            QTRY_COMPARE(toolkit::find<EditIngredientPageController>()->optionList.size(), size_t(4));
            // Adding an option must move the focus into its name field by itself; the test types
            // without clicking there.
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String("optionName"));
            settle();  // the new option's row is shown
            type(QStringLiteral("Coconut"));
            // Tab has to lead from the name to the price of the same option. The focus check
            // before the resize fails if it leads elsewhere.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            type(QStringLiteral("0.6"));
            field = QStringLiteral("optionPrice");
            typed = QStringLiteral("0.6");
        } else {
            toolkit::ListContainer* rows = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((rows = visible<toolkit::ListContainer>(root, QStringLiteral("pagedList"))) && rows->rowWidget(5), testsupport::waitMs(20000));
            settle();
            tap(rows->rowWidget(5));
            // The controller exists only once the editor has been opened, so it is tried for first
            // and asked about loading after that.
            QTRY_VERIFY_WITH_TIMEOUT(toolkit::Registry::instance().tryFind<EditGoodsPageController>()
                                         && !toolkit::find<EditGoodsPageController>()->isLoading(), testsupport::waitMs(5000));
            settle();
            field = QStringLiteral("goodsMemo");
            auto* memo = visible<toolkit::TextField>(root, field);
            QVERIFY(memo);
            QTest::mouseClick(memo, Qt::LeftButton, {}, memo->rect().center());
            // The click may put the caret anywhere in existing text; End moves it behind the last
            // character so the new words are appended.
            QTest::keyClick(memo, Qt::Key_End);
            type(QStringLiteral("Rich chocolate"));
            // Read back from the field rather than written out, because the goods item may already
            // have had a description.
            typed = memo->text();
        }
        // The caret one step back from the end, as after a correction.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        const auto typingField = [&] {
            // The last of its name: the option just added, or the goods' description (rows
            // built anew have let go of the old ones).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            toolkit::TextField* last = nullptr;
            for (auto* f : root.findChildren<toolkit::TextField*>(field))
                if (f->isVisible())
                    last = f;
            return last;
        };
        // A QPointer turns null when its widget is deleted, which is how the wait after the resize
        // tells a rebuilt editor from one that was merely stretched.
        QPointer<toolkit::TextField> before = typingField();
        QVERIFY(before && QApplication::focusWidget() == before);

        root.resize(to);
        QTRY_VERIFY(!before && typingField());
        settle();
        toolkit::TextField* rebuilt = typingField();
        QCOMPARE(rebuilt->text(), typed);
        QTRY_COMPARE(QApplication::focusWidget(), rebuilt);
        // The caret stood one step before the end, so for "0.6" it must be at position 2 again.
        QCOMPARE(rebuilt->cursorPosition(), typed.size() - 1);
        type(QStringLiteral("5"));
        // The new key goes in before the last character: "0.6" becomes "0.56". A caret reset to
        // the start or the end would give "50.6" or "0.65".
        QCOMPARE(typingField()->text(), typed.left(typed.size() - 1) + QStringLiteral("5") + typed.right(1));
        saveScreenshot(root, QStringLiteral("catalogue-editor-typing-after-resize-%1-%2").arg(editor.section(u' ', 0, 0)).arg(to.width()));
        // The navigator and the registry outlive the window, so both are emptied to keep this
        // row's routes and controllers out of the next.
        nav.resetForTests();
        toolkit::Registry::instance().resetForTests();
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestDemoCataloguePath)
#include "tst_demo_catalogue_path.moc"
