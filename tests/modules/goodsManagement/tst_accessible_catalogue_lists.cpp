// What a user of the keyboard with a screen reader finds in the catalogue's category and modifier
// lists and in the side menu of its wide index: lists whose items are named by what they show,
// the arrow keys moving the item reported as focused (and, in the lists, selected), Return
// opening what a click opens, the open section reported as the chosen entry, and the list's
// current row outlined so that it stands out.

#include "constant/Messages.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/categoryM/categoryListPage/bindings/CategoryListPageBinding.h"
#include "modules/goodsManagement/categoryM/categoryListPage/views/CategoryListPageView.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/bindings/IngredientListPageBinding.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/views/IngredientListPageView.h"
#include "support/AccessibleItems.h"
#include "support/DisplayLanguage.h"
#include "support/FocusMarks.h"
#include "support/ScreenReaderFixture.h"
#include "support/ScreenWorld.h"
#include "support/Screenshots.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusChain.h"
#include "toolkit/ReorderableList.h"
#include "toolkit/Translations.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;

namespace {

Json readableCategories()
{
    return Json::parse(R"([{"typeId":21,"typeName":"Coffee","color":1,"goodsNum":17,"orderNum":1},
                           {"typeId":22,"typeName":"Tea","color":3,"goodsNum":12,"orderNum":2},
                           {"typeId":23,"typeName":"Bakery","color":4,"orderNum":3}])");
}

Json readableModifierGroups()
{
    return Json::parse(R"([{"id":7,"name":"Size","orderNum":1,"detailName":["Small","Large"]},
                           {"id":8,"name":"Toppings","orderNum":2,"detailName":[]},
                           {"id":9,"name":"Milk","orderNum":3,"detailName":["Oat"]}])");
}

// The section entries of the wide index, top to bottom, by their object names.
const QStringList& readableSectionEntries()
{
    static const QStringList names {"goodsIndexEntry0", "goodsIndexEntry3", "goodsIndexEntry1", "goodsIndexEntry2"};
    return names;
}

}  // namespace

class TestAccessibleCatalogueLists : public QObject, private ScreenReaderFixture {
    Q_OBJECT
    std::unique_ptr<ScreenWorld> world;

    void openIndex(const QString& language, int width, int height)
    {
        QVERIFY(useDisplayLanguage(language));
        CatalogueLayout::resetForTests();
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
        world->useWindowSize(width, height);
        world->open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                     screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"),
                     screen<CategoryListPageBinding, CategoryListPageView>("/category-list-page"),
                     screen<IngredientListPageBinding, IngredientListPageView>("/ingredient-list-page"),
                     blankScreen("/edit-category-page"), blankScreen("/edit-ingredient-page"), blankScreen("/edit-goods-page")},
                    QStringLiteral("/goods-index-page"));
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
    }

    // Puts the focus on the page's first stop, ahead of everything else on it.
    bool focusFirstStop()
    {
        QWidget* first = toolkit::firstTabStop(world->page());
        if (!first)
            return false;
        first->setFocus(Qt::TabFocusReason);
        return first->hasFocus();
    }
    // Presses Tab from the page's first stop until `target` has the focus.
    bool tabTo(QWidget* target)
    {
        return focusFirstStop() && tabUntil(&world->window, [target](QWidget* w) { return w == target; });
    }

    // The title over the wide index's pane, empty while none shows.
    QString paneTitle() const
    {
        auto* title = world->find<QLabel>("paneTitle");
        return title ? title->text() : QString();
    }

    static QAccessibleInterface* nodeOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        server.onEnvelope("GET", "/m/app/goods/type/goodsTypeList", 200, "ok", readableCategories());
        server.onEnvelope("GET", "/m/app/goods/batching/batchingList", 200, "ok", readableModifierGroups());
        server.onEnvelope("POST", "/m/app/goods/goodsList", 200, "ok", Json::array());
    }
    void cleanup()
    {
        QVERIFY(closeScreen(world));
    }

    void listRowsAreItemsTheArrowsMoveAndReturnOpens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("list");
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("categories, %s", language) << QString::fromLatin1(language) << QStringLiteral("categories");
            QTest::addRow("modifiers, %s", language) << QString::fromLatin1(language) << QStringLiteral("modifiers");
        }
    }
    void listRowsAreItemsTheArrowsMoveAndReturnOpens()
    {
        QFETCH(QString, language);
        QFETCH(QString, list);
        const bool categories = list == QLatin1String("categories");
        openIndex(language, 430, 800);
        QTest::mouseClick(world->find(categories ? "goodsIndexTile1" : "goodsIndexTile2"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), categories ? QStringLiteral("/category-list-page") : QStringLiteral("/ingredient-list-page"));
        toolkit::ReorderableList* rows = nullptr;
        QTRY_VERIFY((rows = world->find<toolkit::ReorderableList>(categories ? "categoryList" : "ingredientList")) && rows->rowCount() == 3);

        // Measured once the page has slid in: rows met on the way are still beside the window.
        QTRY_COMPARE(world->page()->pos(), QPoint(0, 0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // ... and its rows have taken the list's width (on a busy machine their layout comes later).
        QTRY_VERIFY([rows] {
            for (int i = 0; i < rows->rowCount(); ++i)
                if (rows->rowWidget(i)->width() != rows->viewport()->width())
                    return false;
            return true;
        }());
        QVERIFY(waitForStillness(world->window));
        // A list named as the page's title, holding one named item per row and nothing else.
        QAccessibleInterface* node = nodeOf(rows);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::List);
        QCOMPARE(node->text(QAccessible::Name), categories ? T("分类") : T("配料列表"));
        QCOMPARE(node->childCount(), 3);
        const QList<QAccessibleInterface*> items = listItemsOf(node);
        QCOMPARE(items.size(), 3);
        const QString sep = toolkit::spokenSeparator();
        const QStringList expected = categories
            ? QStringList {QStringLiteral("Coffee") + sep + QStringLiteral("17 ") + T("商品28"), QStringLiteral("Tea") + sep + QStringLiteral("12 ") + T("商品28"),
                           QStringLiteral("Bakery") + sep + QStringLiteral("0 ") + T("商品28")}
            : QStringList {QStringLiteral("Size") + sep + QStringLiteral("Small,Large"), QStringLiteral("Toppings"),
                           QStringLiteral("Milk") + sep + QStringLiteral("Oat")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(items[i]->text(QAccessible::Name), expected[i]);
            // Every text the row shows is in its name.
            for (auto* label : rows->rowWidget(i)->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty())
                    QVERIFY2(items[i]->text(QAccessible::Name).contains(label->text()), qPrintable(label->text()));
            // The item is where its row is drawn, as far as the list and the window show it.
            const QRect inSight = QRect(rows->viewport()->mapToGlobal(QPoint(0, 0)), rows->viewport()->size())
                                  & QRect(world->window.mapToGlobal(QPoint(0, 0)), world->window.size());
            QCOMPARE(items[i]->rect(), QRect(rows->rowWidget(i)->mapToGlobal(QPoint(0, 0)), rows->rowWidget(i)->size()) & inSight);
            QVERIFY(!items[i]->rect().isEmpty());
            // The row is laid out within the window: nothing of it runs past an edge.
            const QRect window(world->window.mapToGlobal(QPoint(0, 0)), world->window.size());
            QVERIFY2(window.contains(QRect(rows->rowWidget(i)->mapToGlobal(QPoint(0, 0)), rows->rowWidget(i)->size())),
                     qPrintable(QStringLiteral("row %1 from x %2, %3 wide").arg(i).arg(placeInWindow(rows->rowWidget(i)).x()).arg(rows->rowWidget(i)->width())));
        }
        if (language == QLatin1String("ar"))
            QVERIFY(sep.startsWith(QChar(0x060C)));

        // Tab reaches the list itself, not a nameless part of it; the first row is then the
        // focused and selected item, outlined in a ring that stands out from the white row.
        QVERIFY(focusFirstStop());
        QVERIFY(!rows->hasFocus());
        const QImage plain = shownPixels(rows->rowWidget(0));
        QVERIFY(tabUntil(&world->window, [rows](QWidget* w) { return w == rows; }));
        QCOMPARE(QApplication::focusWidget(), rows);
        QVERIFY(!node->text(QAccessible::Name).isEmpty());
        QCOMPARE(rows->currentRow(), 0);
        QCOMPARE(node->focusChild(), items[0]);
        QVERIFY(items[0]->state().focused && items[0]->state().selected);
        const FocusMark mark = focusMark(plain, shownPixels(rows->rowWidget(0)));
        QVERIFY2(mark.pixels >= 2 * rows->rowWidget(0)->width(), qPrintable(QString::number(mark.pixels)));
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));

        // The arrows move the focused and selected item from row to row.
        for (int to : {1, 2, 1}) {
            QTest::keyClick(QApplication::focusWidget(), to > rows->currentRow() ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(rows->currentRow(), to);
            QCOMPARE(node->focusChild(), items[to]);
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(bool(items[i]->state().selected), i == to);
                QCOMPARE(bool(items[i]->state().focused), i == to);
            }
        }

        // Return opens the row as a click does: its editor, given that row's entry.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(world->route(), categories ? QStringLiteral("/edit-category-page") : QStringLiteral("/edit-ingredient-page"));
        const Json opened = Navigator::instance().arguments().value<Json>();
        if (categories)
            QCOMPARE(opened, readableCategories()[1]);
        else
            QCOMPARE(opened.value("id", Json()), Json(8));
    }

    // The item's press action opens the row as well, for a reader that presses rather than
    // sending Return.
    void listItemPressOpensTheRow()
    {
        openIndex(QStringLiteral("en"), 430, 800);
        QTest::mouseClick(world->find("goodsIndexTile1"), Qt::LeftButton);
        toolkit::ReorderableList* rows = nullptr;
        QTRY_VERIFY((rows = world->find<toolkit::ReorderableList>("categoryList")) && rows->rowCount() == 3);
        QAccessibleInterface* item = nodeOf(rows)->child(2);
        QVERIFY(item && item->actionInterface());
        QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-category-page"));
        QCOMPARE(Navigator::instance().arguments().value<Json>(), readableCategories()[2]);
    }

    void sideMenuIsAListWithTheOpenSectionChosen_data() { addLanguageRowsOf({"en", "ar"}); }
    void sideMenuIsAListWithTheOpenSectionChosen()
    {
        QFETCH(QString, language);
        openIndex(language, 1000, 620);
        QWidget* sections = nullptr;
        QTRY_VERIFY((sections = world->find("goodsIndexSections")));
        QAccessibleInterface* node = nodeOf(sections);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::List);
        QCOMPARE(node->text(QAccessible::Name), T("商品管理1"));
        // Four named entries in the order shown and nothing else: the lines between them are not
        // stops of a reader.
        QCOMPARE(node->childCount(), 4);
        const QStringList labels {T("商品26"), T("价格8"), T("分类3"), T("配料4")};
        QList<QWidget*> entries;
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* child = node->child(i);
            QVERIFY(child);
            QCOMPARE(child->role(), QAccessible::ListItem);
            QCOMPARE(child->text(QAccessible::Name), labels[i]);
            entries << world->find(qPrintable(readableSectionEntries()[i]));
            QCOMPARE(child->object(), entries[i]);
        }
        const auto chosenIs = [&entries](int chosen) {
            for (int i = 0; i < entries.size(); ++i) {
                const QAccessible::State s = nodeOf(entries[i])->state();
                if (!s.selectable || s.selected != (i == chosen))
                    return false;
            }
            return true;
        };
        QVERIFY(chosenIs(0));

        // Tab reaches the entries; the arrows go from one to the next without opening it.
        QVERIFY(tabTo(entries[0]));
        QVERIFY(nodeOf(entries[0])->state().focused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), entries[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), entries[2]);
        QVERIFY(nodeOf(entries[2])->state().focused);
        QVERIFY(!nodeOf(entries[0])->state().focused);
        QVERIFY(chosenIs(0));
        QTRY_COMPARE(paneTitle(), T("商品27"));
        // The goods pane asks for the categories before its goods: once the goods were asked for,
        // every category load so far is the pane's own, not the one Return makes.
        QTRY_VERIFY(!server.requestsTo("/m/app/goods/goodsList").empty());

        // Return opens the section as a click does: the categories, freshly loaded in the pane.
        const size_t loads = server.requestsTo("/m/app/goods/type/goodsTypeList").size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(world->find("categoryList"));
        QTRY_COMPARE(paneTitle(), T("分类4"));
        QTRY_COMPARE(server.requestsTo("/m/app/goods/type/goodsTypeList").size(), loads + 1);
        QVERIFY(chosenIs(2));
        QCOMPARE(QApplication::focusWidget(), entries[2]);

        // Up, Home and End; the list's ends hold.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), entries[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(QApplication::focusWidget(), entries[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), entries[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), entries[3]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), entries[3]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(world->find("ingredientList"));
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/batchingList").size(), size_t(1));
        QVERIFY(chosenIs(3));

        // A reader's press on an entry opens it too.
        QAccessibleInterface* prices = node->child(1);
        QVERIFY(prices->actionInterface());
        prices->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(paneTitle(), T("价格6"));
        QVERIFY(chosenIs(1));
    }
};

QTEST_MAIN(TestAccessibleCatalogueLists)
#include "tst_accessible_catalogue_lists.moc"
