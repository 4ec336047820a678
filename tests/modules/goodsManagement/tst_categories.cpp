#include "DemoGoods.h"
#include "constant/Messages.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/categoryM/categoryListPage/bindings/CategoryListPageBinding.h"
#include "modules/goodsManagement/categoryM/categoryListPage/views/CategoryListPageView.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/bindings/EditCategoryPageBinding.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/views/EditCategoryPageView.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/bindings/EditIngredientPageBinding.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/views/EditIngredientPageView.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/bindings/IngredientListPageBinding.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/views/IngredientListPageView.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenWorld.h"
#include "support/TextFit.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ReorderableList.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/ColorSwatchGrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <mutex>

using namespace testsupport;
using toolkit::Navigator;

namespace {

Json abcd()
{
    Json list = Json::array();
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        list.push_back(Json {{"typeId", 11 + i}, {"typeName", names[i]}, {"color", i + 1}, {"goodsNum", i * 3}, {"orderNum", i + 1}});
    return list;
}

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

class TestCategories : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;

    CategoryListPageController* list() { return toolkit::Registry::instance().tryFind<CategoryListPageController>(); }
    toolkit::ReorderableList* rows() { return world->find<toolkit::ReorderableList>("categoryList"); }

    void open(const QString& start, int width = 430, int height = 800)
    {
        world->useWindowSize(width, height);
        world->open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                     screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"),
                     screen<CategoryListPageBinding, CategoryListPageView>("/category-list-page"),
                     screen<EditCategoryPageBinding, EditCategoryPageView>("/edit-category-page"),
                     screen<IngredientListPageBinding, IngredientListPageView>("/ingredient-list-page"),
                     screen<EditIngredientPageBinding, EditIngredientPageView>("/edit-ingredient-page"), blankScreen("/login")},
                    start);
    }
    // The category list from the portrait index's tile, with its first rows on screen.
    void openList(size_t count = 4)
    {
        open(QStringLiteral("/goods-index-page"));
        QTest::mouseClick(world->find("goodsIndexTile1"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/category-list-page"));
        QTRY_COMPARE(list()->categoryList().size(), count);
        QTRY_COMPARE(rows()->rowCount(), int(count));
        // Rows are dragged where they are drawn: the page has slid in and its rows are laid out.
        QVERIFY(waitForStillness(world->window));
    }
    QStringList shownNames()
    {
        QStringList names;
        for (int i = 0; i < rows()->rowCount(); ++i)
            names << rows()->rowWidget(i)->findChild<QLabel*>("categoryName")->text();
        return names;
    }
    void drag(int from, int gap)
    {
        toolkit::ReorderableList* l = rows();
        QWidget* content = l->widget();
        QWidget* source = l->rowWidget(from);
        const QPoint start = source->geometry().center();
        const QPoint target = gap < l->rowCount() ? l->rowWidget(gap)->geometry().topLeft() + QPoint(10, 3)
                                                  : l->rowWidget(l->rowCount() - 1)->geometry().bottomLeft() + QPoint(10, -3);
        sendMouse(content, QEvent::MouseButtonPress, start, Qt::LeftButton);
        sendMouse(content, QEvent::MouseMove, start + QPoint(0, target.y() > start.y() ? 20 : -20), Qt::LeftButton);
        sendMouse(content, QEvent::MouseMove, target, Qt::LeftButton);
        sendMouse(content, QEvent::MouseButtonRelease, target, Qt::NoButton);
    }
    void openEditor(const Json& argument, int width = 430, const QString& from = QStringLiteral("/goods-index-page"))
    {
        open(from, width);
        Navigator::instance().toNamed(QStringLiteral("/edit-category-page"), argument.is_null() ? QVariant() : QVariant::fromValue(argument));
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-category-page"));
        QTRY_VERIFY(world->find("categoryName"));
    }
    toolkit::TextField* nameField() { return world->find<toolkit::TextField>("categoryName"); }
    void save() { QTest::mouseClick(world->find("saveCategory"), Qt::LeftButton); }
    // The page has slid in and nothing on it moves, for a picture of the screen as the user sees it.
    void settle() { QVERIFY(waitForStillness(world->window)); }
    QPushButton* dialogButton(const char* name) { return world->find<QPushButton>(name); }
    // The route's title bar as drawn at the top of the window: a dark band with light ink on it
    // (the way back, the title and "add").
    bool titleBarDrawn()
    {
        QWidget* bar = world->find("titleBar");
        if (!bar || bar->mapTo(&world->window, QPoint()).y() != 0 || bar->width() != world->window.width())
            return false;
        const QImage image = world->window.grab(QRect(QPoint(), bar->size())).toImage();
        int dark = 0, light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                dark += grey < 110;
                light += grey > 220;
            }
        return dark > image.width() * image.height() / 2 && light > 100;
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        CatalogueLayout::resetForTests();
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
        server.onEnvelope("GET", "/m/app/goods/type/goodsTypeList", 200, "ok", abcd());
        // Answered only when a case releases it, so that the moved order can be seen before the reload.
        server.onEnvelope("POST", "/m/app/goods/type/sortGoodsType", 200, "ok", Json());
        server.hold("/m/app/goods/type/sortGoodsType");
    }
    void cleanup()
    {
        world.reset();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void rowsShowSwatchNameAndGoodsCount()
    {
        Json data = abcd();
        data[1].erase("goodsNum");
        server.onEnvelope("GET", "/m/app/goods/type/goodsTypeList", 200, "ok", data);
        openList();
        QCOMPARE(shownNames(), QStringList({"A", "B", "C", "D"}));
        QCOMPARE(rows()->rowWidget(1)->findChild<QLabel*>("categoryGoodsNum")->text(), QStringLiteral("0 ") + T("商品28"));
        QCOMPARE(rows()->rowWidget(3)->findChild<QLabel*>("categoryGoodsNum")->text(), QStringLiteral("9 ") + T("商品28"));
        const auto sent = server.requestsTo("/m/app/goods/type/goodsTypeList");
        QCOMPARE(QString::fromStdString(sent.front().params.at("sysTenantId")), QStringLiteral("5"));
        for (int i = 0; i < 4; ++i) {
            QWidget* row = rows()->rowWidget(i);
            QVERIFY(rows()->viewport()->rect().intersects(QRect(row->mapTo(rows()->viewport(), QPoint()), row->size())));
        }
        QCOMPARE(clippedTexts(&world->window), QStringList());
        settle();
        world->saveScreenshot(QStringLiteral("category_list"));
    }

    void moves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("body");
        const char* dToTop = R"({"firstId":14,"firstOrderNum":4,"secondId":11,"secondOrdersNum":1,"sysTenantId":5})";
        const char* aBelowB = R"({"firstId":11,"firstOrderNum":1,"secondId":12,"secondOrdersNum":2,"sysTenantId":5})";
        const char* aToEnd = R"({"firstId":11,"firstOrderNum":1,"secondId":14,"secondOrdersNum":4,"sysTenantId":5})";
        for (bool keyboard : {false, true}) {
            const char* how = keyboard ? "keys" : "drag";
            QTest::addRow("%s (3,0)", how) << 3 << 0 << (keyboard ? int(Qt::Key_Home) : 0) << QStringList({"D", "A", "B", "C"}) << dToTop;
            QTest::addRow("%s (0,2)", how) << 0 << 2 << (keyboard ? int(Qt::Key_Down) : 0) << QStringList({"B", "A", "C", "D"}) << aBelowB;
            QTest::addRow("%s (0,4)", how) << 0 << 4 << (keyboard ? int(Qt::Key_End) : 0) << QStringList({"B", "C", "D", "A"}) << aToEnd;
        }
    }
    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, key);
        openList();
        const size_t loads = server.requestsTo("/m/app/goods/type/goodsTypeList").size();
        if (key) {
            rows()->setFocus();
            QTest::keyClick(rows(), Qt::Key_Home);
            for (int i = 0; i < from; ++i)
                QTest::keyClick(rows(), Qt::Key_Down);
            QCOMPARE(rows()->currentRow(), from);
            QTest::keyClick(rows(), Qt::Key(key), Qt::AltModifier);
        } else {
            drag(from, to);
        }
        QTEST(shownNames(), "order");
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/sortGoodsType").size(), size_t(1));
        QFETCH(QString, body);
        QCOMPARE(server.requestsTo("/m/app/goods/type/sortGoodsType").front().json(), Json::parse(body.toStdString()));
        QTEST(shownNames(), "order");
        server.release("/m/app/goods/type/sortGoodsType");
        // The service's order is shown again once it answered.
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/goodsTypeList").size(), loads + 1);
        QTRY_COMPARE(shownNames(), QStringList({"A", "B", "C", "D"}));
    }

    // Two moves made before the service answered the first: the screen shows both at once. The
    // service hears of them one after the other, and the second carries the order numbers the
    // service listed after the first was answered (the client numbers nothing itself); the list
    // shows the service's order once the last move is answered.
    void twoQuickMovesSendTheServicesNumbers()
    {
        const std::string sortPath = "/m/app/goods/type/sortGoodsType";
        const std::string listPath = "/m/app/goods/type/goodsTypeList";
        openList();
        const size_t loads = server.requestsTo(listPath).size();
        drag(3, 0);  // D to the top
        QTRY_COMPARE(server.heldCount(sortPath), 1);
        // The rows in their new order are on screen before the hand makes the next move.
        QTRY_VERIFY(rows()->rowWidget(3)->isVisible());
        drag(3, 0);  // then C above D
        QCOMPARE(shownNames(), QStringList({"C", "D", "A", "B"}));
        QVERIFY(waitForStillness(world->window));
        runQueuedEvents();
        QCOMPARE(server.requestsTo(sortPath).size(), size_t(1));  // the second waits for the first answer
        // The service's numbers after the first move, in its own numbering.
        Json after = Json::array();
        const Json before = abcd();
        const int order[] = {3, 0, 1, 2};
        for (int i = 0; i < 4; ++i) {
            Json row = before[size_t(order[i])];
            row["orderNum"] = 10 * (i + 1);
            after.push_back(row);
        }
        server.onEnvelope("GET", listPath, 200, "ok", after);
        server.hold(listPath);  // the load after the first answer waits, and the second move with it
        server.release(sortPath);
        server.hold(sortPath);  // the second move's answer waits in turn
        QTRY_COMPARE(server.heldCount(listPath), 1);
        runQueuedEvents();
        QCOMPARE(server.requestsTo(sortPath).size(), size_t(1));
        QCOMPARE(shownNames(), QStringList({"C", "D", "A", "B"}));  // a load between moves keeps the moved order
        server.release(listPath);
        QTRY_COMPARE(server.requestsTo(sortPath).size(), size_t(2));
        const auto sent = server.requestsTo(sortPath);
        QCOMPARE(sent[0].json(), Json::parse(R"({"firstId":14,"firstOrderNum":4,"secondId":11,"secondOrdersNum":1,"sysTenantId":5})"));
        QCOMPARE(sent[1].json(), Json::parse(R"({"firstId":13,"firstOrderNum":40,"secondId":14,"secondOrdersNum":10,"sysTenantId":5})"));
        QCOMPARE(server.requestsTo(listPath).size(), loads + 1);
        QCOMPARE(shownNames(), QStringList({"C", "D", "A", "B"}));
        server.onEnvelope("GET", listPath, 200, "ok", abcd());
        server.release(sortPath);
        QTRY_COMPARE(server.requestsTo(listPath).size(), loads + 2);
        QTRY_COMPARE(shownNames(), QStringList({"A", "B", "C", "D"}));  // the scripted service's order
    }

    // A load after a move that fails gives up the moves still waiting, which could only be sent
    // with numbers the service did not give, and shows the service's last order with the toast.
    void failedLoadBetweenMovesGivesUpTheRest()
    {
        const std::string sortPath = "/m/app/goods/type/sortGoodsType";
        const std::string listPath = "/m/app/goods/type/goodsTypeList";
        openList();
        drag(3, 0);
        QTRY_COMPARE(server.heldCount(sortPath), 1);
        QTRY_VERIFY(rows()->rowWidget(3)->isVisible());
        drag(3, 0);
        server.onEnvelope("GET", listPath, 500, "busy");
        server.release(sortPath);
        QTRY_VERIFY(world->toast().contains(T("错误码")));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.requestsTo(sortPath).size(), size_t(1));
        QCOMPARE(shownNames(), QStringList({"A", "B", "C", "D"}));
    }

    // A list opened from an index first shown narrow and then widened is a screen of its own:
    // its title bar is drawn, "add" opens the editor and the way back leads to the index.
    void widenedIndexOpensListsWithTheirBar_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("editor");
        QTest::newRow("categories") << "goodsIndexTile1" << "/category-list-page" << "categoryAdd" << "/edit-category-page";
        QTest::newRow("modifiers") << "goodsIndexTile2" << "/ingredient-list-page" << "ingredientAdd" << "/edit-ingredient-page";
    }
    void widenedIndexOpensListsWithTheirBar()
    {
        QFETCH(QString, tile);
        QFETCH(QString, route);
        QFETCH(QString, add);
        QFETCH(QString, editor);
        open(QStringLiteral("/goods-index-page"));
        QVERIFY(world->find(qPrintable(tile)));
        world->useWindowSize(1194, 834);
        QTRY_VERIFY(world->find(qPrintable(tile)));  // the index keeps its tiles
        QTest::mouseClick(world->find(qPrintable(tile)), Qt::LeftButton);
        QTRY_COMPARE(world->route(), route);
        settle();
        QVERIFY(titleBarDrawn());
        world->saveScreenshot(QStringLiteral("widened_") + QString::fromLatin1(QTest::currentDataTag()));
        QTest::mouseClick(world->find(qPrintable(add)), Qt::LeftButton);
        QTRY_COMPARE(world->route(), editor);
        Navigator::instance().back();
        QTRY_COMPARE(world->route(), route);
        settle();
        QTest::mouseClick(world->find("backButton"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
    }

    void dropOnItsOwnPlaceSendsNothing()
    {
        openList();
        drag(1, 2);
        drag(1, 1);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves no order is sent
        QVERIFY(server.requestsTo("/m/app/goods/type/sortGoodsType").empty());
        QCOMPARE(shownNames(), QStringList({"A", "B", "C", "D"}));
    }

    void failedLoadKeepsRowsAndToasts()
    {
        openList();
        server.onEnvelope("GET", "/m/app/goods/type/goodsTypeList", 500, "busy");
        list()->getDBData();
        QTRY_VERIFY(world->toast().contains(T("错误码")));
        QCOMPARE(world->toast(), ZorvRequestResult::failureMessage(Json {{"code", 500}, {"msg", "busy"}}));
        QCOMPARE(shownNames(), QStringList({"A", "B", "C", "D"}));
    }

    void createTrimsTheNameAndSendsColourOne()
    {
        openList();
        server.onEnvelope("POST", "/m/app/goods/type/addGoodsType", 200, "ok", Json());
        server.hold("/m/app/goods/type/addGoodsType");  // the editor stays while the save is on its way
        QTest::mouseClick(world->find("categoryAdd"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-category-page"));
        QTRY_VERIFY(nameField());
        QVERIFY(!world->find("deleteCategory"));
        QTest::keyClicks(nameField(), QStringLiteral("  Fruit "));
        settle();
        world->saveScreenshot(QStringLiteral("edit_category_create"));
        const size_t loads = server.requestsTo("/m/app/goods/type/goodsTypeList").size();
        save();
        QCOMPARE(nameField()->text(), QStringLiteral("Fruit"));
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/addGoodsType").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/goods/type/addGoodsType").front().json(),
                 Json::parse(R"({"color":1,"memo":"","name":"Fruit","sysTenantId":5})"));
        server.release("/m/app/goods/type/addGoodsType");
        QTRY_COMPARE(world->route(), QStringLiteral("/category-list-page"));
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/goodsTypeList").size(), loads + 1);
    }

    void blankNameIsRefused()
    {
        openEditor(Json());
        QTest::keyClicks(nameField(), QStringLiteral("   "));
        save();
        QTRY_COMPARE(world->toast(), T("请输入名称"));
        QCOMPARE(nameField()->text(), QString());
        QVERIFY(server.requestsTo("/m/app/goods/type/addGoodsType").empty());
    }

    // Return on the save action with a blank name: the refusal's toast shows and the name field
    // takes the keyboard, described by the refusal until the next edit; in either layout, for a
    // new category and an existing one.
    void blankNameRefusalTakesTheKeyboard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("existing");
        for (int width : {430, 1280})
            for (bool existing : {false, true})
                QTest::addRow("%d %s", width, existing ? "edit" : "new") << width << existing;
    }
    void blankNameRefusalTakesTheKeyboard()
    {
        QFETCH(int, width);
        QFETCH(bool, existing);
        openEditor(existing ? Json {{"typeId", 42}, {"typeName", "Tea"}, {"color", 5}} : Json(), width);
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        nameField()->setFocus(Qt::TabFocusReason);
        nameField()->selectAll();
        QTest::keyClicks(nameField(), QStringLiteral("  "));
        QWidget* saveAction = world->find("saveCategory");
        QVERIFY(saveAction);
        saveAction->setFocus(Qt::TabFocusReason);
        QTest::keyClick(saveAction, Qt::Key_Return);
        QTRY_COMPARE(world->toast(), T("请输入名称"));
        QCOMPARE(QApplication::focusWidget(), nameField());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(nameField());
        QCOMPARE(node->text(QAccessible::Description), T("请输入名称"));
        QTest::keyClicks(nameField(), QStringLiteral("T"));
        QVERIFY(node->text(QAccessible::Description) != T("请输入名称"));
        QCOMPARE(nameField()->text(), QStringLiteral("T"));
        QVERIFY(server.requestsTo("/m/app/goods/type/addGoodsType").empty());
        QVERIFY(server.requestsTo("/m/app/goods/type/updateGoodsTypeById").empty());
    }

    void editOpensWithItsColourAndSendsTheChosenOne()
    {
        openEditor(Json {{"typeId", 42}, {"typeName", "Tea"}, {"color", 5}, {"orderNum", 2}});
        auto* palette = world->find<ColorSwatchGrid>("categoryPalette");
        QCOMPARE(palette->currentIndex(), 4);
        QVERIFY(palette->tile(4)->isChecked());
        QCOMPARE(nameField()->text(), QStringLiteral("Tea"));
        settle();
        world->saveScreenshot(QStringLiteral("edit_category_edit"));
        server.onEnvelope("POST", "/m/app/goods/type/updateGoodsTypeById", 200, "ok");
        QTest::mouseClick(palette->tile(0), Qt::LeftButton);
        QVERIFY(palette->tile(0)->isChecked());
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/updateGoodsTypeById").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/goods/type/updateGoodsTypeById").front().json(),
                 Json::parse(R"({"id":42,"color":1,"memo":"","name":"Tea","sysTenantId":5})"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
    }

    // The editor has no leave question: the back arrow closes it at once, discarding a renamed or
    // recoloured category, in either layout. Esc, easily pressed by mistake, never throws typed
    // input away: on a changed category it does nothing, on an untouched one it closes as back does.
    void leavingAsksNothing_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("change");  // "", "name" or "colour"
        QTest::addColumn<bool>("byArrow");    // the back arrow, else Esc
        for (int width : {430, 1280}) {
            for (bool byArrow : {false, true}) {
                const QByteArray w = QByteArray::number(width) + (byArrow ? " back arrow" : " Esc");
                QTest::newRow(w + " new untouched") << width << false << QString() << byArrow;
                QTest::newRow(w + " new name") << width << false << QStringLiteral("name") << byArrow;
                QTest::newRow(w + " edit untouched") << width << true << QString() << byArrow;
                QTest::newRow(w + " edit name") << width << true << QStringLiteral("name") << byArrow;
                QTest::newRow(w + " edit colour") << width << true << QStringLiteral("colour") << byArrow;
            }
        }
    }
    void leavingAsksNothing()
    {
        QFETCH(int, width);
        QFETCH(bool, existing);
        QFETCH(QString, change);
        QFETCH(bool, byArrow);
        openEditor(existing ? Json {{"typeId", 42}, {"typeName", "Tea"}, {"color", 5}} : Json(), width, QStringLiteral("/category-list-page"));
        auto* palette = world->find<ColorSwatchGrid>("categoryPalette");
        if (change == QLatin1String("name")) {
            nameField()->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(nameField(), QStringLiteral("s"));
        } else if (change == QLatin1String("colour")) {
            QTest::mouseClick(palette->tile(1), Qt::LeftButton);
            QTRY_VERIFY(palette->tile(1)->isChecked());
        }
        const QString name = nameField()->text();
        settle();
        const auto clickBack = [this] {
            auto* frame = Navigator::instance().currentPage()->findChild<toolkit::PageFrame*>();
            QWidget* back = frame ? frame->leadingButton() : world->find("editCategoryBack");
            QVERIFY(back && back->isVisible());
            QTest::mouseClick(back, Qt::LeftButton);
        };
        if (byArrow)
            clickBack();
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &world->window, Qt::Key_Escape);
        if (byArrow || change.isEmpty()) {
            QTRY_COMPARE(world->route(), QStringLiteral("/category-list-page"));
            QVERIFY(!Navigator::instance().isPopupOpen());
            QVERIFY(server.requestsTo("/m/app/goods/type/addGoodsType").empty());
            QVERIFY(server.requestsTo("/m/app/goods/type/updateGoodsTypeById").empty());
            return;
        }
        QVERIFY(waitUntilQuiet());  // what Esc set off has run: proves the editor stays
        settle();
        QCOMPARE(world->route(), QStringLiteral("/edit-category-page"));
        QVERIFY(!Navigator::instance().isPopupOpen());
        QVERIFY(nameField()->isVisible());
        QCOMPARE(nameField()->text(), name);
        QCOMPARE(palette->tile(1)->isChecked(), change == QLatin1String("colour"));

        clickBack();
        QTRY_COMPARE(world->route(), QStringLiteral("/category-list-page"));
        QVERIFY(!Navigator::instance().isPopupOpen());
    }

    void refusedSaveKeepsTheEditorAndItsInput()
    {
        openEditor(Json {{"typeId", 42}, {"typeName", "Tea"}, {"color", 5}});
        server.onEnvelope("POST", "/m/app/goods/type/updateGoodsTypeById", 500, "exists");
        nameField()->selectAll();
        QTest::keyClicks(nameField(), QStringLiteral(" Herbal tea "));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/updateGoodsTypeById").size(), size_t(1));
        QVERIFY(waitUntilQuiet());  // the refusal has been read: the editor stays, without a word
        QCOMPARE(world->toast(), QString());
        QCOMPARE(world->route(), QStringLiteral("/edit-category-page"));
        QCOMPARE(nameField()->text(), QStringLiteral("Herbal tea"));
        QCOMPARE(world->find<ColorSwatchGrid>("categoryPalette")->currentIndex(), 4);
        QVERIFY(!toolkit::find<EditCategoryPageController>()->isBusy());
        // A second save can be made at once.
        server.onEnvelope("POST", "/m/app/goods/type/updateGoodsTypeById", 200, "ok");
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
        const auto sent = server.requestsTo("/m/app/goods/type/updateGoodsTypeById");
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent.back().json()["name"], Json("Herbal tea"));
    }

    void deleteAsksThenSendsTheIdInTheQuery()
    {
        openEditor(Json {{"typeId", 42}, {"typeName", "Tea"}, {"color", 5}});
        server.onEnvelope("POST", "/m/app/goods/type/deleteGoodsTypeById", 500, "in use");
        QTest::mouseClick(world->find("deleteCategory"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QCOMPARE(dialogButton("dialogConfirm")->text(), T("删除5"));
        // The keyboard starts on Cancel: Return there deletes nothing.
        QTRY_COMPARE(dialogButton("dialogCancel")->window()->focusWidget(), static_cast<QWidget*>(dialogButton("dialogCancel")));
        QTest::keyClick(dialogButton("dialogCancel"), Qt::Key_Return);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo("/m/app/goods/type/deleteGoodsTypeById").empty());
        QTest::mouseClick(world->find("deleteCategory"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(world->find("popupBarrier"), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves a tap outside does not close it
        QVERIFY(Navigator::instance().isPopupOpen());
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/deleteGoodsTypeById").size(), size_t(1));
        const auto sent = server.requestsTo("/m/app/goods/type/deleteGoodsTypeById").front();
        QCOMPARE(QString::fromStdString(sent.query), QStringLiteral("goodsTypeIdList=42"));
        QVERIFY(sent.body.empty());
        QVERIFY(waitUntilQuiet());  // the refusal has been read: the editor stays, without a word
        QCOMPARE(world->toast(), QString());
        QCOMPARE(world->route(), QStringLiteral("/edit-category-page"));
    }

    // In landscape the pane's "add" opens the editor; the pane shows the new category after it.
    // The wide index's side menu marks the entry the keyboard is on, and only that: a tap chooses
    // an entry without framing it; Tab away and back onto it frames it.
    void sideMenuFramesKeyboardFocusOnly()
    {
        server.clearScripts();
        DemoGoods::install(server);
        open(QStringLiteral("/goods-index-page"), 1194, 834);
        QWidget* entry = world->find("goodsIndexEntry1");
        // The frame is a dotted line along the entry's edge: the edge's pixels differ from the
        // fill just inside it.
        const auto framed = [this, entry] {
            const QImage shot = world->window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage drawn = shot.copy(QRect(entry->mapTo(&world->window, QPoint(0, 0)), entry->size()));
            const QRgb fill = drawn.pixel(drawn.width() / 2, 2);
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, 0) != fill || drawn.pixel(x, drawn.height() - 1) != fill)
                    return true;
            return false;
        };
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(rows());
        settle();
        QVERIFY(entry->hasFocus());
        QVERIFY2(!framed(), "a tapped entry is framed");
        QTest::keyClick(entry, Qt::Key_Tab);
        QTRY_VERIFY(!entry->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_VERIFY(entry->hasFocus());
        QTRY_VERIFY2(framed(), "the entry the keyboard is on is not framed");
    }

    void landscapePaneAddsThroughTheEditor()
    {
        server.clearScripts();
        DemoGoods::install(server);
        open(QStringLiteral("/goods-index-page"), 1194, 834);
        QTest::mouseClick(world->find("goodsIndexEntry1"), Qt::LeftButton);
        QTRY_VERIFY(rows());
        QTRY_COMPARE(rows()->rowCount(), 8);
        QVERIFY(!world->find("categoryAdd"));
        settle();
        world->saveScreenshot(QStringLiteral("goods_index_landscape_categories"));
        auto* add = world->find<QPushButton>("paneAdd");
        QCOMPARE(add->text(), T("添加2"));
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-category-page"));
        QTRY_VERIFY(nameField());
        QVERIFY(world->find("editCategoryTopBar"));
        QTest::keyClicks(nameField(), QStringLiteral("Fruit"));
        QTest::mouseClick(world->find<ColorSwatchGrid>("categoryPalette")->tile(2), Qt::LeftButton);
        settle();
        world->saveScreenshot(QStringLiteral("edit_category_landscape"));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/addGoodsType").size(), size_t(1));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
        QTRY_COMPARE(rows()->rowCount(), 9);
        QCOMPARE(shownNames().last(), QStringLiteral("Fruit"));
    }

    // A screen reader hears no hex code on the colour tiles: each is named by what the palette is
    // for and its place in it, in the display language, the chosen one checked; a tile chosen by
    // the keys is the one reported checked and the one sent. Last of the cases: it switches the
    // display language.
    void colourTilesAreNamedByPlaceAndTheChosenOneIsChecked_data() { addLanguageRowsOf({"en", "ar"}); }
    void colourTilesAreNamedByPlaceAndTheChosenOneIsChecked()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        openEditor(Json {{"typeId", 42}, {"typeName", "Tea"}, {"color", 5}, {"orderNum", 2}});
        settle();
        auto* palette = world->find<ColorSwatchGrid>("categoryPalette");
        const QString sep = language == QLatin1String("ar") ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
        const QString caption = T("颜色和形状");
        QVERIFY(!caption.isEmpty() && caption != QStringLiteral("颜色和形状"));

        auto checkedTiles = [palette] {
            QList<int> out;
            for (int i = 0; palette->tile(i); ++i)
                if (QAccessible::queryAccessibleInterface(palette->tile(i))->state().checked)
                    out << i;
            return out;
        };
        int tiles = 0;
        for (int i = 0; palette->tile(i); ++i, ++tiles) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(palette->tile(i));
            QVERIFY(node);
            const QString name = node->text(QAccessible::Name);
            QCOMPARE(name, caption + sep + QStringLiteral("%1 / 8").arg(i + 1));
            QVERIFY2(!name.contains(QLatin1Char('#')), qPrintable(name));
            QVERIFY(node->state().checkable);
            QVERIFY(node->actionInterface());
            QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        }
        QCOMPARE(tiles, 8);
        QCOMPARE(checkedTiles(), QList<int> {4});

        // The second tile chosen by the keyboard: it alone is reported checked, and it is sent.
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        palette->tile(1)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(palette->tile(1)->hasFocus());
        QTest::keyClick(palette->tile(1), Qt::Key_Space);
        QTRY_COMPARE(checkedTiles(), QList<int> {1});
        server.onEnvelope("POST", "/m/app/goods/type/updateGoodsTypeById", 200, "ok");
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/updateGoodsTypeById").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/goods/type/updateGoodsTypeById").front().json()["color"], Json(2));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
    }
};

QTEST_MAIN(TestCategories)
#include "tst_categories.moc"
