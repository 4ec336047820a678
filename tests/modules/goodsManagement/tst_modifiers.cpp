// The modifier group list and editor, driven as a user would against the fake service.
#include "DemoGoods.h"
#include "constant/Messages.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/bindings/EditIngredientPageBinding.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/views/EditIngredientPageView.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/bindings/IngredientListPageBinding.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/views/IngredientListPageView.h"
#include "support/FieldNotice.h"
#include "support/NumberEntry.h"
#include "support/ScreenWorld.h"
#include "support/TextFit.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ReorderableList.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Switch.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QClipboard>
#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;

namespace {

Json groups()
{
    return Json::parse(R"([{"id":7,"name":"Size","orderNum":1,"detailName":["Small","Large"]},
                           {"id":8,"name":"Toppings","orderNum":2,"detailName":[]},
                           {"id":9,"name":"Sauce","orderNum":3},
                           {"id":10,"name":"Milk","orderNum":4,"detailName":["Oat"]}])");
}

// Group 7 as the editor's load answers it: options numbered 5 and 9, no shop choice yet.
Json sizeGroup()
{
    return Json::parse(R"({"id":7,"name":"Size","memo":"","orderNum":1,"detailDtoList":[
        {"batchingId":7,"id":71,"name":"Small","orderNum":5,"price":0,"shape":2,"showType":1,"color":3,"picUrl":""},
        {"batchingId":7,"id":72,"name":"Large","orderNum":9,"price":1.5}]})");
}

}  // namespace

class TestModifiers : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;
    qint64 tapStep = 2000;  // how long after the previous guarded tap the next one comes

    IngredientListPageController* list() { return toolkit::Registry::instance().tryFind<IngredientListPageController>(); }
    EditIngredientPageController* editor() { return toolkit::Registry::instance().tryFind<EditIngredientPageController>(); }
    toolkit::ReorderableList* rows() { return world->find<toolkit::ReorderableList>("ingredientList"); }

    void open(const QString& start, int width = 430, int height = 800)
    {
        world->useWindowSize(width, height);
        world->open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                     screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"),
                     screen<IngredientListPageBinding, IngredientListPageView>("/ingredient-list-page"),
                     screen<EditIngredientPageBinding, EditIngredientPageView>("/edit-ingredient-page"), blankScreen("/login")},
                    start);
    }
    // The modifier group list from the portrait index's tile, with its rows on screen.
    void openList(int count = 4)
    {
        open(QStringLiteral("/goods-index-page"));
        QTest::mouseClick(world->find("goodsIndexTile2"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/ingredient-list-page"));
        QTRY_VERIFY(rows());
        QTRY_COMPARE(rows()->rowCount(), count);
    }
    QStringList shownLines(const char* name)
    {
        QStringList lines;
        for (int i = 0; i < rows()->rowCount(); ++i)
            lines << rows()->rowWidget(i)->findChild<QLabel*>(name)->text();
        return lines;
    }
    void openEditor(const Json& argument, int width = 430, const QString& from = QStringLiteral("/goods-index-page"))
    {
        open(from, width);
        Navigator::instance().toNamed(QStringLiteral("/edit-ingredient-page"), argument.is_null() ? QVariant() : QVariant::fromValue(argument));
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        QTRY_VERIFY(nameField());
    }
    toolkit::TextField* nameField() { return world->find<toolkit::TextField>("ingredientName"); }
    QList<QWidget*> optionRows()
    {
        QList<QWidget*> out;
        for (QWidget* w : world->window.findChildren<QWidget*>(QStringLiteral("optionRow")))
            if (w->isVisibleTo(&world->window))
                out << w;
        std::sort(out.begin(), out.end(), [this](QWidget* a, QWidget* b) { return a->mapTo(&world->window, QPoint()).y() < b->mapTo(&world->window, QPoint()).y(); });
        return out;
    }
    // The row's field, or null while the row is not there (yet).
    toolkit::TextField* optionField(int row, const char* name)
    {
        const QList<QWidget*> rows = optionRows();
        return row < rows.size() ? rows.at(row)->findChild<toolkit::TextField*>(name) : nullptr;
    }
    void typeOption(int row, const QString& name, const QString& price)
    {
        QTest::keyClicks(optionField(row, "optionName"), name);
        QTest::keyClicks(optionField(row, "optionPrice"), price);
    }
    void addOption() { QTest::mouseClick(world->find("optionAdd"), Qt::LeftButton); }
    void save() { QTest::mouseClick(world->find("saveIngredient"), Qt::LeftButton); }
    Json sentBody(const char* path)
    {
        const auto sent = server.requestsTo(path);
        return sent.empty() ? Json() : sent.back().json();
    }
    // The page has slid in and nothing on it moves, for a picture of the screen as the user sees it.
    void settle() { QVERIFY(waitForStillness(world->window)); }

private slots:
    void initTestCase()
    {
        Messages::install();
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        server.clearScripts();
        server.clearRequests();
        CatalogueLayout::resetForTests();
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
        tapStep = 2000;
        DoubleTapGuard::clockMs() = [this] { return world->now += tapStep; };
        server.onEnvelope("GET", "/m/app/goods/batching/batchingList", 200, "ok", groups());
        server.onEnvelope("GET", "/m/app/goods/batching/getBatchById", 200, "ok", sizeGroup());
    }
    void cleanup()
    {
        QVERIFY(waitForRequestsToEnd());
        world.reset();
    }

    void rowsShowNameAndOptionNames()
    {
        openList();
        settle();  // the page has slid in and its rows are laid out
        QCOMPARE(shownLines("ingredientName"), QStringList({"Size", "Toppings", "Sauce", "Milk"}));
        // Joined by a comma without blanks; no names (an empty or missing list) give an empty line.
        QCOMPARE(shownLines("ingredientOptions"), QStringList({"Small,Large", "", "", "Oat"}));
        const auto sent = server.requestsTo("/m/app/goods/batching/batchingList").front();
        QCOMPARE(QString::fromStdString(sent.params.at("sysTenantId")), QStringLiteral("5"));
        QCOMPARE(QString::fromStdString(sent.params.at("shopId")), QStringLiteral("11"));
        for (int i = 0; i < rows()->rowCount(); ++i) {
            QWidget* row = rows()->rowWidget(i);
            QVERIFY(rows()->viewport()->rect().contains(QRect(row->mapTo(rows()->viewport(), QPoint()), row->size())));
        }
        // Every row has the same height, its options line empty or not.
        QCOMPARE(rows()->rowWidget(1)->height(), rows()->rowWidget(0)->height());
        QCOMPARE(clippedTexts(&world->window), QStringList());
        world->saveScreenshot(QStringLiteral("ingredient_list"));
    }

    // The rows are chosen with the keyboard and opened with Enter; they cannot be reordered.
    void keyboardOpensARowAndMovesNothing()
    {
        openList();
        rows()->setFocus();
        QTest::keyClick(rows(), Qt::Key_Home);
        QTest::keyClick(rows(), Qt::Key_Down);
        QTest::keyClick(rows(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(shownLines("ingredientName"), QStringList({"Size", "Toppings", "Sauce", "Milk"}));
        QCOMPARE(rows()->currentRow(), 2);
        QTest::keyClick(rows(), Qt::Key_Return);
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        QCOMPARE(editor()->argument->value("id", Json()), Json(9));
        QTRY_VERIFY(!server.requestsTo("/m/app/goods/batching/getBatchById").empty());
        QCOMPARE(QString::fromStdString(server.requestsTo("/m/app/goods/batching/getBatchById").front().params.at("batchId")), QStringLiteral("9"));
    }

    void withoutShopTheRequestStillGoesOut()
    {
        toolkit::find<HomeController>()->setSaleShop(Json::object());
        openList();
        const auto sent = server.requestsTo("/m/app/goods/batching/batchingList").front();
        QCOMPARE(QString::fromStdString(sent.params.at("shopId")), QString());
    }

    void badListAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("code");
        QTest::newRow("refused") << R"({"code":500,"msg":"busy"})" << 500;
        QTest::newRow("data not a list") << R"({"code":200,"msg":"ok","data":{"id":1}})" << -1;
        QTest::newRow("no data") << R"({"code":200,"msg":"ok"})" << -1;
        QTest::newRow("code as text") << R"({"code":"200","data":[]})" << -1;
        QTest::newRow("not an object") << R"([1,2])" << -1;
        QTest::newRow("not JSON") << "<html>busy</html>" << -1;
    }
    // A failed load keeps the rows shown and tells the user.
    void badListAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, code);
        openList();
        const std::string body = answer.toStdString();
        server.on("GET", "/m/app/goods/batching/batchingList", [body](const FakeBackOffice::Request&) {
            FakeBackOffice::Response r;
            r.body = body;
            r.contentType = "application/json";
            return r;
        });
        list()->getDBData();
        QTRY_VERIFY(world->toast().contains(T("错误码")));
        QVERIFY2(world->toast().endsWith(QStringLiteral(":%1").arg(code)), qPrintable(world->toast()));
        QCOMPARE(shownLines("ingredientName"), QStringList({"Size", "Toppings", "Sauce", "Milk"}));
    }

    // The editor has no leave question. Esc never throws typed input away: on a form with entries
    // it does nothing, in either layout; on an untouched form it closes the editor as back does.
    // The back arrow closes at once, entries or not, and the entries go with it.
    void escapeKeepsTypedEntries_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("typedInto");  // "", "newOption", "name" or "price"
        for (int width : {430, 1280}) {
            const QByteArray w = QByteArray::number(width);
            QTest::newRow(w + " new untouched") << width << false << QString();
            QTest::newRow(w + " new name") << width << false << QStringLiteral("name");
            QTest::newRow(w + " group untouched") << width << true << QString();
            QTest::newRow(w + " group added option") << width << true << QStringLiteral("newOption");
            QTest::newRow(w + " group price") << width << true << QStringLiteral("price");
        }
    }
    void escapeKeepsTypedEntries()
    {
        QFETCH(int, width);
        QFETCH(bool, existing);
        QFETCH(QString, typedInto);
        openEditor(existing ? Json {{"id", 7}, {"name", "Size"}} : Json(), width, QStringLiteral("/ingredient-list-page"));
        QTRY_COMPARE(optionRows().size(), existing ? 2 : 1);
        if (existing)
            QTRY_COMPARE(optionField(1, "optionName")->text(), QStringLiteral("Large"));
        toolkit::TextField* typed = nullptr;
        if (typedInto == QLatin1String("newOption")) {
            addOption();
            QTRY_COMPARE(optionRows().size(), 3);
            typed = optionField(2, "optionName");
        } else if (typedInto == QLatin1String("name")) {
            typed = nameField();
        } else if (typedInto == QLatin1String("price")) {
            typed = optionField(0, "optionPrice");
        }
        if (typed) {
            typed->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(typed, QStringLiteral("5"));
        }
        const QString text = typed ? typed->text() : QString();
        settle();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &world->window, Qt::Key_Escape);
        if (!typed) {
            QTRY_COMPARE(world->route(), QStringLiteral("/ingredient-list-page"));
            return;
        }
        QVERIFY(waitUntilQuiet());  // what Esc set off has run: proves the editor stays
        settle();
        QCOMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        QVERIFY(!Navigator::instance().isPopupOpen());
        QVERIFY(typed->isVisible());
        QCOMPARE(typed->text(), text);
        QCOMPARE(QApplication::focusWidget(), typed);
        QCOMPARE(optionRows().size(), typedInto == QLatin1String("newOption") ? 3 : existing ? 2 : 1);
        // The back arrow closes the editor without a question.
        auto* frame = Navigator::instance().currentPage()->findChild<toolkit::PageFrame*>();
        QTest::mouseClick(frame ? frame->leadingButton() : world->find("editIngredientBack"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/ingredient-list-page"));
        QVERIFY(!Navigator::instance().isPopupOpen());
        QVERIFY(server.requestsTo("/m/app/goods/batching/addBatch").empty());
        QVERIFY(server.requestsTo("/m/app/goods/batching/updateBatchById").empty());
    }

    // A second tap on "add" while the editor it opened is still there opens no second editor.
    void addOpensOneEditor()
    {
        openList();
        QTest::mouseClick(world->find("ingredientAdd"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        // The list's add reached again while the editor is there (as during the page transition).
        IngredientListPageController* covered = list();
        QVERIFY(covered);
        covered->addBatch();
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves the covered list opens nothing more
        QCOMPARE(Navigator::instance().stack(), QStringList({"/goods-index-page", "/ingredient-list-page", "/edit-ingredient-page"}));
        // Creating a group starts with one empty option, the add icon under it and no delete button.
        QTRY_COMPARE(optionRows().size(), 1);
        QVERIFY(world->find("optionAdd"));
        QVERIFY(!world->find("deleteIngredient"));
        QVERIFY(world->find<toolkit::Switch>("ingredientAvailable")->isChecked());
        const size_t loads = server.requestsTo("/m/app/goods/batching/batchingList").size();
        QTest::keyClick(world->window.focusWidget() ? world->window.focusWidget() : &world->window, Qt::Key_Escape);
        QTRY_COMPARE(world->route(), QStringLiteral("/ingredient-list-page"));
        // Closed without saving, the list loads again all the same.
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/batchingList").size(), loads + 1);
    }

    void createSendsNewIdsAndNumbers()
    {
        openList();
        server.onEnvelope("POST", "/m/app/goods/batching/addBatch", 200, "ok", Json());
        server.hold("/m/app/goods/batching/addBatch");  // the editor stays while the save is on its way
        QTest::mouseClick(world->find("ingredientAdd"), Qt::LeftButton);
        QTRY_VERIFY(nameField());
        QTest::keyClicks(nameField(), QStringLiteral("  Size "));
        typeOption(0, QStringLiteral("Small"), QStringLiteral("0"));
        addOption();
        QTRY_COMPARE(optionRows().size(), 2);
        // The added option is ready to be typed.
        QCOMPARE(QApplication::focusWidget(), optionField(1, "optionName"));
        typeOption(1, QStringLiteral(" Large"), QStringLiteral("12.5"));
        addOption();
        QTRY_COMPARE(optionRows().size(), 3);
        typeOption(2, QStringLiteral("Huge"), QStringLiteral("3"));
        QCOMPARE(world->window.findChildren<QWidget*>(QStringLiteral("optionAdd")).size(), 1);
        QVERIFY(optionRows().at(2)->isAncestorOf(world->find("optionAdd")));
        QCOMPARE(clippedTexts(&world->window), QStringList());
        settle();
        world->saveScreenshot(QStringLiteral("edit_ingredient_create"));
        const size_t loads = server.requestsTo("/m/app/goods/batching/batchingList").size();
        save();
        QCOMPARE(nameField()->text(), QStringLiteral("Size"));
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/addBatch").size(), size_t(1));
        QCOMPARE(sentBody("/m/app/goods/batching/addBatch"), Json::parse(R"({"appShopSelect":{"flag":true,"shopId":11},"memo":"","detailDtoList":[
            {"batchingId":0,"id":0,"name":"Small","orderNum":0,"price":0.0,"shape":1,"showType":1,"color":1,"picUrl":""},
            {"batchingId":0,"id":0,"name":"Large","orderNum":1,"price":12.5,"shape":1,"showType":1,"color":1,"picUrl":""},
            {"batchingId":0,"id":0,"name":"Huge","orderNum":2,"price":3.0,"shape":1,"showType":1,"color":1,"picUrl":""}],
            "id":0,"name":"Size","sysTenantId":5})"));
        // The price goes out as a number, not as its text.
        QVERIFY(sentBody("/m/app/goods/batching/addBatch")["detailDtoList"][1]["price"].is_number_float());
        server.release("/m/app/goods/batching/addBatch");
        QTRY_COMPARE(world->route(), QStringLiteral("/ingredient-list-page"));
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/batchingList").size(), loads + 1);
    }

    void editSendsTheGroupIdAndNoIdOnAddedOptions()
    {
        openEditor(Json {{"id", 7}, {"name", "Size"}, {"batching_detail_name", "Small,Large"}, {"orderNum", 1}});
        QTRY_COMPARE(optionRows().size(), 2);
        // Opened with its options, the form puts the keyboard focus in no field.
        QVERIFY(!qobject_cast<toolkit::TextField*>(QApplication::focusWidget()));
        const auto load = server.requestsTo("/m/app/goods/batching/getBatchById").front();
        QCOMPARE(QString::fromStdString(load.params.at("batchId")), QStringLiteral("7"));
        QCOMPARE(QString::fromStdString(load.params.at("shopId")), QStringLiteral("11"));
        QCOMPARE(nameField()->text(), QStringLiteral("Size"));
        QCOMPARE(optionField(1, "optionPrice")->text(), QStringLiteral("1.5"));
        // Loaded without a shop choice: not for sale here until switched on.
        auto* available = world->find<toolkit::Switch>("ingredientAvailable");
        QVERIFY(!available->isChecked());
        QVERIFY(world->find("deleteIngredient"));
        addOption();
        QTRY_COMPARE(optionRows().size(), 3);
        QCOMPARE(QApplication::focusWidget(), optionField(2, "optionName"));  // an added option is ready to be typed
        QCOMPARE(editor()->optionList.back()["orderNum"], Json(10));
        typeOption(2, QStringLiteral("Kids"), QStringLiteral("0.5"));
        QTest::mouseClick(available, Qt::LeftButton);
        QVERIFY(available->isChecked());
        QCOMPARE(clippedTexts(&world->window), QStringList());
        settle();
        world->saveScreenshot(QStringLiteral("edit_ingredient_edit"));
        server.onEnvelope("POST", "/m/app/goods/batching/updateBatchById", 200, "ok");
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/updateBatchById").size(), size_t(1));
        QCOMPARE(sentBody("/m/app/goods/batching/updateBatchById"), Json::parse(R"({"appShopSelect":{"flag":true,"shopId":11},"memo":"","detailDtoList":[
            {"batchingId":7,"id":71,"name":"Small","orderNum":5,"price":0.0,"shape":2,"showType":1,"color":3,"picUrl":""},
            {"batchingId":7,"id":72,"name":"Large","orderNum":9,"price":1.5,"shape":1,"showType":1,"color":1,"picUrl":""},
            {"batchingId":7,"name":"Kids","orderNum":10,"price":0.5,"shape":1,"showType":1,"color":1,"picUrl":""}],
            "id":7,"name":"Size","sysTenantId":5})"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
    }

    void numbering_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("expected");
        QTest::newRow("new group: after the blank 0") << QString() << 1;
        QTest::newRow("5 and 9") << R"([{"id":1,"name":"a","orderNum":5,"price":1},{"id":2,"name":"b","orderNum":9,"price":1}])" << 10;
        QTest::newRow("only non-positive") << R"([{"id":1,"name":"a","orderNum":-3,"price":1}])" << 1;
        QTest::newRow("missing number") << R"([{"id":1,"name":"a","price":1},{"id":2,"name":"b","orderNum":4,"price":1}])" << 5;
    }
    void numbering()
    {
        QFETCH(QString, loaded);
        if (!loaded.isEmpty())
            server.onEnvelope("GET", "/m/app/goods/batching/getBatchById", 200, "ok",
                              Json {{"id", 7}, {"name", "G"}, {"detailDtoList", Json::parse(loaded.toStdString())}});
        openEditor(loaded.isEmpty() ? Json() : Json {{"id", 7}});
        QTRY_COMPARE(optionRows().size(), loaded.isEmpty() ? 1 : int(Json::parse(loaded.toStdString()).size()));
        const int before = optionRows().size();
        addOption();
        QTRY_COMPARE(optionRows().size(), before + 1);
        QTEST(int(editor()->optionList.back()["orderNum"].get<long long>()), "expected");
    }

    void deletingOptions()
    {
        openEditor(Json());
        QTest::mouseClick(world->find("optionDelete"), Qt::LeftButton);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves the only option stays
        QCOMPARE(optionRows().size(), 1);  // the only option stays
        typeOption(0, QStringLiteral("A"), QStringLiteral("1"));
        addOption();
        QTRY_COMPARE(optionRows().size(), 2);
        typeOption(1, QStringLiteral("B"), QStringLiteral("2"));
        QTest::mouseClick(optionRows().at(0)->findChild<QWidget*>("optionDelete"), Qt::LeftButton);
        QTRY_COMPARE(optionRows().size(), 1);
        QCOMPARE(optionField(0, "optionName")->text(), QStringLiteral("B"));
        QCOMPARE(optionField(0, "optionPrice")->text(), QStringLiteral("2"));
        QVERIFY(optionRows().at(0)->isAncestorOf(world->find("optionAdd")));
    }

    void priceField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("third decimal") << "12.345" << "12.34";
        QTest::newRow("seventh digit") << "1234567" << "123456";
        QTest::newRow("six digits and decimals") << "123456.78" << "123456.78";
        // A second point stays as typed, the field marked: never 1.23.
        QTest::newRow("second point stays") << "1.2.3" << "1.2.3";
        // Letters and blanks go without a word, as the filter drops them.
        QTest::newRow("letter is dropped") << "1a2" << "12";
        QTest::newRow("blank is dropped, the digits after it go in") << "1 2" << "12";
        QTest::newRow("lone point stays for the digits after it") << "." << ".";
        QTest::newRow("a half typed from its point") << ".5" << ".5";
        QTest::newRow("a second leading zero is refused") << "007" << "07";
    }
    void priceField()
    {
        QFETCH(QString, typed);
        openEditor(Json());
        QTest::keyClicks(optionField(0, "optionPrice"), typed);
        QFETCH(QString, shown);
        QCOMPARE(optionField(0, "optionPrice")->text(), shown);
        // The option holds what the field shows.
        QCOMPARE(QString::fromStdString(editor()->optionList.front()["price"].get<std::string>()), shown);
    }

    // An option price is the number meant in English, German and Arabic, read as the language
    // writes it ("0,75" is 0.75 in German, never 75; a thousands separator typed stays as typed,
    // pasted is refused). A field so marked holds the save: nothing goes out and the keyboard goes
    // to the field.
    // `sent` is the second option's price in the body, -1 when nothing is sent.
    void optionPriceReadAsMeant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("sent");
        QTest::addColumn<QString>("message");
        const QString grouping = QStringLiteral("小数点请用“.”：2.5");
        struct Language {
            const char* name;
            const char* decimal;
            const char* grouping;
        };
        for (const Language& l : {Language {"en", ".", ","}, Language {"de", ",", "."}, Language {"ar", "٫", ","}}) {
            const auto row = [&l](const char* name) -> QTestData& { return QTest::addRow("%s %s", l.name, name) << QString::fromLatin1(l.name); };
            const auto number = [&l](const char* text) {
                return QString::fromUtf8(text).replace(QLatin1Char('D'), QString::fromUtf8(l.decimal)).replace(QLatin1Char('G'), QString::fromUtf8(l.grouping));
            };
            row("typed 0D75") << "typed" << number("0D75") << "0.75" << 0.75 << "";
            row("typed 1D20") << "typed" << number("1D20") << "1.20" << 1.2 << "";
            row("typed Arabic") << "typed" << number("٠D٧٥") << "0.75" << 0.75 << "";
            row("typed 1G000") << "typed" << number("1G000") << number("1G000") << -1.0 << grouping;
            // Pasted over the whole loaded "1.5": read as what it is, not as a stretch between a
            // kept "1." and "5" (in German that would be "only one decimal point").
            row("pasted 1G000D5") << "pasted" << number("1G000D5") << "1.5" << -1.0 << grouping;
            row("pasted -3") << "pasted" << "-3" << "1.5" << -1.0 << "不能输入负数";
            row("pasted 1e3") << "pasted" << "1e3" << "1.5" << -1.0 << "只能输入数字和一个小数点";
            row("pasted 7 digits") << "pasted" << "1234567" << "1.5" << -1.0 << "数字位数过多";
        }
    }
    void optionPriceReadAsMeant()
    {
        QFETCH(QString, language);
        QFETCH(QString, mode);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(double, sent);
        QFETCH(QString, message);
        toolkit::Translations::instance().setLocale(QLocale(language));
        openEditor(Json {{"id", 7}, {"name", "Size"}, {"batching_detail_name", "Small,Large"}, {"orderNum", 1}});
        QTRY_COMPARE(optionRows().size(), 2);
        toolkit::TextField* price = optionField(1, "optionPrice");
        QCOMPARE(price->text(), testsupport::inDisplayMark(QStringLiteral("1.5")));
        price->setFocus();
        replaceNumber(price, input, mode == QLatin1String("pasted"));
        const bool keptMark = mode == QLatin1String("typed") && !message.isEmpty();
        QCOMPARE(price->text(), keptMark ? shown : testsupport::inDisplayMark(shown));
        QCOMPARE(price->notice(), message.isEmpty() ? QString() : tr_(message));
        server.onEnvelope("POST", "/m/app/goods/batching/updateBatchById", 200, "ok");
        optionField(0, "optionPrice")->setFocus();
        save();
        if (sent < 0) {
            QTRY_COMPARE(QApplication::focusWidget(), price);
            QCOMPARE(world->toast(), tr_(QStringLiteral("标红的输入框里的内容不是数字或已被截短，请先更正")));
            QVERIFY(server.requestsTo("/m/app/goods/batching/updateBatchById").empty());
        } else {
            QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/updateBatchById").size(), size_t(1));
            QCOMPARE(sentBody("/m/app/goods/batching/updateBatchById")["detailDtoList"][1]["price"].get<double>(), sent);
        }
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }

    // An option price that keeps a typed thousands separator stays marked when its row is built
    // anew (another window size, another option added), and a digit typed next goes in beside
    // the mark: Save still holds, and sends the price only once the user has corrected it.
    void rebuiltOptionKeepsItsRefusal_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");  // 0: an option added instead of a resize
        QTest::newRow("phone to wide") << 430 << 1200;
        QTest::newRow("wide to phone") << 1200 << 430;
        QTest::newRow("an option added") << 430 << 0;
    }
    void rebuiltOptionKeepsItsRefusal()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        openEditor(Json {{"id", 7}, {"name", "Size"}, {"batching_detail_name", "Small,Large"}, {"orderNum", 1}}, from);
        QTRY_COMPARE(optionRows().size(), 2);
        toolkit::TextField* price = optionField(1, "optionPrice");
        price->setFocus();
        replaceNumber(price, QStringLiteral("2,5"), false);  // the thousands separator: kept, the field marked
        QCOMPARE(price->text(), QStringLiteral("2,5"));
        QVERIFY(price->typingRefused());
        const QString why = price->notice();
        QVERIFY(!why.isEmpty());

        if (to > 0) {
            world->useWindowSize(to, 800);
            Navigator::instance().rebuildAll();
        } else {
            addOption();
        }
        QTRY_VERIFY(optionField(1, "optionPrice") && optionField(1, "optionPrice") != price);
        settle();
        toolkit::TextField* rebuilt = optionField(1, "optionPrice");
        QCOMPARE(rebuilt->text(), QStringLiteral("2,5"));
        QVERIFY(rebuilt->typingRefused());
        QCOMPARE(rebuilt->notice(), why);
        QVERIFY(!optionField(0, "optionPrice")->typingRefused());

        server.onEnvelope("POST", "/m/app/goods/batching/updateBatchById", 200, "ok");
        if (to == 0)
            typeOption(2, QStringLiteral("Extra"), QStringLiteral("1"));
        optionField(0, "optionPrice")->setFocus();
        save();
        QTRY_COMPARE(QApplication::focusWidget(), rebuilt);
        QCOMPARE(world->toast(), tr_(QStringLiteral("标红的输入框里的内容不是数字或已被截短，请先更正")));
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo("/m/app/goods/batching/updateBatchById").empty());

        QTest::keyClick(rebuilt, Qt::Key_End);
        QTest::keyClicks(rebuilt, QStringLiteral("5"));
        QCOMPARE(rebuilt->text(), QStringLiteral("2,55"));
        QVERIFY(rebuilt->typingRefused());
        replaceNumber(rebuilt, QStringLiteral("25"), false);
        QVERIFY(!rebuilt->typingRefused());
        QTRY_VERIFY_WITH_TIMEOUT(!world->overlay->isShowingToast(), testsupport::waitMs(15000));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/updateBatchById").size(), size_t(1));
        QCOMPARE(sentBody("/m/app/goods/batching/updateBatchById")["detailDtoList"][1]["price"].get<double>(), 25.0);
    }

    // Why a key was refused takes a line of its own under the option price: it covers no other
    // control (no pixel of its fill lands on one), the row below moves down for it, and all moves
    // back when the next key the field takes answers it. Portrait and wide.
    void priceNoticeTakesItsOwnLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("portrait") << 430;
        QTest::newRow("wide") << 1280;
    }
    void priceNoticeTakesItsOwnLine()
    {
        QFETCH(int, width);
        openEditor(Json {{"id", 7}, {"name", "Size"}, {"batching_detail_name", "Small,Large"}, {"orderNum", 1}}, width);
        QTRY_COMPARE(optionRows().size(), 2);
        QTRY_COMPARE(optionField(0, "optionPrice")->text(), QStringLiteral("0"));
        settle();
        const auto topOf = [this](QWidget* w) { return w->mapTo(&world->window, QPoint()).y(); };
        const int nextRowTop = topOf(optionRows().at(1));
        toolkit::TextField* price = optionField(0, "optionPrice");
        price->setFocus();
        QTest::keyClick(price, Qt::Key_End);
        QTest::keyClicks(price, QStringLiteral("-"));  // refused with its reason (a letter goes without one)
        QCOMPARE(price->text(), QStringLiteral("0"));
        QLabel* notice = price->noticeLabel();
        QVERIFY(notice);
        QCOMPARE(notice->text(), price->notice());
        QVERIFY(!notice->text().isEmpty());
        QTRY_VERIFY(topOf(optionRows().at(1)) > nextRowTop);
        settle();
        const QRect noticeRect(notice->mapTo(&world->window, QPoint()), notice->size());
        const QRect priceRect(price->mapTo(&world->window, QPoint()), price->size());
        QVERIFY(noticeRect.top() > priceRect.bottom());
        QVERIFY(QRect(QPoint(), world->window.size()).contains(noticeRect));
        // Nothing a user works with lies under the notice, on screen or by its geometry.
        const QImage shot = world->window.grab().toImage();
        const QColor fill(0xFF, 0xF4, 0xF3);
        QVERIFY(shot.pixelColor(noticeRect.left() + 2, noticeRect.center().y()) == fill);
        QWidget* page = Navigator::instance().currentPage();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&world->window) || w->focusPolicy() == Qt::NoFocus || w == notice)
                continue;
            const QRect r(w->mapTo(&world->window, QPoint()), w->size());
            if (r.contains(noticeRect))
                continue;  // the scrolled area the notice lies in
            QVERIFY2(!r.intersects(noticeRect), qPrintable(w->objectName() + QLatin1Char(' ') + w->accessibleName()));
            int covered = 0;
            for (int y = r.top(); y <= r.bottom(); y += 2)
                for (int x = r.left(); x <= r.right(); x += 2)
                    covered += shot.rect().contains(x, y) && shot.pixelColor(x, y) == fill;
            QVERIFY2(covered == 0, qPrintable(w->objectName()));
        }
        world->saveScreenshot(QStringLiteral("modifier_price_notice_%1").arg(width));

        QTest::keyClick(price, Qt::Key_Backspace);
        QTest::keyClicks(price, QStringLiteral("2"));
        QCOMPARE(price->text(), QStringLiteral("2"));
        QCOMPARE(price->notice(), QString());
        QVERIFY(!price->noticeLabel());
        QTRY_COMPARE(topOf(optionRows().at(1)), nextRowTop);
        QCOMPARE(QString::fromStdString(editor()->optionList.front()["price"].get<std::string>()), QStringLiteral("2"));
    }

    // The reason of a refused key sits under its own field, from the side the language reads
    // from (in Arabic its right edge under the price field's right edge, never under the name
    // beside it), and wraps in full rather than being cut: the whole of its fill is drawn inside
    // the window and every clipping ancestor, and its text's last line lies inside that fill.
    // It is no wider than the price field (never under the delete button beside it).
    // English, German and Arabic, portrait and wide.
    void priceNoticeSitsUnderItsField_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"en", "de", "ar"}) {
            QTest::addRow("%s portrait", language) << language << 430;
            QTest::addRow("%s wide", language) << language << 1280;
        }
    }
    void priceNoticeSitsUnderItsField()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        toolkit::Translations::instance().setLocale(QLocale(language));
        const bool rtl = language == QLatin1String("ar");
        qApp->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        openEditor(Json {{"id", 7}, {"name", "Size"}, {"batching_detail_name", "Small,Large"}, {"orderNum", 1}}, width);
        QTRY_COMPARE(optionRows().size(), 2);
        QTRY_COMPARE(optionField(0, "optionPrice")->text(), QStringLiteral("0"));
        settle();
        toolkit::TextField* price = optionField(0, "optionPrice");
        toolkit::TextField* name = optionField(0, "optionName");
        price->setFocus();
        price->selectAll();
        QTest::keyClick(price, Qt::Key_Backspace);
        typeKeys(price, rtl ? QString::fromUtf8("1٫234") : language == QLatin1String("de") ? QStringLiteral("1,234") : QStringLiteral("1.234"));
        QCOMPARE(price->text(), testsupport::inDisplayMark(QStringLiteral("1.23")));
        QCOMPARE(price->notice(), tr_(QStringLiteral("最多两位小数")));
        QLabel* notice = price->noticeLabel();
        QVERIFY(notice);
        settle();
        world->saveScreenshot(QStringLiteral("modifier_price_notice_%1_%2").arg(language).arg(width));
        const QImage shot = world->window.grab().toImage();
        const QColor fill(0xFF, 0xF4, 0xF3);
        const QRect priceRect(price->mapTo(&world->window, QPoint()), price->size());
        const QRect nameRect(name->mapTo(&world->window, QPoint()), name->size());
        // The notice's fill as drawn: the run of its colour on a line just under its top border.
        const QRect noticeRect(notice->mapTo(&world->window, QPoint()), notice->size());
        const int y = noticeRect.top() + 3;
        int left = -1;
        int right = -1;
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == fill) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        QVERIFY2(left >= 0, "the notice is drawn");
        QVERIFY(noticeRect.top() > priceRect.bottom());
        // Its start lines up with the price field's start, within its border and rounding.
        if (rtl)
            QVERIFY2(std::abs(right - priceRect.right()) <= 4, qPrintable(QStringLiteral("%1 %2").arg(right).arg(priceRect.right())));
        else
            QVERIFY2(std::abs(left - priceRect.left()) <= 4, qPrintable(QStringLiteral("%1 %2").arg(left).arg(priceRect.left())));
        // Nothing of it lies under the name field beside the price.
        QVERIFY2(right < nameRect.left() || left > nameRect.right(),
                 qPrintable(QStringLiteral("notice %1-%2, name %3-%4").arg(left).arg(right).arg(nameRect.left()).arg(nameRect.right())));
        // Drawn whole: inside every clipping ancestor, as tall as its wrapped text needs.
        for (QWidget* w = notice->parentWidget(); w; w = w->parentWidget()) {
            const QRect r(w->mapTo(&world->window, QPoint()), w->size());
            QVERIFY2(r.contains(noticeRect), qPrintable(w->objectName()));
        }
        QVERIFY(notice->height() >= notice->heightForWidth(notice->width()));
        // No letter is cut at its edge: the text's ink keeps clear of the fill's padding on both
        // sides (a word wider than the notice would run through it to the border).
        int inkLeft = shot.width();
        int inkRight = -1;
        for (int yy = noticeRect.top() + 2; yy < noticeRect.bottom() - 1; ++yy) {
            for (int x = noticeRect.left(); x <= noticeRect.right(); ++x) {
                const QColor c = shot.pixelColor(x, yy);
                if (c.red() > 120 && c.green() < 100 && c.blue() < 100) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
            }
        }
        QVERIFY2(inkRight >= 0, "the reason is written");
        QVERIFY2(inkLeft >= left + 3 && inkRight <= right - 3,
                 qPrintable(QStringLiteral("ink %1-%2, fill %3-%4").arg(inkLeft).arg(inkRight).arg(left).arg(right)));
        // The fill lies inside the price field's extent.
        const QString fault = fieldNoticeFault(price, &world->window, true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QWidget* remove = optionRows().at(0)->findChild<QWidget*>(QStringLiteral("optionDelete"));
        QVERIFY(remove);
        const QRect removeRect(remove->mapTo(&world->window, QPoint()), remove->size());
        QVERIFY2(right < removeRect.left() || left > removeRect.right(),
                 qPrintable(QStringLiteral("notice %1-%2, delete %3-%4").arg(left).arg(right).arg(removeRect.left()).arg(removeRect.right())));
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void checksStopTheSave_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("options");  // name|price per option
        QTest::addColumn<QString>("toast");
        // The field the refusal names: the group name (row -1), else the option's name or price.
        QTest::addColumn<int>("refusedRow");
        QTest::addColumn<QString>("refusedField");
        QTest::newRow("blank group name") << "   " << QStringList({"A|1"}) << "请输入名称1" << -1 << "ingredientName";
        QTest::newRow("equal names") << "G" << QStringList({"A|1", "A|2"}) << "配料名称不能相同" << 1 << "optionName";
        QTest::newRow("equal after trimming the first") << "G" << QStringList({" A|1", "A|2"}) << "配料名称不能相同" << 1 << "optionName";
        QTest::newRow("empty price") << "G" << QStringList({"A|1", "B|"}) << "请填写完整的配料信息" << 1 << "optionPrice";
        QTest::newRow("blank option name") << "G" << QStringList({"A|1", "  |2"}) << "请填写完整的配料信息" << 1 << "optionName";
    }
    void checksStopTheSave()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, options);
        openEditor(Json());
        QTest::keyClicks(nameField(), group);
        for (int i = 0; i < options.size(); ++i) {
            if (i > 0) {
                addOption();
                QTRY_COMPARE(optionRows().size(), i + 1);
            }
            const QStringList parts = options[i].split(QLatin1Char('|'));
            typeOption(i, parts[0], parts[1]);
        }
        // Saved by the keyboard: Return on the save action.
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QWidget* saveAction = world->find("saveIngredient");
        saveAction->setFocus(Qt::TabFocusReason);
        QTest::keyClick(saveAction, Qt::Key_Return);
        QFETCH(QString, toast);
        QTRY_COMPARE(world->toast(), T(toast.toUtf8().constData()));
        QVERIFY(server.requestsTo("/m/app/goods/batching/addBatch").empty());
        QVERIFY(!editor()->isBusy());
        QCOMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));

        // The refused field has the keyboard and is described by the refusal until it is edited.
        QFETCH(int, refusedRow);
        QFETCH(QString, refusedField);
        toolkit::TextField* refused = refusedRow < 0 ? nameField() : optionField(refusedRow, refusedField.toLatin1().constData());
        QVERIFY(refused);
        QCOMPARE(QApplication::focusWidget(), refused);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(refused);
        QCOMPARE(node->text(QAccessible::Description), T(toast.toUtf8().constData()));
        QTest::keyClicks(refused, QStringLiteral("7"));
        QVERIFY(node->text(QAccessible::Description) != T(toast.toUtf8().constData()));
    }

    // The save action lets a tap through only 1500 ms after the application's last guarded tap.
    void saveTapGuard()
    {
        openEditor(Json());
        server.onEnvelope("POST", "/m/app/goods/batching/addBatch", 500, "busy");
        QTest::keyClicks(nameField(), QStringLiteral("G"));
        typeOption(0, QStringLiteral("A"), QStringLiteral("1"));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/addBatch").size(), size_t(1));
        QVERIFY(waitUntilQuiet());  // the refusal has been read, without a word
        QVERIFY(!editor()->isBusy());
        QCOMPARE(world->toast(), QString());
        tapStep = 1000;
        save();  // 1 s after the first: ignored
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QCOMPARE(server.requestsTo("/m/app/goods/batching/addBatch").size(), size_t(1));
        addOption();  // a guarded tap too: the next save is within 1500 ms of it
        QTRY_COMPARE(optionRows().size(), 2);
        typeOption(1, QStringLiteral("B"), QStringLiteral("2"));
        save();
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QCOMPARE(server.requestsTo("/m/app/goods/batching/addBatch").size(), size_t(1));
        tapStep = 1600;
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/addBatch").size(), size_t(2));
    }

    void refusedSaveKeepsTheEditorAndItsInput()
    {
        openEditor(Json {{"id", 7}});
        QTRY_COMPARE(optionRows().size(), 2);
        server.onEnvelope("POST", "/m/app/goods/batching/updateBatchById", 500, "in use");
        nameField()->selectAll();
        QTest::keyClicks(nameField(), QStringLiteral("Sizes "));
        optionField(0, "optionPrice")->selectAll();
        QTest::keyClicks(optionField(0, "optionPrice"), QStringLiteral("0.2"));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/updateBatchById").size(), size_t(1));
        QVERIFY(waitUntilQuiet());  // the refusal has been read: the editor stays, without a word
        QCOMPARE(world->toast(), QString());
        QCOMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        QCOMPARE(nameField()->text(), QStringLiteral("Sizes"));
        QCOMPARE(optionField(0, "optionPrice")->text(), QStringLiteral("0.2"));
        QCOMPARE(optionField(1, "optionName")->text(), QStringLiteral("Large"));
        QVERIFY(!editor()->isBusy());
    }

    void deleteAsksThenSendsTheIdInTheQuery()
    {
        openEditor(Json {{"id", 7}});
        QTRY_COMPARE(optionRows().size(), 2);
        server.onEnvelope("POST", "/m/app/goods/batching/deleteById", 500, "in use");
        QTest::mouseClick(world->find("deleteIngredient"), Qt::LeftButton);
        QTRY_VERIFY(world->find<QPushButton>("dialogConfirm"));
        QCOMPARE(world->find<QPushButton>("dialogConfirm")->text(), T("删除5"));
        // The keyboard starts on Cancel: Return there deletes nothing.
        QTRY_COMPARE(world->find<QPushButton>("dialogCancel")->window()->focusWidget(), static_cast<QWidget*>(world->find<QPushButton>("dialogCancel")));
        QTest::keyClick(world->find<QPushButton>("dialogCancel"), Qt::Key_Return);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo("/m/app/goods/batching/deleteById").empty());
        QTest::mouseClick(world->find("deleteIngredient"), Qt::LeftButton);
        QTRY_VERIFY(world->find<QPushButton>("dialogConfirm"));
        QTest::mouseClick(world->find("popupBarrier"), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves a tap outside does not close it
        QVERIFY(Navigator::instance().isPopupOpen());
        QTest::mouseClick(world->find<QPushButton>("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/deleteById").size(), size_t(1));
        const auto sent = server.requestsTo("/m/app/goods/batching/deleteById").front();
        QCOMPARE(QString::fromStdString(sent.query), QStringLiteral("batchIdList=7"));
        QVERIFY(sent.body.empty());
        QVERIFY(waitUntilQuiet());  // the refusal has been read: the editor stays, without a word
        QCOMPARE(world->toast(), QString());
        QCOMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        // Accepted the second time: the editor closes.
        server.onEnvelope("POST", "/m/app/goods/batching/deleteById", 200, "ok");
        QTest::mouseClick(world->find("deleteIngredient"), Qt::LeftButton);
        QTRY_VERIFY(world->find<QPushButton>("dialogConfirm"));
        QTest::mouseClick(world->find<QPushButton>("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
    }

    void badGroupAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("refused") << R"({"code":500,"msg":"gone"})";
        QTest::newRow("data not an object") << R"({"code":200,"data":[1]})";
        QTest::newRow("not JSON") << "oops";
        QTest::newRow("odd options") << R"({"code":200,"data":{"id":7,"name":5,"appShopSelect":null,"detailDtoList":[3,{"name":null,"price":"abc"}]}})";
    }
    // A group that cannot be read leaves a usable form, without a word; a loaded price that is not
    // a number stops the save, which only the debug log tells.
    void badGroupAnswers()
    {
        QFETCH(QString, answer);
        const std::string body = answer.toStdString();
        server.on("GET", "/m/app/goods/batching/getBatchById", [body](const FakeBackOffice::Request&) {
            FakeBackOffice::Response r;
            r.body = body;
            r.contentType = "application/json";
            return r;
        });
        openEditor(Json {{"id", 7}});
        if (QTest::currentDataTag() != QByteArrayLiteral("odd options")) {
            QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/getBatchById").size(), size_t(1));
            QVERIFY(waitUntilQuiet());  // the answer has been read
            QCOMPARE(world->toast(), QString());
            QCOMPARE(optionRows().size(), 1);
            QCOMPARE(nameField()->text(), QString());
            QCOMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
            return;
        }
        QTRY_VERIFY(optionField(0, "optionPrice") && optionField(0, "optionPrice")->text() == QLatin1String("abc"));
        QCOMPARE(optionRows().size(), 1);
        QTest::keyClicks(optionField(0, "optionName"), QStringLiteral("A"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^modifyBatch-error-.*abc")));
        save();
        QVERIFY(waitUntilQuiet());  // what the save set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/batching/updateBatchById").empty());
        QCOMPARE(world->toast(), QString());
        QVERIFY(!editor()->isBusy());
        QCOMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
    }

    void badSaveAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("mayBeStored");
        // A success status with an answer that cannot be read: the group may have been stored.
        QTest::newRow("not JSON") << "<html>502</html>" << true;
        QTest::newRow("code as text") << R"({"code":"200"})" << false;
        QTest::newRow("no code") << R"({"msg":"?"})" << false;
        QTest::newRow("kept by the service") << R"({"code":20001,"msg":"名称重复"})" << false;
    }
    // An answer that is not a plain success keeps the editor usable. Only a save that may have
    // been stored is said (the user must look at the list); a refusal shows nothing.
    void badSaveAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, mayBeStored);
        const std::string body = answer.toStdString();
        server.on("POST", "/m/app/goods/batching/addBatch", [body](const FakeBackOffice::Request&) {
            FakeBackOffice::Response r;
            r.body = body;
            return r;
        });
        openEditor(Json());
        QTest::keyClicks(nameField(), QStringLiteral("G"));
        typeOption(0, QStringLiteral("A"), QStringLiteral("1"));
        save();
        if (mayBeStored) {
            QTRY_COMPARE(world->toast(), T("保存可能已成功，请查看列表"));
        } else {
            QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/addBatch").size(), size_t(1));
            QVERIFY(waitUntilQuiet());  // the answer has been read
            QCOMPARE(world->toast(), QString());
        }
        QCOMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        QVERIFY(!editor()->isBusy());
        QCOMPARE(optionField(0, "optionName")->text(), QStringLiteral("A"));
    }

    // The whole form is reachable from the keyboard: Tab to the add icon, Space adds a row.
    void keyboardAddsAnOption()
    {
        openEditor(Json());
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        nameField()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), nameField());
        QWidget* add = world->find("optionAdd");
        for (int i = 0; i < 10 && QApplication::focusWidget() != add; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), add);
        QTest::keyClick(add, Qt::Key_Space);
        QTRY_COMPARE(optionRows().size(), 2);
        QCOMPARE(QApplication::focusWidget(), optionField(1, "optionName"));
    }

    // In landscape the pane's "add" opens the editor; the pane shows the new group after it.
    void landscapePaneAddsThroughTheEditor()
    {
        server.clearScripts();
        DemoGoods::install(server);
        open(QStringLiteral("/goods-index-page"), 1194, 834);
        QTest::mouseClick(world->find("goodsIndexEntry2"), Qt::LeftButton);
        QTRY_VERIFY(rows());
        QTRY_COMPARE(rows()->rowCount(), 6);
        QVERIFY(!world->find("ingredientAdd"));
        QCOMPARE(world->find<QLabel>("paneTitle")->text(), T("配料5"));
        // The shown section again: no reload. Another section and back: a fresh list and load.
        const size_t loads = server.requestsTo("/m/app/goods/batching/batchingList").size();
        QPointer<IngredientListPageController> first = list();
        QTest::mouseClick(world->find("goodsIndexEntry2"), Qt::LeftButton);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves the section shown does not load again
        QCOMPARE(server.requestsTo("/m/app/goods/batching/batchingList").size(), loads);
        QTest::mouseClick(world->find("goodsIndexEntry0"), Qt::LeftButton);
        QTRY_VERIFY(world->find<QLabel>("paneTitle") && world->find<QLabel>("paneTitle")->text() == T("商品27"));
        QTest::mouseClick(world->find("goodsIndexEntry2"), Qt::LeftButton);
        QTRY_VERIFY(!first);
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/batchingList").size(), loads + 1);
        QTRY_VERIFY(rows() && rows()->rowCount() == 6);
        QCOMPARE(clippedTexts(&world->window), QStringList());
        settle();
        world->saveScreenshot(QStringLiteral("goods_index_landscape_modifiers"));
        auto* add = world->find<QPushButton>("paneAdd");
        QCOMPARE(add->text(), T("添加3"));
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        QTRY_VERIFY(nameField());
        QVERIFY(world->find("editIngredientTopBar"));
        QCOMPARE(world->find<QPushButton>("saveIngredient")->text(), T("确定32"));
        QTest::keyClicks(nameField(), QStringLiteral("Ice"));
        typeOption(0, QStringLiteral("Less ice"), QStringLiteral("0"));
        addOption();
        QTRY_COMPARE(optionRows().size(), 2);
        typeOption(1, QStringLiteral("No ice"), QStringLiteral("0"));
        settle();
        world->saveScreenshot(QStringLiteral("edit_ingredient_landscape"));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/batching/addBatch").size(), size_t(1));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
        QTRY_COMPARE(rows()->rowCount(), 7);
        QCOMPARE(shownLines("ingredientName").last(), QStringLiteral("Ice"));
        QCOMPARE(shownLines("ingredientOptions").last(), QStringLiteral("Less ice,No ice"));
        // The row opens the demo group with what was saved.
        QTest::mouseClick(rows()->rowWidget(6), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-ingredient-page"));
        QTRY_COMPARE(optionRows().size(), 2);
        QCOMPARE(nameField()->text(), QStringLiteral("Ice"));
        QVERIFY(world->find<toolkit::Switch>("ingredientAvailable")->isChecked());
    }
};

QTEST_MAIN(TestModifiers)
#include "tst_modifiers.moc"
