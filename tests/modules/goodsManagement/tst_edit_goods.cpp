#include "DemoGoods.h"
#include "constant/Messages.h"
#include "modules/goodsManagement/editGoodsPage/bindings/EditGoodsPageBinding.h"
#include "modules/goodsManagement/editGoodsPage/views/EditGoodsPageView.h"
#include "platform/CameraCapture.h"
#include "platform/ImageFilePicker.h"
#include "services/UploadFile.h"
#include "support/AccessibleItems.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnControl.h"
#include "support/FocusMarks.h"
#include "support/LeaveQuestionLook.h"
#include "support/NumberEntry.h"
#include "support/ScreenWorld.h"
#include "support/StillCamera.h"
#include "toolkit/FocusChain.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Switch.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/NetworkImage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>

using namespace testsupport;
using toolkit::Navigator;

namespace {

Json ok(const Json& data = Json())
{
    return FakeBackOffice::envelope(200, "ok", data);
}

}  // namespace

// The detail answers, defined at the end of the file.
extern const char* const kDetail;
extern const char* const kVariants;

class TestEditGoods : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;
    QTemporaryDir dir;

    EditGoodsPageController* editor() { return toolkit::Registry::instance().tryFind<EditGoodsPageController>(); }

    void openEditor(const std::optional<Json>& row, int width = 430, int height = 800)
    {
        world->window.resize(width, height);
        world->pageHost->resize(width, height);
        const bool wide = width >= 600 && height <= width;
        toolkit::ScreenAdapter::instance().update(wide ? QSizeF(1194, 834) : QSizeF(375, 812), QSizeF(width, height));
        world->open({blankScreen("/goods-list-page"), screen<EditGoodsPageBinding, EditGoodsPageView>("/edit-goods-page")},
                    QStringLiteral("/goods-list-page"));
        Navigator::instance().toNamed(QStringLiteral("/edit-goods-page"), row ? QVariant::fromValue(*row) : QVariant());
        QTRY_VERIFY(editor());
    }
    void waitForForm()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!editor()->isLoading(), testsupport::waitMs(20000));
        QVERIFY(testsupport::waitForStillness(world->window));  // the page has slid in
    }
    toolkit::TextField* field(const char* name) { return world->find<toolkit::TextField>(name); }
    void type(const char* name, const QString& text)
    {
        toolkit::TextField* f = field(name);
        QVERIFY2(f, name);
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
    }
    void save() { QTest::mouseClick(world->find("saveGoods"), Qt::LeftButton); }
    // The save action pressed with the keyboard: Return on it.
    void saveByReturn()
    {
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QWidget* action = world->find("saveGoods");
        QVERIFY(action);
        action->setFocus(Qt::TabFocusReason);
        QTest::keyClick(action, Qt::Key_Return);
    }
    // `refused` has the keyboard and a screen reader hears it described by `reason`, until a key
    // typed into it takes that description away.
    static bool refusalTakesTheKeyboard(toolkit::TextField* refused, const QString& reason)
    {
        if (!refused || QApplication::focusWidget() != refused)
            return false;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(refused);
        if (node->text(QAccessible::Description) != reason)
            return false;
        QTest::keyClicks(refused, QStringLiteral("7"));
        return node->text(QAccessible::Description) != reason;
    }
    // The picture files offer one picture, `name`, of that size and colour; false when it could
    // not be written.
    bool offerPicture(const QString& name, QSize size, Qt::GlobalColor colour)
    {
        const QString path = dir.filePath(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        if (!image.save(path))
            return false;
        ImageFilePicker::handler() = [path](const QString&, const QString&) { return Future<QStringList>::ready({path}); };
        return true;
    }
    QPushButton* dialogButton(const char* name) { return world->find<QPushButton>(name); }
    QString dialogTitle()
    {
        auto* title = world->find<QLabel>("dialogTitle");
        return title ? title->text() : QString();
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
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        server.clearScripts();
        server.clearRequests();
        ImageFilePicker::resetForTests();
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
        server.onJson("GET", "/m/app/goods/type/goodsTypeList", ok(Json::array({Json {{"typeId", 4}, {"typeName", "Tea"}, {"orderNum", 1}}})));
        server.onJson("GET", "/m/app/goods/getTax", ok(Json::parse(R"([{"id":2,"name":"VAT","taxRate":20}])")));
        server.onJson("GET", "/m/app/goods/getBatching", ok(Json::parse(R"([{"id":1,"name":"Milk","detailName":"Oat, Soy"},{"id":3,"name":"Sauce"}])")));
        server.onJson("GET", "/m/app/goods/getDiscount", ok(Json::parse(R"([{"id":1,"name":"Happy hour","rate":10,"type":1},{"id":2,"name":"Staff","rate":2,"type":2}])")));
        server.onJson("GET", "/m/app/goods/getMaxSku", ok(Json {{"sku", Json::array({"10042"})}}));
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(Json::parse(kDetail)));
        server.onJson("POST", "/m/app/goods/addGoods", ok(), 300);
        server.onJson("POST", "/m/app/goods/updateGoods", ok());
        server.onJson("POST", "/m/app/goods/deleteGoods", ok());
        server.onJson("POST", "/m/app/common/uploadFile", ok(Json {{"fileUrl", "https://cdn.example/goodsImg/new.jpg"}}));
    }
    void cleanup()
    {
        testsupport::waitForRequestsToEnd();  // no late answer of this case lands in the next one
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        world.reset();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void newGoodsSendsItsBodyOnce()
    {
        openEditor(std::nullopt);
        waitForForm();
        QVERIFY(!world->find("variantsSection"));
        QVERIFY(!world->find("deleteGoods"));
        QTRY_COMPARE(field("goodsSku")->text(), QStringLiteral("10042"));
        QCOMPARE(field("goodsStock")->text(), QStringLiteral("0"));
        QVERIFY(field("goodsStock")->isReadOnly());
        QVERIFY(!field("goodsPrice")->isReadOnly());
        world->saveScreenshot(QStringLiteral("edit_goods_new_portrait"));
        type("goodsName", QStringLiteral("Tea"));
        type("goodsPrice", QStringLiteral("5"));
        type("goodsCost", QStringLiteral("3"));
        type("goodsSku", QStringLiteral("A1"));
        save();
        save();  // a second tap while the first save runs
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves the second tap sends nothing
        const auto sent = server.requestsTo("/m/app/goods/addGoods");
        QCOMPARE(sent.size(), size_t(1));
        const Json expected = Json::parse(R"({"goodsBatchingList":[],"goodsTaxList":[],"goodsDiscountList":[],
            "skuList":[{"barCode":"","cost":"3","goodsId":null,"goodsOrderNum":0,"id":null,"name":"Tea","orderNum":0,"price":"5",
                        "sku":"A1","minNum":"","stockNum":"0","specParamList":"","isSall":1,"shopId":11}],
            "appSyncReqDto":[],"aveCost":"3","color":1,"goodsTypeId":0,"id":null,"isStock":1,"memo":"","name":"Tea","picUrl":"",
            "shape":null,"shopId":11,"showType":1,"sysTenantId":5,"type":1,"unit":1,"userId":17})");
        QCOMPARE(QString::fromStdString(sent.front().json().dump()), QString::fromStdString(expected.dump()));
    }

    // The proposed SKU of a new goods item fills the field only while the user has not typed
    // in it: an answer that comes after the typing leaves what was typed.
    void proposedSkuNeverOverwritesTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed before the proposal came") << "MY-OWN-SKU" << "MY-OWN-SKU";
        QTest::newRow("nothing typed") << "" << "20006";
    }
    void proposedSkuNeverOverwritesTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto release = std::make_shared<std::promise<void>>();
        std::shared_future<void> gate = release->get_future().share();
        server.on("GET", "/m/app/goods/getMaxSku", [gate](const FakeBackOffice::Request&) {
            gate.wait_for(std::chrono::seconds(10));
            return FakeBackOffice::json(ok(Json {{"sku", Json::array({"20006"})}}));
        });
        openEditor(std::nullopt);
        waitForForm();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/getMaxSku").size(), size_t(1));
        if (!typed.isEmpty())
            type("goodsSku", typed);
        release->set_value();
        QVERIFY(testsupport::waitForRequestsToEnd());
        QCOMPARE(field("goodsSku")->text(), shown);
    }

    void checksStopAtTheFirstGap_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("sku");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("refused");  // the field that takes the keyboard
        QTest::newRow("blank name") << "   " << "5" << "3" << "A1" << T("请输入商品名称") << "goodsName";
        QTest::newRow("no price") << "Tea" << "" << "3" << "A1" << T("请输入商品价格") << "goodsPrice";
        QTest::newRow("no cost") << "Tea" << "5" << "" << "A1" << T("请输入商品成本") << "goodsCost";
        QTest::newRow("no SKU") << "Tea" << "5" << "3" << "" << T("请输入商品SKU") << "goodsSku";
    }
    void checksStopAtTheFirstGap()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, cost);
        QFETCH(QString, sku);
        openEditor(std::nullopt);
        waitForForm();
        QTRY_COMPARE(field("goodsSku")->text(), QStringLiteral("10042"));
        type("goodsName", name);
        type("goodsPrice", price);
        type("goodsCost", cost);
        type("goodsSku", sku);
        saveByReturn();
        QFETCH(QString, toast);
        QTRY_COMPARE(world->toast(), toast);
        QVERIFY(server.requestsTo("/m/app/goods/addGoods").empty());
        QFETCH(QString, refused);
        QVERIFY(refusalTakesTheKeyboard(field(refused.toLatin1().constData()), toast));
    }

    // A variant's gap is refused the same way: its field, named with its variant, takes the
    // keyboard and is described by the refusal until it is edited.
    void variantGapTakesTheKeyboard()
    {
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(Json::parse(kVariants)));
        openEditor(Json {{"id", 8}, {"type", 2}, {"name", "Mug"}});
        waitForForm();
        type("variant_sku_1", QString());
        saveByReturn();
        const QString toast = T("商品24") + QLatin1Char(':') + QStringLiteral("Blue") + T("需要") + QStringLiteral("SKU");
        QTRY_COMPARE(world->toast(), toast);
        QVERIFY(server.requestsTo("/m/app/goods/updateGoods").empty());
        QVERIFY(refusalTakesTheKeyboard(field("variant_sku_1"), toast));
    }

    // Saving the picture display without a picture stops at the button that picks one: it takes
    // the keyboard, is the one node reported focused, and is described by the refusal until a
    // picture is chosen.
    void missingPictureTakesTheKeyboard()
    {
        DoubleTapGuard::clockMs() = [now = QDateTime::currentMSecsSinceEpoch()]() mutable { return now += 1000; };
        const auto realClock = qScopeGuard([] { DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); }; });
        QVERIFY(offerPicture(QStringLiteral("scone.png"), QSize(400, 300), Qt::darkYellow));
        openEditor(std::nullopt);
        waitForForm();
        QTRY_COMPARE(field("goodsSku")->text(), QStringLiteral("10042"));
        type("goodsName", QStringLiteral("Scone"));
        type("goodsPrice", QStringLiteral("4"));
        type("goodsCost", QStringLiteral("2"));
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        auto* colours = world->find<QAbstractButton>("showType1");
        QVERIFY(colours && colours->isChecked());
        colours->setFocus(Qt::TabFocusReason);
        QTest::keyClick(colours, colours->isRightToLeft() ? Qt::Key_Left : Qt::Key_Right);
        QTRY_COMPARE(editor()->showType(), 2);
        auto* pick = world->find<QPushButton>("pickPicture");
        QTRY_VERIFY(pick && pick->isVisible());

        saveByReturn();
        const QString toast = T("请选择需要上传的商品图片");
        QTRY_COMPARE(world->toast(), toast);
        QVERIFY(server.requestsTo("/m/app/goods/addGoods").empty());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pick));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(pick);
        QCOMPARE(node->text(QAccessible::Name), T("选图片"));
        QCOMPARE(node->text(QAccessible::Description), toast);
        const QList<QAccessibleInterface*> focused = focusedNodesUnder(QAccessible::queryAccessibleInterface(&world->window));
        QVERIFY2(focused.size() == 1 && focused.front()->object() == pick, qPrintable(describedNodes(focused)));

        // The description outlasts the toast; Return on the button then picks the picture, and the
        // refusal no longer describes it.
        QTRY_VERIFY_WITH_TIMEOUT(!world->overlay->isShowingToast(), testsupport::waitMs(15000));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pick));
        QCOMPARE(node->text(QAccessible::Description), toast);
        QTest::keyClick(pick, Qt::Key_Return);
        QTRY_VERIFY(!editor()->picUrl().isEmpty());
        QCOMPARE(node->text(QAccessible::Description), QString());
    }

    void amountFieldsRefuseWhatTheyCannotHold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("caret");  // where a last blank is typed into the text; -1: none
        QTest::addColumn<QString>("shown");
        QTest::newRow("three decimals") << "goodsPrice" << "1.234" << -1 << "1.23";
        QTest::newRow("eight integer digits") << "goodsPrice" << "12345678" << -1 << "1234567";
        QTest::newRow("a letter is dropped") << "goodsCost" << "4a5" << -1 << "45";
        QTest::newRow("blank at the end dropped") << "goodsPrice" << "12 " << -1 << "12";
        QTest::newRow("blank inside changes nothing") << "goodsPrice" << "123" << 2 << "123";
        QTest::newRow("low stock: seven integer digits") << "goodsMinNum" << "1234567" << -1 << "123456";
        QTest::newRow("SKU: blank inside cuts") << "goodsSku" << "AB12" << 2 << "AB";
        QTest::newRow("barcode: leading blank empties") << "goodsBarCode" << "501" << 0 << "";
    }
    void amountFieldsRefuseWhatTheyCannotHold()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, caret);
        openEditor(std::nullopt);
        waitForForm();
        type(field.toLatin1().constData(), typed);
        if (caret >= 0) {
            this->field(field.toLatin1().constData())->setCursorPosition(caret);
            QTest::keyClick(this->field(field.toLatin1().constData()), Qt::Key_Space);
        }
        QTEST(this->field(field.toLatin1().constData())->text(), "shown");
    }

    // A typed or pasted amount is read as the display language writes numbers, in English, German
    // and Arabic, and saved as the number meant. A thousands separator is never the point: typed,
    // it stays as typed with its reason and the digits after it do not join; a paste holding it is
    // refused whole. A field so marked stays marked, and the save over it sends nothing:
    // the keyboard goes to the field and a toast says why. `shown` is what the field keeps, `sent`
    // the first SKU's "cost" or "minNum" in the saved body ("" nothing saved).
    void typedAmountsAreSavedAsMeant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("message");  // key of the reason at the field, "" none
        struct Row {
            const char* language;
            const char* field;
            const char* mode;
            const char* input;
            const char* shown;
            const char* sent;
            const char* message;
        };
        const char* grouping = "小数点请用“.”：2.5";
        // A typed thousands separator stays as typed (`shown` then as the field shows it).
        const Row rows[] = {
            {"en", "goodsCost", "typed", "1234.5", "1234.5", "1234.5", ""},
            {"en", "goodsCost", "typed", "1,234.5", "1,234.5", "", grouping},
            {"en", "goodsCost", "pasted", "1,234.5", "3", "", grouping},
            {"en", "goodsCost", "typed", "2,5", "2,5", "", grouping},
            {"en", "goodsCost", "pasted", "3.75\n", "3.75", "3.75", ""},
            {"en", "goodsCost", "pasted", "2.675", "3", "", "最多两位小数"},
            {"en", "goodsMinNum", "typed", "1.5", "1.5", "1.5", ""},
            {"de", "goodsCost", "typed", "2,5", "2.5", "2.5", ""},
            {"de", "goodsCost", "typed", "1.234,5", "1.234,5", "", grouping},
            {"de", "goodsCost", "pasted", "1.234,5", "3", "", grouping},
            {"de", "goodsCost", "typed", "2.5", "2.5", "", grouping},
            {"de", "goodsCost", "pasted", "3,75\n", "3.75", "3.75", ""},
            {"de", "goodsCost", "pasted", "-3", "3", "", "不能输入负数"},
            {"de", "goodsMinNum", "typed", "1,5", "1.5", "1.5", ""},
            {"de", "goodsMinNum", "pasted", "1234567", "2", "", "数字位数过多"},
            {"ar", "goodsCost", "typed", "٢٫٥", "2.5", "2.5", ""},
            {"ar", "goodsCost", "typed", "2.5", "2.5", "2.5", ""},
            {"ar", "goodsCost", "typed", "1,5", "1,5", "", grouping},
            {"ar", "goodsCost", "pasted", "١٬٢٣٤", "3", "", grouping},
            {"ar", "goodsCost", "pasted", "1,234.5", "3", "", grouping},
            {"ar", "goodsMinNum", "typed", "١٫٥", "1.5", "1.5", ""},
        };
        for (const Row& r : rows)
            QTest::addRow("%s %s %s %s", r.language, r.field, r.mode, QByteArray(r.input).replace('\n', "\\n").constData())
                << QString::fromLatin1(r.language) << QString::fromLatin1(r.field) << QString::fromLatin1(r.mode) << QString::fromUtf8(r.input)
                << QString::fromUtf8(r.shown) << QString::fromUtf8(r.sent) << QString::fromUtf8(r.message);
    }
    void typedAmountsAreSavedAsMeant()
    {
        QFETCH(QString, language);
        QFETCH(QString, field);
        QFETCH(QString, mode);
        QFETCH(QString, input);
        QFETCH(QString, sent);
        QFETCH(QString, message);
        toolkit::Translations::instance().setLocale(QLocale(language));
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        openEditor(Json {{"id", 7}, {"type", 1}, {"name", "Tea"}});
        waitForForm();
        toolkit::TextField* f = this->field(field.toLatin1().constData());
        QVERIFY(f);
        f->setFocus();
        replaceNumber(f, input, mode != QLatin1String("typed"));
        QFETCH(QString, shown);
        const bool keptMark = mode == QLatin1String("typed") && !message.isEmpty();
        QCOMPARE(f->text(), keptMark ? shown : testsupport::inDisplayMark(shown));
        QCOMPARE(f->notice(), message.isEmpty() ? QString() : tr_(message));
        // The reason stays with the field when the keyboard leaves it.
        this->field("goodsName")->setFocus();
        QTRY_VERIFY(!f->hasFocus());
        QCOMPARE(f->noticeLabel() ? f->noticeLabel()->text() : QString(), message.isEmpty() ? QString() : tr_(message));
        save();
        if (sent.isEmpty()) {
            QTRY_COMPARE(world->toast(), tr_(QStringLiteral("标红的输入框里的内容不是数字或已被截短，请先更正")));
            QTRY_COMPARE(QApplication::focusWidget(), f);
            QVERIFY(server.requestsTo("/m/app/goods/updateGoods").empty());
            QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
            return;
        }
        QTRY_COMPARE(server.requestsTo("/m/app/goods/updateGoods").size(), size_t(1));
        const Json sku = server.requestsTo("/m/app/goods/updateGoods").front().json()["skuList"][0];
        QCOMPARE(QString::fromStdString(sku[field == QLatin1String("goodsCost") ? "cost" : "minNum"].get<std::string>()), sent);
    }

    // A field marked for refused typing holds the save until the user changes it; then the save
    // goes out once, with what the field shows.
    void correctedFieldLetsTheSaveGo()
    {
        openEditor(Json {{"id", 7}, {"type", 1}, {"name", "Tea"}});
        waitForForm();
        toolkit::TextField* cost = field("goodsCost");
        cost->setFocus();
        replaceNumber(cost, QStringLiteral("1,234.5"), false);
        QCOMPARE(cost->text(), QStringLiteral("1,234.5"));  // kept as typed, marked
        save();
        QTRY_COMPARE(QApplication::focusWidget(), cost);
        QVERIFY(server.requestsTo("/m/app/goods/updateGoods").empty());
        replaceNumber(cost, QStringLiteral("1234.5"), false);
        QCOMPARE(cost->notice(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!world->overlay->isShowingToast(), testsupport::waitMs(15000));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/updateGoods").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/goods/updateGoods").front().json()["skuList"][0]["cost"], Json("1234.5"));
    }

    // A goods detail that names a local file as its picture never makes the save send that file:
    // the picture shown and sent comes from the server's address or the user's own pick only.
    void localPicturePathFromTheServiceIsNeverUploaded()
    {
        const QString secret = dir.filePath("secret.png");
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(secret));
        Json detail = Json::parse(kDetail);
        detail["picUrl"] = secret.toStdString();
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(detail));
        openEditor(Json {{"id", 7}, {"type", 1}, {"name", "Tea"}});
        waitForForm();
        QCOMPARE(editor()->picUrl(), QString());
        save();
        // The picture display has no picture: the save asks for one and sends nothing.
        QTRY_COMPARE(world->toast(), tr_(QStringLiteral("请选择需要上传的商品图片")));
        QVERIFY(server.requestsTo("/m/app/common/uploadFile").empty());
        QVERIFY(server.requestsTo("/m/app/goods/updateGoods").empty());
    }

    // An amount the user cannot edit that came without a value never stops the save: it goes
    // back as the service gave it (none), while every other amount travels as its text.
    void skuWithoutAnAmountIsSaved_data()
    {
        QTest::addColumn<Json>("detail");
        QTest::addColumn<QString>("field");  // the read-only field that shows nothing
        QTest::addColumn<QString>("sku");    // the first SKU as sent, amounts only
        Json noPrice = Json::parse(kDetail);
        noPrice["skuList"][0].erase("price");
        noPrice["skuList"][0].erase("stockNum");
        Json typeThree = Json::parse(kDetail);
        typeThree["type"] = 3;
        typeThree["skuList"][0]["cost"] = nullptr;
        QTest::newRow("single goods without price or stock") << noPrice << "goodsPrice"
                                                             << R"({"cost":"3","price":null,"stockNum":null})";
        QTest::newRow("type 3 without cost") << typeThree << "goodsCost" << R"({"cost":null,"price":"5","stockNum":"12.0"})";
        QTest::newRow("a variant without price") << Json::parse(kVariants) << "variant_price_0"
                                                 << R"({"cost":"2","price":null,"stockNum":"4"})";
    }
    void skuWithoutAnAmountIsSaved()
    {
        QFETCH(Json, detail);
        QFETCH(QString, field);
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(detail));
        openEditor(Json {{"id", detail["id"]}, {"type", detail["type"]}, {"name", detail["name"]}});
        waitForForm();
        auto* empty = this->field(field.toLatin1().constData());
        QVERIFY(empty);
        QVERIFY(empty->isReadOnly());
        // An absent number shows as an empty text, never "null".
        QCOMPARE(empty->text(), QString());
        if (detail["type"] == Json(2)) {
            QVERIFY(world->find("variantsSection"));
            QVERIFY(!this->field("goodsPrice"));  // the rows carry the amounts
            QCOMPARE(this->field("variant_bar_code_0")->text(), QString());
            QCOMPARE(this->field("variant_price_1")->text(), QStringLiteral("9"));
            world->saveScreenshot(QStringLiteral("edit_goods_variants_portrait"));
        }
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QCOMPARE(world->toast(), QString());
        const auto sent = server.requestsTo("/m/app/goods/updateGoods");
        QCOMPARE(sent.size(), size_t(1));
        const Json first = sent.front().json()["skuList"][0];
        Json amounts = Json::object();
        for (const char* key : {"cost", "price", "stockNum"})
            amounts[key] = first[key];
        QTEST(QString::fromStdString(amounts.dump()), "sku");
    }

    void failedLoadKeepsSaveOff()
    {
        server.onJson("GET", "/m/app/goods/getTax", FakeBackOffice::envelope(500, "down"));
        openEditor(Json {{"id", 7}, {"type", 1}});
        QTRY_COMPARE(world->toast(), T("网络请求超时"));
        QVERIFY(editor()->isLoading());
        QVERIFY(!world->find<QPushButton>("saveGoods")->isEnabled());
        editor()->checkGoodsData();
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/updateGoods").empty());
        // The way back stays open.
        Navigator::instance().escape();
        QTRY_COMPARE(dialogTitle(), T("未保存的更改"));
    }

    void pickedPictureIsUploadedOnceBeforeTheSave()
    {
        QVERIFY(offerPicture(QStringLiteral("tea.png"), QSize(1600, 900), Qt::darkGreen));
        openEditor(Json {{"id", 7}, {"type", 1}});
        waitForForm();
        QCOMPARE(field("goodsStock")->text(), QStringLiteral("12.0"));
        QTest::mouseClick(world->find("pickPicture"), Qt::LeftButton);
        QTRY_VERIFY(editor()->picUrl().endsWith(QLatin1String(".jpg")) && !editor()->picUrl().startsWith(QLatin1String("http")));
        QTRY_VERIFY(world->find<NetworkImage>("goodsPicture") && world->find<NetworkImage>("goodsPicture")->hasPicture());
        world->saveScreenshot(QStringLiteral("edit_goods_picture_portrait"));

        // The save is refused after the upload: the form stays, without a word, and saving again
        // does not upload twice.
        server.onJson("POST", "/m/app/goods/updateGoods", FakeBackOffice::envelope(500, "busy"));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/updateGoods").size(), size_t(1));
        QVERIFY(waitUntilQuiet());  // the refusal has been read
        QVERIFY(!world->overlay->isShowingLoading());
        QCOMPARE(world->toast(), QString());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        QCOMPARE(field("goodsName")->text(), QStringLiteral("Tea"));
        const auto uploads = server.requestsTo("/m/app/common/uploadFile");
        QCOMPARE(uploads.size(), size_t(1));
        QCOMPARE(uploads.front().formValue("folderPath"), std::string("goodsImg"));
        QImage sentImage;
        const std::string& bytes = uploads.front().form.at("file").content;
        QVERIFY(sentImage.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "JPEG"));
        QCOMPARE(sentImage.size(), QSize(800, 450));
        Json body = server.requestsTo("/m/app/goods/updateGoods").front().json();
        QCOMPARE(body["picUrl"], Json("https://cdn.example/goodsImg/new.jpg"));
        // The edited goods keep their links, SKU id and texts.
        QCOMPARE(body["goodsBatchingList"], Json::parse(R"([{"batchingId":1,"goodsId":7,"id":501,"num":1}])"));
        QCOMPARE(body["goodsTaxList"], Json::parse(R"([{"setTaxId":2,"goodsId":7,"id":601}])"));
        QCOMPARE(body["goodsDiscountList"], Json::parse(R"([{"goodsId":7,"id":701,"isChecked":true,"name":"Happy hour","setDiscountId":1,"taxRate":10}])"));
        QCOMPARE(body["skuList"][0]["id"], Json(71));
        QCOMPARE(body["skuList"][0]["price"], Json("5"));
        QCOMPARE(body["color"], Json(3));

        server.onJson("POST", "/m/app/goods/updateGoods", ok());
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QCOMPARE(server.requestsTo("/m/app/common/uploadFile").size(), size_t(1));
    }

    // An upload the service refuses, or answers without the picture's address, ends the save
    // there: the goods are not sent, nothing is said, and the form keeps the picked picture for
    // the next try, which uploads it and saves.
    void refusedUploadEndsTheSaveQuietly_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::newRow("refused") << FakeBackOffice::envelope(500, "busy");
        QTest::newRow("no address") << ok(Json::object());
    }
    void refusedUploadEndsTheSaveQuietly()
    {
        QFETCH(Json, answer);
        QVERIFY(offerPicture(QStringLiteral("refused.png"), QSize(64, 64), Qt::darkRed));
        openEditor(Json {{"id", 7}, {"type", 1}});
        waitForForm();
        QTest::mouseClick(world->find("pickPicture"), Qt::LeftButton);
        QTRY_VERIFY(editor()->picUrl().endsWith(QLatin1String(".jpg")) && !UploadFile::isRemote(editor()->picUrl()));
        const QString picked = editor()->picUrl();
        type("goodsName", QStringLiteral("Green tea"));

        server.onJson("POST", "/m/app/common/uploadFile", answer);
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/common/uploadFile").size(), size_t(1));
        QVERIFY(waitUntilQuiet());  // the upload's answer has been read
        QVERIFY(server.requestsTo("/m/app/goods/updateGoods").empty());
        QVERIFY(!world->overlay->isShowingLoading());
        QCOMPARE(world->toast(), QString());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        QCOMPARE(field("goodsName")->text(), QStringLiteral("Green tea"));
        QCOMPARE(editor()->picUrl(), picked);
        // The service keeps a picture it answered with 200 under its key: only a refused upload
        // is tried again with the same picture.
        if (QTest::currentDataTag() != QByteArrayLiteral("refused"))
            return;

        server.onJson("POST", "/m/app/common/uploadFile", ok(Json {{"fileUrl", "https://cdn.example/goodsImg/again.jpg"}}));
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QCOMPARE(server.requestsTo("/m/app/common/uploadFile").size(), size_t(2));
        const auto saves = server.requestsTo("/m/app/goods/updateGoods");
        QCOMPARE(saves.size(), size_t(1));
        QCOMPARE(saves.front().json()["picUrl"], Json("https://cdn.example/goodsImg/again.jpg"));
        QCOMPARE(saves.front().json()["name"], Json("Green tea"));
    }

    void colourDisplayNeverSendsALocalPath_data()
    {
        QTest::addColumn<QString>("serverPicture");
        QTest::addColumn<QString>("sent");
        QTest::newRow("keeps the server's picture") << "https://cdn.example/goodsImg/old.jpg" << "https://cdn.example/goodsImg/old.jpg";
        QTest::newRow("none on the server") << "" << "";
        QTest::newRow("a path containing http is no address") << "/home/http/pic.jpg" << "";
    }
    void colourDisplayNeverSendsALocalPath()
    {
        QFETCH(QString, serverPicture);
        Json detail = Json::parse(kDetail);
        detail["showType"] = 1;
        detail["picUrl"] = serverPicture.toStdString();
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(detail));
        QVERIFY(offerPicture(QStringLiteral("pick.png"), QSize(40, 40), Qt::red));
        openEditor(Json {{"id", 7}, {"type", 1}});
        waitForForm();
        editor()->showType = 2;
        QTRY_VERIFY(world->find("pickPicture") && world->find("pickPicture")->isVisible());
        QTest::mouseClick(world->find("pickPicture"), Qt::LeftButton);
        QTRY_VERIFY(editor()->picUrl().endsWith(QLatin1String(".jpg")));
        editor()->showType = 1;
        QTRY_VERIFY(world->find("colorGrid") && world->find("colorGrid")->isVisible());
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/updateGoods").size(), size_t(1));
        QTEST(QString::fromStdString(server.requestsTo("/m/app/goods/updateGoods").front().json()["picUrl"].get<std::string>()), "sent");
        QVERIFY(server.requestsTo("/m/app/common/uploadFile").empty());
    }

    void singleGoodsWithoutSkusSendsNoSkuId()
    {
        Json detail = Json::parse(kDetail);
        detail["skuList"] = Json::array();
        detail["showType"] = 1;
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(detail));
        openEditor(Json {{"id", 7}, {"type", 1}});
        waitForForm();
        // No SKU to take the price from: the price can be entered.
        QVERIFY(!field("goodsPrice")->isReadOnly());
        type("goodsPrice", QStringLiteral("5"));
        type("goodsCost", QStringLiteral("3"));
        type("goodsSku", QStringLiteral("T9"));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/updateGoods").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/goods/updateGoods").front().json()["skuList"][0]["id"], Json());
    }

    // On a computer without a camera the camera choice is drawn dimmed beside the picture choice,
    // and a tap on it opens nothing: no preview, no message, the goods keep their picture.
    void cameraChoiceWithoutACameraDoesNothing()
    {
        auto camera = std::make_shared<StillCamera>(false);
        CameraCapture::setSourceForTests(camera);
        const auto restore = qScopeGuard([] { CameraCapture::setSourceForTests(nullptr); });
        openEditor(Json {{"id", 7}, {"type", 1}});
        waitForForm();
        QWidget* choices = world->find("takePhoto")->parentWidget();
        QScrollArea* form = nullptr;
        for (QWidget* w = choices; w && !form; w = w->parentWidget())
            form = qobject_cast<QScrollArea*>(w);
        QVERIFY(form);
        form->ensureWidgetVisible(choices);  // the person scrolls down to the picture
        world->saveScreenshot(QStringLiteral("edit_goods_without_camera"));
        const DrawnMarks cameraMarks = drawnMarks(world->find("takePhoto"));
        const DrawnMarks pictureMarks = drawnMarks(world->find("pickPicture"));
        QVERIFY2(cameraMarks.ratio < pictureMarks.ratio,
                 qPrintable(QStringLiteral("camera %1, picture %2").arg(cameraMarks.ratio).arg(pictureMarks.ratio)));
        QTest::mouseClick(world->find("takePhoto"), Qt::LeftButton);
        QVERIFY(waitUntilQuiet());  // a camera or a message would have come up by now
        QCOMPARE(camera->opened, 0);
        QVERIFY(!world->find("cameraShutter"));
        QCOMPARE(world->toast(), QString());
        QCOMPARE(editor()->picUrl(), QStringLiteral("https://cdn.example/goodsImg/old.jpg"));
    }

    // The picture choice reached by Tab is rung as every other control is: solid, at 3:1, all
    // around, where a dotted box hardly stood out.
    void pictureChoiceIsRungForTheKeyboard()
    {
        openEditor(Json {{"id", 7}, {"type", 1}});
        waitForForm();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QWidget* pick = world->find("pickPicture");
        QVERIFY(pick);
        QVERIFY(tabUntil(&world->window, [pick](QWidget* w) { return w == pick; }, 80));
        QVERIFY(testsupport::waitForStillness(world->window));  // scrolled to it
        const QImage focused = shownPixels(pick);
        QTest::keyClick(pick, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(!pick->hasFocus());
        QVERIFY(testsupport::waitForStillness(world->window));
        const QImage plain = shownPixels(pick);
        const FocusMark mark = focusMark(plain, focused);
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge}) {
            const double cover = markEdgeCover(plain, focused, edge);
            QVERIFY2(cover >= 0.95, qPrintable(QStringLiteral("edge %1 drawn over %2 of its length").arg(int(edge)).arg(cover)));
        }
    }

    // A figure the editor does not change is a read-only field: a screen reader hears it as
    // read-only with its value, never as an entry to type in, and Tab stops on it with the ring
    // every field carries for the keyboard (all round it, at 3:1), so a keyboard user can read it.
    // Keys change nothing in it, and a click gives it the focus without the ring.
    void readOnlyFiguresAreReadOnlyStops_data()
    {
        QTest::addColumn<Json>("detail");  // null for new goods
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        Json typeThree = Json::parse(kDetail);
        typeThree["type"] = 3;
        QTest::newRow("stock of new goods") << Json() << "goodsStock" << "0";
        QTest::newRow("price of saved goods") << Json::parse(kDetail) << "goodsPrice" << "5";
        QTest::newRow("stock of saved goods") << Json::parse(kDetail) << "goodsStock" << "12.0";
        QTest::newRow("cost of type 3 goods") << typeThree << "goodsCost" << "3";
        QTest::newRow("price of a variant") << Json::parse(kVariants) << "variant_price_1" << "9";
        QTest::newRow("stock of a variant") << Json::parse(kVariants) << "variant_stock_num_1" << "6";
    }
    void readOnlyFiguresAreReadOnlyStops()
    {
        QFETCH(Json, detail);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        if (detail.is_null()) {
            openEditor(std::nullopt);
        } else {
            server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(detail));
            openEditor(Json {{"id", detail["id"]}, {"type", detail["type"]}, {"name", detail["name"]}});
        }
        waitForForm();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        toolkit::TextField* figure = field(name.toLatin1().constData());
        QVERIFY(figure);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(figure);
        QVERIFY(node->state().readOnly);
        QVERIFY(!node->state().editable);
        QVERIFY(node->state().focusable);
        QCOMPARE(node->text(QAccessible::Value), shown);

        QVERIFY(tabUntil(&world->window, [figure](QWidget* w) { return w == figure; }, 80));
        QVERIFY(node->state().focused);
        QVERIFY(testsupport::waitForStillness(world->window));  // scrolled to it
        const QImage rung = shownPixels(figure);
        QTest::keyClicks(figure, QStringLiteral("7"));
        QTest::keyClick(figure, Qt::Key_Backspace);
        QCOMPARE(figure->text(), shown);
        QCOMPARE(node->text(QAccessible::Value), shown);

        QTest::keyClick(figure, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(!figure->hasFocus());
        QVERIFY(testsupport::waitForStillness(world->window));
        const QImage plain = shownPixels(figure);
        const FocusMark mark = focusMark(plain, rung);
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
            const double cover = markEdgeCover(plain, rung, edge);
            QVERIFY2(cover >= 0.95, qPrintable(QStringLiteral("edge %1 drawn over %2 of its length").arg(int(edge)).arg(cover)));
        }

        QTest::mouseClick(figure, Qt::LeftButton, {}, QPoint(figure->width() / 2, figure->height() / 2));
        QTRY_VERIFY(figure->hasFocus());
        QVERIFY(testsupport::waitForStillness(world->window));
        const QImage clicked = shownPixels(figure);
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge}) {
            const double cover = markEdgeCover(plain, clicked, edge);
            QVERIFY2(cover < 0.5, qPrintable(QStringLiteral("clicked, edge %1 marked over %2 of its length").arg(int(edge)).arg(cover)));
        }
    }

    void leaveDialogClosesOnAnOutsideTap()
    {
        openEditor(Json {{"id", 7}, {"type", 1}});
        waitForForm();
        Navigator::instance().escape();
        QTRY_COMPARE(dialogTitle(), T("未保存的更改"));
        QTest::mouseClick(world->find("popupBarrier"), Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        Navigator::instance().escape();
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
        QCOMPARE(dialogButton("dialogCancel")->text(), T("继续编辑"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
    }

    // The question as drawn on a phone and in a wide window: text buttons in the brand blue at its
    // lower right. Every back asks, however soon after another guarded tap; each of the question's
    // buttons acts only when the guard admits the tap.
    void leaveQuestionLooksAndGuards_data() { addLeaveQuestionWindows(); }
    void leaveQuestionLooksAndGuards()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        openEditor(Json {{"id", 7}, {"type", 1}}, width, height);
        waitForForm();
        QWidget* back = width > height ? world->find("editGoodsBack")
                                       : static_cast<QWidget*>(world->window.findChild<toolkit::PageFrame*>()->leadingButton());
        QVERIFY(back && back->isVisible());
        DoubleTapGuard::clockMs() = [w = world.get()] { return w->now; };
        tapRightAfterAGuardedTap(world->now, back);
        QTRY_COMPARE(dialogTitle(), T("未保存的更改"));
        QVERIFY(testsupport::waitForStillness(world->window));
        world->saveScreenshot(QStringLiteral("edit_goods_leave_") + QTest::currentDataTag());
        const QStringList faults = leaveQuestionLookFaults(&world->window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // "继续编辑" right after a guarded tap does nothing; later it keeps the editor.
        tapRightAfterAGuardedTap(world->now, dialogButton("dialogCancel"));
        QVERIFY(waitUntilQuiet());
        QVERIFY(Navigator::instance().isPopupOpen());
        world->now += 300;
        QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        // "放弃变更" likewise; later it leaves.
        world->now += 300;
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        tapRightAfterAGuardedTap(world->now, dialogButton("dialogConfirm"));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        world->now += 300;
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
    }

    // Back right after Save still asks; when the save then succeeds, the editor closes and the
    // question with it.
    void saveSucceedingUnderTheLeaveDialogClosesTheEditor()
    {
        server.onJson("POST", "/m/app/goods/updateGoods", ok());
        server.hold("/m/app/goods/updateGoods");
        openEditor(Json {{"id", 7}, {"type", 1}});
        waitForForm();
        save();
        Navigator::instance().escape();  // within the double-tap window of the save
        QTRY_COMPARE(dialogTitle(), T("未保存的更改"));
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        server.release("/m/app/goods/updateGoods");
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QVERIFY(!Navigator::instance().isPopupOpen());
        QCOMPARE(server.requestsTo("/m/app/goods/updateGoods").size(), size_t(1));
    }

    // While a save runs its loading layer covers the form; a tap puts the layer away, and the
    // form under it still takes no input until the answer comes: what the user types or flips
    // then is refused, so the form shows, and the editor closes on, exactly what was sent.
    void inputDuringASaveIsRefused_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("sent");  // the body's value of that control, as a JSON pointer
        QTest::newRow("name") << "goodsName" << "/name";
        QTest::newRow("barcode") << "goodsBarCode" << "/skuList/0/barCode";
        QTest::newRow("low stock") << "goodsMinNum" << "/skuList/0/minNum";
        QTest::newRow("for-sale switch of a variant") << "variant_for_sale_0" << "/skuList/0/isSall";
    }
    void inputDuringASaveIsRefused()
    {
        QFETCH(QString, control);
        QFETCH(QString, sent);
        const bool variant = control.startsWith(QLatin1String("variant"));
        const char* path = "/m/app/goods/updateGoods";
        if (variant)
            server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(Json::parse(kVariants)));
        server.hold(path);
        openEditor(variant ? Json {{"id", 8}, {"type", 2}, {"name", "Mug"}} : Json {{"id", 7}, {"type", 1}});
        waitForForm();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QWidget* target = world->find(control.toLatin1().constData());
        QVERIFY(target);
        auto* flip = qobject_cast<QAbstractButton*>(target);
        auto* text = qobject_cast<QLineEdit*>(target);
        QVERIFY(flip || text);
        const auto shown = [flip, text] { return flip ? QString::number(flip->isChecked()) : text->text(); };
        const QString before = shown();
        save();
        QTRY_COMPARE(server.heldCount(path), 1);
        QVERIFY(world->overlay->isShowingLoading());
        QTest::mouseClick(world->overlay, Qt::LeftButton);  // the tap that puts the layer away
        QTRY_VERIFY(!world->overlay->isShowingLoading());
        target->setFocus(Qt::TabFocusReason);
        if (flip) {
            QTest::keyClick(target, Qt::Key_Space);
            QTest::mouseClick(target, Qt::LeftButton);
        } else {
            QTest::keyClick(target, Qt::Key_End);
            QTest::keyClicks(target, QStringLiteral("98"));
            QTest::keyClick(target, Qt::Key_Home);
            QTest::keyClick(target, Qt::Key_Delete);
        }
        QCOMPARE(shown(), before);
        server.release(path);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        const auto saves = server.requestsTo(path);
        QCOMPARE(saves.size(), size_t(1));
        const Json value = saves[0].json().at(Json::json_pointer(sent.toStdString()));
        if (flip)
            QCOMPARE(QString::number(value.get<int>()), before);
        else
            QCOMPARE(QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump()), before);
    }

    void deleteAsksAndKeepsTheFormWhenRefused()
    {
        openEditor(Json {{"id", 7}, {"type", 1}}, 1000, 620);
        waitForForm();
        QVERIFY(world->find("editGoodsTopBar"));
        world->saveScreenshot(QStringLiteral("edit_goods_landscape"));
        server.onJson("POST", "/m/app/goods/deleteGoods", FakeBackOffice::envelope(500, "in use"));
        QTest::mouseClick(world->find("deleteGoods"), Qt::LeftButton);
        QTRY_COMPARE(dialogTitle(), T("删除商品"));
        // The keyboard starts on Cancel: Return there deletes nothing.
        QTRY_COMPARE(dialogButton("dialogCancel")->window()->focusWidget(), static_cast<QWidget*>(dialogButton("dialogCancel")));
        QTest::keyClick(dialogButton("dialogCancel"), Qt::Key_Return);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo("/m/app/goods/deleteGoods").empty());
        QTest::mouseClick(world->find("deleteGoods"), Qt::LeftButton);
        QTRY_COMPARE(dialogTitle(), T("删除商品"));
        QTest::mouseClick(world->find("popupBarrier"), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves a tap outside does not close it
        QVERIFY(Navigator::instance().isPopupOpen());
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo("/m/app/goods/deleteGoods").size(), size_t(1));
        QVERIFY(waitUntilQuiet());  // the refusal has been read: the editor stays, without a word
        QCOMPARE(world->toast(), QString());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        QCOMPARE(server.requestsTo("/m/app/goods/deleteGoods").front().json(), Json::parse(R"({"sysTenantId":5,"goodsIds":[7]})"));
        server.onJson("POST", "/m/app/goods/deleteGoods", ok());
        QTest::mouseClick(world->find("deleteGoods"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
    }

    // Esc takes the delete question back like Cancel: nothing is sent, and the keyboard is back
    // on the Delete button it came from.
    void deleteQuestionClosesOnEscape()
    {
        openEditor(Json {{"id", 7}, {"type", 1}}, 1000, 620);
        waitForForm();
        QWidget* remove = world->find("deleteGoods");
        QVERIFY(remove);
        remove->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), remove);
        QTest::keyClick(remove, Qt::Key_Space);
        QTRY_COMPARE(dialogTitle(), T("删除商品"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialogButton("dialogCancel")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QTRY_COMPARE(QApplication::focusWidget(), remove);
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo("/m/app/goods/deleteGoods").empty());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-page"));
    }

    // Each variant has the same fields: a screen reader hears which variant a field is of, the
    // variant and the caption joined as the language reads a list (the Arabic comma in Arabic).
    void variantFieldsAreNamedWithTheirVariant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void variantFieldsAreNamedWithTheirVariant()
    {
        QFETCH(QString, language);
        toolkit::Translations::instance().setLocale(QLocale(language));
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        const QString sep = language == QLatin1String("ar") ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(Json::parse(kVariants)));
        openEditor(Json {{"id", 8}, {"type", 2}, {"name", "Mug"}});
        waitForForm();
        const struct {
            const char* field;
            QString name;
        } expected[] = {{"variant_price_0", QStringLiteral("Red") + sep + T("价格7")},
                        {"variant_cost_0", QStringLiteral("Red") + sep + T("成本")},
                        {"variant_sku_0", QStringLiteral("Red") + sep + QStringLiteral("SKU")},
                        {"variant_price_1", QStringLiteral("Blue") + sep + T("价格7")},
                        {"variant_cost_1", QStringLiteral("Blue") + sep + T("成本")},
                        {"variant_sku_1", QStringLiteral("Blue") + sep + QStringLiteral("SKU")}};
        QSet<QString> names;
        for (const auto& e : expected) {
            toolkit::TextField* f = field(e.field);
            QVERIFY2(f, e.field);
            QCOMPARE(QAccessible::queryAccessibleInterface(f)->text(QAccessible::Name), e.name);
            names.insert(e.name);
        }
        QCOMPARE(names.size(), int(std::size(expected)));
        for (const auto& [name, variant] : {std::pair {"variant_for_sale_0", QStringLiteral("Red")}, std::pair {"variant_for_sale_1", QStringLiteral("Blue")}}) {
            auto* forSale = world->find(name);
            QVERIFY2(forSale, name);
            QCOMPARE(QAccessible::queryAccessibleInterface(forSale)->text(QAccessible::Name), variant + sep + T("当前店铺可售"));
        }
        // What the field shows stays as it was: the caption above it, the bare label when empty.
        QCOMPARE(field("variant_bar_code_0")->placeholderText(), T("条形码"));
    }

    // A variant's "for sale" switch flips on Return and Enter as on Space, once a press, and the
    // save sends what it shows.
    void forSaleSwitchTakesReturn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void forSaleSwitchTakesReturn()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(Json::parse(kVariants)));
        openEditor(Json {{"id", 8}, {"type", 2}, {"name", "Mug"}});
        waitForForm();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        auto* red = world->find<toolkit::Switch>("variant_for_sale_0");
        auto* blue = world->find<toolkit::Switch>("variant_for_sale_1");
        QVERIFY(red && blue);
        QVERIFY(red->isChecked());
        QVERIFY(!blue->isChecked());
        red->setFocus(Qt::TabFocusReason);
        QTest::keyClick(red, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!red->isChecked());
        QTRY_VERIFY(!red->isDown());
        QVERIFY(!QAccessible::queryAccessibleInterface(red)->state().checked);
        blue->setFocus(Qt::TabFocusReason);
        QTest::keyClick(blue, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(blue->isChecked());
        QTRY_VERIFY(!blue->isDown());
        QVERIFY(server.requestsTo("/m/app/goods/updateGoods").empty());  // Return flipped, it did not save
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/updateGoods").size(), size_t(1));
        const Json skus = server.requestsTo("/m/app/goods/updateGoods").front().json()["skuList"];
        QCOMPARE(skus[0]["isSall"], Json(0));
        QCOMPARE(skus[1]["isSall"], Json(1));
    }

    // By keys alone: Tab reaches the representation at its ticked choice, an arrow ticks the
    // other one, and the keyboard stays there while the colours or the picture come up under it;
    // a screen reader finds that choice, and nothing else, focused. Tab then goes on to what came
    // up. A press too soon after another tap ticks nothing, and the keyboard stays on the tick.
    void representationChoiceKeepsTheKeyboard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("loaded");  // the representation the goods have
        QTest::addColumn<bool>("tooSoon");
        for (const char* language : {"en", "ar"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, picture to colour").arg(QLatin1String(language)))) << language << 2 << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, colour to picture").arg(QLatin1String(language)))) << language << 1 << false;
        }
        QTest::newRow("en, a press too soon") << "en" << 2 << true;
    }
    void representationChoiceKeepsTheKeyboard()
    {
        QFETCH(QString, language);
        QFETCH(int, loaded);
        QFETCH(bool, tooSoon);
        QVERIFY(useDisplayLanguage(language));
        const auto english = qScopeGuard([] { useDisplayLanguage(QStringLiteral("en")); });
        // Every guarded press comes a second after the last one.
        DoubleTapGuard::clockMs() = [now = QDateTime::currentMSecsSinceEpoch()]() mutable { return now += 1000; };
        const auto realClock = qScopeGuard([] { DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); }; });
        Json detail = Json::parse(kDetail);
        detail["showType"] = loaded;
        server.onJson("POST", "/m/app/goods/getGoodsDetail", ok(detail));
        openEditor(Json {{"id", 7}, {"type", 1}}, 1000, 620);
        waitForForm();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        const int other = 3 - loaded;
        const int chosen = tooSoon ? loaded : other;
        QPointer<QAbstractButton> from = world->find<QAbstractButton>(qPrintable(QStringLiteral("showType%1").arg(loaded)));
        QPointer<QAbstractButton> towards = world->find<QAbstractButton>(qPrintable(QStringLiteral("showType%1").arg(other)));
        QVERIFY(from && towards && from->isChecked());

        toolkit::firstTabStop(Navigator::instance().currentPage())->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(&world->window, [](QWidget* w) { return w->objectName().startsWith(QLatin1String("showType")); }));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(from.data()));
        if (tooSoon) {
            DoubleTapGuard::clockMs() = [] { return qint64(9'000'000); };
            QVERIFY(DoubleTapGuard::allows());  // a tap somewhere a moment ago
        }
        // The arrow that points at the other choice on the screen (mirrored in Arabic).
        const bool otherOnTheRight = towards->mapTo(&world->window, QPoint()).x() > from->mapTo(&world->window, QPoint()).x();
        QTest::keyClick(from, otherOnTheRight ? Qt::Key_Right : Qt::Key_Left);
        QTRY_COMPARE(editor()->showType(), chosen);
        QVERIFY2(from && towards, "the choice was made anew under the keyboard");
        QAbstractButton* ticked = tooSoon ? from.data() : towards.data();
        QAbstractButton* unticked = tooSoon ? towards.data() : from.data();
        const char* shownName = chosen == 1 ? "colorGrid" : "pickPicture";
        QTRY_VERIFY(world->find(shownName) && world->find(shownName)->isVisible());
        QWidget* shown = world->find(shownName);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ticked));
        QVERIFY(ticked->isChecked() && !unticked->isChecked());
        const QList<QAccessibleInterface*> focused = focusedNodesUnder(QAccessible::queryAccessibleInterface(&world->window));
        QVERIFY2(focused.size() == 1, qPrintable(describedNodes(focused)));
        QCOMPARE(focused.front()->text(QAccessible::Name), ticked->text());
        QVERIFY(focused.front()->state().checked);
        QTest::keyClick(ticked, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY2(next && (next == shown || shown->isAncestorOf(next)), next ? qPrintable(next->objectName()) : "nothing");
    }

    // A control of the form that its scroll area holds out of sight is, to a screen reader, not
    // showing and has no place, though the form around it shows; scrolled back into sight it is
    // showing again, where it is drawn. Scrolled with the keys of the form's scroll bar.
    void controlsOutOfSightAreNotShowing_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("awayKey");  // the bar's key that scrolls the control out of sight
        QTest::addColumn<int>("backKey");  // and the one that brings it back
        QTest::newRow("radio far below") << "showType1" << int(Qt::Key_Home) << int(Qt::Key_End);
        QTest::newRow("colour grid far below") << "colorGrid" << int(Qt::Key_Home) << int(Qt::Key_End);
        QTest::newRow("radio scrolled above") << "unit1" << int(Qt::Key_End) << int(Qt::Key_Home);
        QTest::newRow("drop-down scrolled above") << "goodsCategory" << int(Qt::Key_End) << int(Qt::Key_Home);
    }
    void controlsOutOfSightAreNotShowing()
    {
        QFETCH(QString, control);
        QFETCH(int, awayKey);
        QFETCH(int, backKey);
        openEditor(std::nullopt, 430, 600);
        waitForForm();
        QWidget* target = world->find(qPrintable(control));
        auto* scroll = world->find<QScrollArea>("editGoodsScroll");
        QVERIFY(target && scroll && scroll->isAncestorOf(target));
        QScrollBar* bar = scroll->verticalScrollBar();
        const QRect port(scroll->viewport()->mapToGlobal(QPoint()), scroll->viewport()->size());
        const auto place = [target] { return QRect(target->mapToGlobal(QPoint()), target->size()); };
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(target);
        QVERIFY(node);

        QTest::keyClick(bar, Qt::Key(awayKey));
        QTRY_VERIFY2(!place().intersects(port), "the control stays in sight");
        QVERIFY(target->isVisible());
        QTRY_VERIFY(node->state().invisible);
        QVERIFY(node->state().offscreen);
        QVERIFY2(node->rect().isEmpty(), qPrintable(QStringLiteral("placed at %1,%2").arg(node->rect().x()).arg(node->rect().y())));

        QTest::keyClick(bar, Qt::Key(backKey));
        QTRY_VERIFY2(port.contains(place()), "the control does not come wholly into sight");
        QTRY_VERIFY(!node->state().invisible);
        QVERIFY(!node->state().offscreen);
        QCOMPARE(node->rect(), place());
    }

    // The demo service takes what the editor sends and gives it back in the detail.
    void demoServiceRoundTrip()
    {
        server.clearScripts();
        DemoGoods::install(server);
        openEditor(Json {{"id", 1001}, {"type", 2}});
        waitForForm();
        QVERIFY(world->find("variantsSection"));
        type("variant_cost_1", QStringLiteral("1.5"));
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        PostOptions options;
        options.data = Json {{"goodsId", 1001}, {"setAreaId", 0}, {"shopId", 11}, {"sysTenantId", 5}};
        const auto detail = valueOf(HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/getGoodsDetail")), options));
        QVERIFY(detail);
        QCOMPARE((*detail)["data"]["skuList"][1]["cost"], Json(1.5));
    }
};

QTEST_MAIN(TestEditGoods)
#include "tst_edit_goods.moc"

const char* const kDetail = R"({
  "id": 7, "type": 1, "name": "Tea", "memo": "", "unit": 1, "showType": 2, "color": 3, "goodsTypeId": 4,
  "picUrl": "https://cdn.example/goodsImg/old.jpg", "isStock": 1,
  "skuList": [{"id": 71, "sku": "T1", "name": "Tea", "barCode": "5012", "minNum": 2, "stockNum": 12.0, "price": 5, "cost": 3, "isSall": 1}],
  "goodsBatchingList": [{"batchingId": 1, "id": 501}], "goodsTaxList": [{"setTaxId": 2, "id": 601}],
  "goodsDiscountList": [{"id": 1, "setDiscountId": 701, "isChecked": true}]})";

const char* const kVariants = R"({
  "id": 8, "type": 2, "name": "Mug", "unit": 1, "showType": 1, "color": 1, "goodsTypeId": 0, "isStock": 1,
  "skuList": [{"id": 81, "sku": "M1", "name": "Red", "barCode": null, "minNum": 1, "stockNum": 4, "price": null, "cost": 2, "isSall": 1},
              {"id": 82, "sku": "M2", "name": "Blue", "minNum": 1, "stockNum": 6, "price": 9, "cost": 2, "isSall": 0}],
  "goodsBatchingList": [], "goodsTaxList": [], "goodsDiscountList": []})";

