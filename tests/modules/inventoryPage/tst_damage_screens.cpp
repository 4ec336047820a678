/*
 * Walks the damage report screens as a user would: list, editor, goods picker, line page and
 * report detail. One fake service answers as the demo tenant and keeps what is saved; the other is
 * scripted by the test at hand. A test builds a window world over one of them, acts by clicks,
 * keys or controller calls, then compares texts, route, toast and recorded requests. Lines live in
 * the editor's parallel lists, are completed on the line page through shared pointers, and leave
 * as photo uploads followed by one report. Clock, file picker, camera source and locale are
 * process-wide and are put back afterwards.
 */
#include "DemoDamage.h"
#include "DemoGoods.h"
#include "DemoInventory.h"
#include "InventoryTestWorld.h"
#include "model/ScrapListModel.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapBinding.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapView.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddView.h"
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailBinding.h"
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailView.h"
#include "platform/CameraCapture.h"
#include "platform/ImageFilePicker.h"
#include "support/AccessibleItems.h"
#include "support/DrawnControl.h"
#include "support/DrawnSizes.h"
#include "support/NumberEntry.h"
#include "support/FocusMarks.h"
#include "support/StillCamera.h"
#include "toolkit/IconButton.h"
#include "toolkit/ListContainer.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/PageFrame.h"
#include "toolkit/TextField.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/LoadRetryIcon.h"
#include "widget/NetworkImage.h"
#include "widget/PickerRow.h"
#include "widget/SingleLineElidedLabel.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

// A shop of the demo tenant, which the demo service saves reports for.

std::vector<toolkit::RouteEntry> damageRoutes()
{
    // The worlds in this class get the whole set, so a test can start on the list or go straight
    // to a later page by its route name.
    return {routePage<ScrapBinding, ScrapView>("/scrap"), routePage<ScrapAddBinding, ScrapAddView>("/scrap-add"),
            routePage<ScrapGoodAddBinding, ScrapGoodAddView>("/scrap-good-add"),
            routePage<ScrapGoodDetailBinding, ScrapGoodDetailView>("/scrap-good-detail"),
            routePage<ScrapDetailBinding, ScrapDetailView>("/scrap-detail")};
}

// Looks on the current page only and skips hidden widgets, giving an empty list when there is no
// page. Callers index the result, so rows and photos have to be created in display order.
template <class T = QWidget>
QList<T*> allShown(const char* name)
{
    QList<T*> out;
    if (QWidget* page = toolkit::Navigator::instance().currentPage())
        for (T* w : page->findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisible())
                out << w;
    return out;
}

// Searches the widgets of the whole application, because dialogs and the photo sheet do not belong
// to the page. Tests use a null result as the sign that a dialog has closed.
QPushButton* anyButton(const char* name)
{
    for (auto* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->objectName() == QLatin1String(name) && b->isVisible())
            return b;
    return nullptr;
}

// Picture files of distinct colours and sizes, as a user would pick them.
struct PictureFiles {
    // Removes the directory and its pictures when the struct goes, so the struct has to outlive
    // the picking and the comparison of the bytes.
    QTemporaryDir dir;
    QStringList make(const QString& stem, int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            QImage image(40 + i * 10, 30 + i * 20, QImage::Format_RGB32);
            // Stem length and index both shift the hue: "a" gives 40 and 110, "bb" gives 80, 150
            // and 220. The five pictures of one report thus differ in their bytes, which makes a
            // swapped upload visible.
            image.fill(QColor::fromHsv((stem.size() * 40 + i * 70) % 360, 200, 220));
            const QString path = dir.filePath(stem + QString::number(i) + QStringLiteral(".png"));
            image.save(path);
            paths << path;
        }
        return paths;
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        // A file that can't be opened gives empty bytes, which no uploaded picture equals, so the
        // comparison fails rather than passes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Replaces the file dialog by a ready answer holding a copy of the paths. It stays in force until
// cleanup() resets the picker, so it has to be set before the files choice is tapped.
void pickFiles(const QStringList& paths)
{
    ImageFilePicker::handler() = [paths](const QString&, const QString&) { return Future<QStringList>::ready(paths); };
}

// Null when no page is open or the icon is hidden, so it serves both to wait for the icon and to
// find the place to click.
LoadRetryIcon* retryIcon()
{
    QWidget* page = toolkit::Navigator::instance().currentPage();
    for (LoadRetryIcon* icon : page ? page->findChildren<LoadRetryIcon*>() : QList<LoadRetryIcon*>())
        if (icon->isVisible())
            return icon;
    return nullptr;
}

// May be null, so openEditor() checks it once before the tests go on to use it without a check.
ScrapAddController* editor()
{
    return toolkit::Registry::instance().tryFind<ScrapAddController>();
}

// An editor line ready to save: quantity 2, discounted price 1, with these photos.
// A small picture of its own for each name, so that a test can tell the uploads apart.
QByteArray pictureNamed(const QString& name)
{
    int hue = 0;
    // A small hash turns the name into a colour: "one" ends at hue 22 and "two" at 76. The width,
    // 8 plus the name's length, can't tell those two apart, since both give 11 pixels.
    for (const QChar c : name)
        hue = (hue * 31 + c.unicode()) % 360;
    QImage image(8 + int(name.size()), 6, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue, 200, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open before the image can be written into it as PNG.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Fills the editor without the picker or the line page. Goods, quantity controller and detail go
// into three lists that are read by the same index, so the three have to grow together. The
// figures agree with each other: 2 x (4.50 - 1) = 7.00. No cost is looked up on this way.
void addLine(ScrapAddController* c, const Json& skuLine, const QStringList& photoNames)
{
    QList<QByteArray> photos;
    for (const QString& name : photoNames)
        photos << pictureNamed(name);
    c->selectGoods.push_back(PurchaseGoodModel::fromJson(skuLine));
    c->numController.push_back(std::make_shared<toolkit::TextEditingController>(QStringLiteral("2")));
    auto detail = std::make_shared<ScrapLineDetail>();
    detail->goodName = QString::fromStdString(skuLine["goodsName"].get<std::string>());
    detail->discount = QStringLiteral("1");
    detail->price = QStringLiteral("4.50");
    detail->scrapPrice = QStringLiteral("7.00");
    detail->pic = photos;
    c->lineExtras.push_back(detail);
}

}  // namespace

// Both services run for the whole class, while the world is built by the test and dropped in
// cleanup(). Whatever a test replaces on the demo service has to be put back, since later tests
// use the same one.
class TestDamageScreens : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;   // the demo tenant
    FakeBackOffice scripted; // answers scripted per case
    // Declared after both services, so it is destroyed before them.
    std::unique_ptr<InventoryWorld> world;
    // Moves by 1000 ms whenever the guard reads it, so it needs no manual advance between taps.
    qint64 m_clock = 10'000'000;
    // The demo service's own upload answer, kept so that a test can wrap it or replace it and
    // cleanup() can restore it.
    FakeBackOffice::Handler demoUpload;

    QString route() const { return toolkit::Navigator::instance().currentRoute(); }
    // The line page of a new line of the goods Cups (SKU 41, named `skuName`), over "/sale".
    ScrapLineArgs openNewLine(const QString& skuName)
    {
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/sale"));
        ScrapLineArgs args;
        Json goods = json(R"({"goodsId":4,"goodsName":"Cups","goodsSkuId":41,"type":2})");
        goods["goodsSkuName"] = skuName.toStdString();
        args.selectGoodsDetail = PurchaseGoodModel::fromJson(goods);
        args.numController = std::make_shared<toolkit::TextEditingController>();
        args.userDetail = ScreenWorld::home()->userDetail;
        args.shopDetail = ScreenWorld::home()->saleShop;
        // forNewLine() hands back the detail under a more general type, while the page's arguments
        // want the concrete one.
        args.goodDetail = std::static_pointer_cast<ScrapLineDetail>(ScrapLineDetail::forNewLine(args.selectGoodsDetail));
        args.goodCost = std::make_shared<SkuCosts>();
        toolkit::Navigator::instance().toNamed(QStringLiteral("/scrap-good-detail"), QVariant::fromValue(args));
        return args;
    }
    // Needs a world that is already open. The editor is pushed over whatever route that world
    // started on, and closing it later leads back there.
    void openEditor()
    {
        InventoryEditorArgs args;
        args.userDetail = ScreenWorld::home()->userDetail;
        args.shopDetail = ScreenWorld::home()->saleShop;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/scrap-add"), QVariant::fromValue(args));
        QVERIFY(world->settled());
        QVERIFY(editor());
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        // The three installers together script one demo service: goods, stock and damage reports.
        // They run before it starts to answer.
        DemoGoods::install(server);
        DemoInventory::install(server);
        DemoDamage::install(server);
        QVERIFY(server.start() > 0);
        QVERIFY(scripted.start() > 0);
        // Fetched once while the script is still the original one; the check stops the run if the
        // demo has none, since cleanup() puts this handler back after each test.
        demoUpload = server.script("POST", "/m/app/common/uploadFile");
        QVERIFY(bool(demoUpload));
    }
    void init()
    {
        // Every guarded tap comes a second after the last one.
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
    }
    void cleanup()
    {
        // Waiting comes first: a reply must not arrive after the page that asked for it has been
        // destroyed.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        // Picker, camera and guard clock are global hooks. The clock lambda of init() also holds
        // this, so it is replaced by the system clock here.
        ImageFilePicker::resetForTests();
        CameraCapture::setSourceForTests(nullptr);
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
        // aFailedUploadStopsTheSave puts a failing handler in this place; without the restore its
        // counter would go on running in later tests.
        server.on("POST", "/m/app/common/uploadFile", demoUpload);
    }

    // A new user writes a damage report: two goods, each completed on its line page with
    // photos, saved in one go.
    void writeADamageReportAsAUser()
    {
        world = std::make_unique<InventoryWorld>(server, damageRoutes(), QStringLiteral("/scrap"), demoShop());
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        // Row 0 of the list is a day header, so row 1 is the newest report. Its code is kept to
        // tell later that another report has taken its place.
        const QString newestBefore =
            shown<toolkit::ListContainer>("pagedList")->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"))->text();
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/scrap-add"));
        QVERIFY(world->settled());
        // Nothing chosen yet.
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(anyButton("dialogConfirm"));
        QCOMPARE(anyButton("dialogCancel")->text(), T("取消9"));
        QTest::mouseClick(anyButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->toast(), T("请选择商品"));
        world->overlay()->dismiss();
        QTest::mouseClick(anyButton("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!anyButton("dialogConfirm"));

        // The picker: two goods.
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/scrap-good-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
        QVERIFY(textsFit(world->page()));
        // A click on a row ticks it, and both ticks have to survive until the confirm, which hands
        // two lines to the editor.
        QVERIFY(clickRow("pickerRows", 1));
        QVERIFY(clickRow("pickerRows", 3));
        world->shot(QStringLiteral("scrap-good-add"));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/scrap-add"));
        QVERIFY(world->settled());
        QTRY_COMPARE(allShown<PickerRow>("scrapLine").size(), 2);
        // A line chosen in the picker gets its detail at once, before its line page has ever been
        // opened.
        QCOMPARE(editor()->lineExtras.size(), size_t(2));

        // A line never opened stops the save at its discounted price.
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(anyButton("dialogConfirm"));
        QTest::mouseClick(anyButton("dialogConfirm"), Qt::LeftButton);
        const QString firstName = editor()->lineDetail(0)->goodName;
        // The message begins with the goods name, so that the user knows which line to open.
        QTRY_COMPARE(world->toast(), firstName + T("折扣价格不能为空"));
        world->overlay()->dismiss();
        QTest::mouseClick(anyButton("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!anyButton("dialogConfirm"));

        PictureFiles files;
        const QStringList first = files.make(QStringLiteral("a"), 2);
        const QStringList second = files.make(QStringLiteral("bb"), 3);
        // Leaves the line page open with its entries unsaved, so the caller can look at it, try a
        // further photo and then save. A failed check inside returns from the lambda and not from
        // the test.
        const auto completeLine = [&](int row, const QString& quantity, const QString& discount, const QStringList& photos) {
            QTest::mouseClick(allShown<PickerRow>("scrapLine").at(row), Qt::LeftButton);
            QCOMPARE(route(), QStringLiteral("/scrap-good-detail"));
            QVERIFY(world->settled());
            QTRY_VERIFY(shown<QLineEdit>("scrapLineQuantity"));
            // The full price comes from the service, so text in this field means that the lookup
            // has been answered before the discount is typed.
            QVERIFY(!shown<QLineEdit>("scrapLinePrice")->text().isEmpty());
            QTest::keyClicks(shown<QLineEdit>("scrapLineQuantity"), quantity);
            QTest::keyClicks(shown<QLineEdit>("scrapLineDiscount"), discount);
            // A line takes no remark: the report carries none per line.
            QVERIFY(!shown<QLineEdit>("scrapLineMemo"));
            pickFiles(photos);
            QTest::mouseClick(shown<QPushButton>("scrapLinePhotoButton"), Qt::LeftButton);
            QTRY_VERIFY(anyButton("scrapPhotoFiles"));
            QTest::mouseClick(anyButton("scrapPhotoFiles"), Qt::LeftButton);
            // The sheet closes by itself after a choice, and the photos appear once it has handed
            // the files over.
            QTRY_VERIFY(!anyButton("scrapPhotoFiles"));
            QTRY_COMPARE(allShown<NetworkImage>("scrapLinePhoto").size(), photos.size());
        };
        completeLine(0, QStringLiteral("2"), QStringLiteral("1"), first);
        for (NetworkImage* photo : allShown<NetworkImage>("scrapLinePhoto"))
            QVERIFY(photo->hasPicture() && photo->width() == toolkit::scaledWidth(150));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("scrap-good-detail"));
        // The bar's Save is read and pressed where it is drawn.
        QVERIFY(clickDrawn(shown<QPushButton>("scrapLineSave")));
        QCOMPARE(route(), QStringLiteral("/scrap-add"));
        completeLine(1, QStringLiteral("1"), QStringLiteral("0.5"), second);
        // A fourth photo is refused.
        QTest::mouseClick(shown<QPushButton>("scrapLinePhotoButton"), Qt::LeftButton);
        // Compared without waiting: with three photos on the line the refusal comes within the
        // click, and no photo sheet gets in the way.
        QCOMPARE(world->toast(), T("最多上传三张照片"));
        world->overlay()->dismiss();
        QVERIFY(clickDrawn(shown<QPushButton>("scrapLineSave")));
        QCOMPARE(route(), QStringLiteral("/scrap-add"));
        QVERIFY(world->settled());
        // The quantity typed on the line page has come back to the editor's row through the shared
        // controller.
        QTRY_COMPARE(allShown<PickerRow>("scrapLine").at(0)->trailingText(), QStringLiteral("2"));
        QTest::keyClicks(shown<QLineEdit>("memoText"), QStringLiteral("Delivery damage"));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("scrap-add"));

        // The counts below, of uploads, reports and list loads, have to start at zero.
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(anyButton("dialogConfirm"));
        QTest::mouseClick(anyButton("dialogConfirm"), Qt::LeftButton);
        // Five uploads go before the report is sent, so this wait is longer than the default.
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/app/stockDamage/add").size(), size_t(1), testsupport::waitMs(20000));
        const auto uploads = server.requestsTo("/m/app/common/uploadFile");
        QCOMPARE(uploads.size(), size_t(5));
        // The expected order is line by line: two photos of the first line, then three of the
        // second.
        const QStringList order = first + second;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(uploads[size_t(i)].formValue("folderPath"), std::string("scrapPhoto"));
            QCOMPARE(uploads[size_t(i)].form.at("file").filename, std::string("scrap.png"));
            // Picked files go up byte for byte. A picture encoded anew on the way would fail here
            // even if it looked the same.
            QCOMPARE(QByteArray::fromStdString(uploads[size_t(i)].form.at("file").content), PictureFiles::bytesOf(order[i]));
        }
        const Json body = server.requestsTo("/m/app/stockDamage/add").front().json();
        QCOMPARE(body["detailDtos"][0]["picList"].size(), size_t(2));
        QCOMPARE(body["detailDtos"][1]["picList"].size(), size_t(3));
        QCOMPARE(body["memo"], Json("Delivery damage"));
        QCOMPARE(body["detailDtos"][0]["stockNum"], Json(2.0));
        QCOMPARE(body["detailDtos"][1]["rebatePrice"], Json(0.5));
        // The line page looked the cost up, so it is a number here; savingUploadsEveryPhotoInOrder
        // shows null for lines that never went through that page.
        QVERIFY(body["detailDtos"][0]["cost"].is_number());
        // The editor closes with "refreshPage" and the list reloads with the new report on top.
        QTRY_COMPARE(route(), QStringLiteral("/scrap"));
        // One single load since the log was cleared: the one that follows the editor's close.
        QTRY_COMPARE(server.requestsTo("/m/app/stockDamage/list").size(), size_t(1));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        const QString newest = shown<toolkit::ListContainer>("pagedList")->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"))->text();
        QVERIFY(newest != newestBefore);

        // Its detail shows the uploaded photos, line by line.
        QVERIFY(clickRow("pagedList", 1));
        QCOMPARE(route(), QStringLiteral("/scrap-detail"));
        // Two photos of the first line and three of the second. Their addresses point to the
        // upload folder, so they are the pictures just sent and not samples of the demo.
        QTRY_COMPARE(allShown<NetworkImage>("scrapDetailPhoto").size(), 5);
        for (NetworkImage* photo : allShown<NetworkImage>("scrapDetailPhoto"))
            QVERIFY(photo->source().contains(QStringLiteral("/demo-uploads/scrapPhoto/")));
    }

    // The photos go up one by one in line order; the report names their addresses line by line.
    void savingUploadsEveryPhotoInOrder()
    {
        // Starts on another page, so that the editor lies over "/sale" and no damage list mixes
        // its requests into the log.
        world = std::make_unique<InventoryWorld>(server, damageRoutes(), QStringLiteral("/sale"), demoShop());
        openEditor();
        const Json skus = DemoInventory::skuLines();
        addLine(editor(), skus[0], {"one", "two"});
        addLine(editor(), skus[1], {"three", "four", "five"});
        server.clearRequests();
        // Calls the controller directly, without the dialog; the future gives true when the report
        // has been saved.
        QCOMPARE(valueOf(editor()->submit()), std::optional<bool>(true));
        const auto uploads = server.requestsTo("/m/app/common/uploadFile");
        QList<QByteArray> sent;
        for (const auto& u : uploads)
            sent << QByteArray::fromStdString(u.form.at("file").content);
        QList<QByteArray> expected;
        // Names and pictures correspond one to one, so comparing the bytes in sequence shows a
        // swap as well as a loss.
        for (const char* name : {"one", "two", "three", "four", "five"})
            expected << pictureNamed(QString::fromLatin1(name));
        QCOMPARE(sent, expected);
        const Json body = server.requestsTo("/m/app/stockDamage/add").front().json();
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The keys are compared in the order they were written, so a field that is moved, added or
        // dropped fails here, for the report as for its lines below.
        QCOMPARE(keys.join(','), QStringLiteral("detailDtos,setAreaId,setAreaName,memo,shopId,shopName,sysTenantId,userDutyId,userId,userName"));
        QStringList lineKeys;
        for (auto it = body["detailDtos"][0].begin(); it != body["detailDtos"][0].end(); ++it)
            lineKeys << QString::fromStdString(it.key());
        QCOMPARE(lineKeys.join(','),
                 QStringLiteral("cost,goodsId,goodsName,goodsSkuId,goodsSkuName,lossAmount,price,rebatePrice,unit,type,sku,stockNum,picList"));
        QCOMPARE(body["detailDtos"][0]["cost"], Json());  // never looked up on a line page
        // rfind with position 0 looks at the beginning alone, so a result of 0 means that the
        // address starts with the service's host.
        QCOMPARE(body["detailDtos"][1]["picList"][2]["url"].get<std::string>().rfind(server.hostUrl(), 0), size_t(0));
        QCOMPARE(body["sysTenantId"], Json(11));
        QCOMPARE(body["shopId"], Json(11));
    }

    // A failed upload is told at once with its code, the spinner gone, while the line's other
    // photos still go up; the save stops after that line ("图片上传失败" last), and a later save
    // starts every upload again.
    void aFailedUploadStopsTheSave()
    {
        world = std::make_unique<InventoryWorld>(server, damageRoutes(), QStringLiteral("/sale"), demoShop());
        openEditor();
        const Json skus = DemoInventory::skuLines();
        addLine(editor(), skus[0], {"one", "two", "three"});
        addLine(editor(), skus[1], {"four", "five"});
        // Shared with the handler, which the service may call from elsewhere, hence the atomic and
        // the shared ownership.
        auto calls = std::make_shared<std::atomic<int>>(0);
        const FakeBackOffice::Handler upload = demoUpload;
        server.on("POST", "/m/app/common/uploadFile", [calls, upload](const FakeBackOffice::Request& r) {
            // Just the second call fails, so photo "two" is refused while "one" and "three" pass.
            // Later calls pass as well, which lets the second save succeed with the same script.
            if (++*calls == 2)
                return FakeBackOffice::json(FakeBackOffice::envelope(500, "disk full"));
            return upload(r);
        });
        server.clearRequests();
        const std::string third = pictureNamed(QStringLiteral("three")).toStdString();
        // Holds the upload whose bytes are those of "three". That gives a fixed moment after the
        // failure and before the end of the line, at which toast and spinner can be looked at.
        server.hold("/m/app/common/uploadFile", [third](const FakeBackOffice::Request& r) {
            const auto file = r.form.find("file");
            return file != r.form.end() && file->second.content == third;
        });
        const Future<bool> saving = editor()->submit();
        QTRY_COMPARE(server.heldCount("/m/app/common/uploadFile"), 1);  // the third photo waits
        QVERIFY(!world->overlay()->isShowingLoading());
        QCOMPARE(world->toast(), ZorvRequestResult::failureMessage(FakeBackOffice::envelope(500, "disk full")));
        QVERIFY(world->toast().contains(QStringLiteral("500")));
        server.release("/m/app/common/uploadFile");
        QCOMPARE(valueOf(saving), std::optional<bool>(false));
        QCOMPARE(server.requestsTo("/m/app/common/uploadFile").size(), size_t(3));  // line 1's three, none of line 2
        QCOMPARE(server.requestsTo("/m/app/stockDamage/add").size(), size_t(0));
        // The closing message replaces the one with the code, which is why that one had to be read
        // while the third upload was held.
        QCOMPARE(world->toast(), T("图片上传失败"));
        // The failed save has to release the editor again, or the next one could not start.
        QVERIFY(editor()->canSubmit);

        world->overlay()->dismiss();
        server.clearRequests();
        QCOMPARE(valueOf(editor()->submit()), std::optional<bool>(true));
        // Three photos of the first line and two of the second: the two that had already gone up
        // are sent once more, and none is remembered from the first try.
        QCOMPARE(server.requestsTo("/m/app/common/uploadFile").size(), size_t(5));
        const Json body = server.requestsTo("/m/app/stockDamage/add").front().json();
        QCOMPARE(body["detailDtos"][0]["picList"].size(), size_t(3));
        QCOMPARE(body["detailDtos"][1]["picList"].size(), size_t(2));
    }

    // In the toast column NAME and a digit stand for the goods name of the line with that index;
    // saveChecks() puts the real name in, as it is known only after the lines exist.
    void saveChecks_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QStringList>("discounts");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no discounted price") << QStringList {"2", "1"} << QStringList {"1", ""} << "NAME1折扣价格不能为空";
        QTest::newRow("zero quantity") << QStringList {"0", "1"} << QStringList {"1", "1"} << "NAME0数量不能为空";
        QTest::newRow("empty quantity: no sum") << QStringList {"", "999999"} << QStringList {"1", "1"} << "NAME0数量不能为空";
        // Each quantity is allowed by itself; 600000 + 600000 = 1200000 is over the cap of 999999.
        QTest::newRow("sum over the cap") << QStringList {"600000", "600000"} << QStringList {"1", "1"} << "商品数量总和不能超过999999";
        QTest::newRow("sum after a failed line") << QStringList {"999999", "0", "999999"} << QStringList {"1", "1", "1"}
                                                 << "商品数量总和不能超过999999";
    }
    void saveChecks()
    {
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, discounts);
        QFETCH(QString, toast);
        world = std::make_unique<InventoryWorld>(server, damageRoutes(), QStringLiteral("/sale"), demoShop());
        openEditor();
        const Json skus = DemoInventory::skuLines();
        for (int i = 0; i < quantities.size(); ++i) {
            addLine(editor(), skus[size_t(i)], {});
            // addLine() has set valid defaults, which are overwritten here, so a data row states
            // only what matters to its case.
            editor()->numController.back()->setText(quantities[i]);
            editor()->lineDetail(size_t(i))->discount = discounts[i];
        }
        server.clearRequests();
        QCOMPARE(valueOf(editor()->submit()), std::optional<bool>(false));
        QString expected = toast;
        // "NAME0数量不能为空" splits into index 0 and the message key. The name goes in front of the
        // translated key; a toast without the prefix is translated as a whole.
        const QRegularExpression line(QStringLiteral("^NAME(\\d)(.*)$"));
        if (const auto m = line.match(toast); m.hasMatch())
            expected = editor()->lineDetail(size_t(m.captured(1).toInt()))->goodName + T(m.captured(2).toUtf8().constData());
        else
            expected = T(toast.toUtf8().constData());
        QCOMPARE(world->toast(), expected);
        QVERIFY(server.requestsTo("/m/app/common/uploadFile").empty());
        QVERIFY(server.requestsTo("/m/app/stockDamage/add").empty());
    }

    // The list asks once for 100 reports of the shop (no type), searches here case-sensitively,
    // and opens a report with its photos.
    void damageListAsAUser()
    {
        world = std::make_unique<InventoryWorld>(server, damageRoutes(), QStringLiteral("/scrap"), demoShop());
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        const auto sent = server.requestsTo("/m/app/stockDamage/list");
        QCOMPARE(sent.size(), size_t(1));
        // The whole body is compared as text, so page size, empty search and the order of the keys
        // are fixed along with the shop.
        QCOMPARE(sent[0].json().dump(), json(R"({"pageNum":1,"pageSize":100,"search":"","shopIds":[11],"setAreaId":1,"sysTenantId":11})").dump());
        auto* rows = shown<toolkit::ListContainer>("pagedList");
        // The first report has to lie wholly inside the viewport, or a user could not see it
        // without scrolling.
        QVERIFY(rows->viewport()->rect().contains(rows->rowWidget(1)->geometry()));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("scrap"));
        auto* c = toolkit::find<ScrapController>();
        const int all = c->rowCount();
        QVERIFY(all > 3);
        // Codes are written with capital letters, so "bs" finds nothing and "BS" finds the same
        // number of reports as no search at all.
        c->searchController.setText(QStringLiteral("bs"));
        QTRY_COMPARE(c->rowCount(), 0);
        c->searchController.setText(QStringLiteral("BS"));
        QTRY_COMPARE(c->rowCount(), all);
        c->searchController.clear();
        // Still the one request of the start: searching works on the reports that are already
        // loaded.
        QCOMPARE(server.requestsTo("/m/app/stockDamage/list").size(), size_t(1));

        // A report of the demo's own with photos (other cases here save reports whose photos are
        // not pictures).
        for (int row = 1; row < rows->rowCount(); ++row) {
            QWidget* w = shown<toolkit::ListContainer>("pagedList")->rowWidget(row);
            if (!w || !w->findChild<QLabel*>(QStringLiteral("documentCode")) || !clickRow("pagedList", row))
                continue;  // a day header, or off screen
            QVERIFY(world->settled());
            QTRY_VERIFY(shown<QLabel>("scrapDetailCode"));
            const auto photos = allShown<NetworkImage>("scrapDetailPhoto");
            // The address tells the origins apart: pictures saved by other tests lie under
            // "/demo-uploads/".
            if (!photos.isEmpty() && photos.front()->source().contains(QStringLiteral("/demo-images/")))
                break;
            toolkit::Navigator::instance().back();
            QTRY_COMPARE(route(), QStringLiteral("/scrap"));
            QVERIFY(world->settled());
        }
        QCOMPARE(route(), QStringLiteral("/scrap-detail"));
        QVERIFY(world->settled());
        QTRY_VERIFY(allShown<NetworkImage>("scrapDetailPhoto").front()->hasPicture());
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("scrap-detail-demo"));
        // The report scrolls with the application's slim bar.
        const QString barFault = slimBarFault(world->page()->findChild<QScrollArea*>()->verticalScrollBar());
        QVERIFY2(barFault.isEmpty(), qPrintable(barFault));
        QTest::keyClick(world->page(), Qt::Key_Escape);
        QTRY_COMPARE(route(), QStringLiteral("/scrap"));
        QCOMPARE(server.requestsTo("/m/app/stockDamage/list").size(), size_t(1));  // the detail's return reloads nothing
    }

    // A late answer of the shop the user left is dropped.
    void lateAnswerOfTheLeftShopIsDropped()
    {
        // The world of this test starts with shop 7. The same condition chooses the answer and the
        // request to hold, so the two can't drift apart.
        const auto ofShopA = [](const FakeBackOffice::Request& r) { return r.json()["shopIds"][0] == 7; };
        scripted.on("POST", "/m/app/stockDamage/list", [ofShopA](const FakeBackOffice::Request& r) {
            const bool shopA = ofShopA(r);
            const Json row = Json {{"id", shopA ? 1 : 9}, {"code", shopA ? "OLD" : "NEW"}, {"createTime", 1765000000}};
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", Json {{"list", Json::array({row})}}));
        });
        scripted.hold("/m/app/stockDamage/list", ofShopA);
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/scrap"));
        auto* c = toolkit::find<ScrapController>();
        // The first load has to be on its way before the shop changes, or there would be no late
        // answer to drop.
        QTRY_COMPARE(scripted.heldCount("/m/app/stockDamage/list"), 1);
        c->applyShop(json(R"({"setAreaId":4,"setAreaName":"South","shopId":8,"shopName":"Quay"})"));
        // The load of shop 8 ends while the one of shop 7 is still held, so the old answer arrives
        // at a list that is already complete.
        QTRY_VERIFY(!c->isLoading());
        scripted.release("/m/app/stockDamage/list");  // the left shop answers last
        QVERIFY(waitUntilQuiet());
        QVERIFY(!c->loadFailed());
        QCOMPARE(c->rowCount(), 1);
        // rowCount() counts one report, but in the groups it stands at index 1, behind its day
        // header.
        QCOMPARE(c->groups().rowAt(1).code, QStringLiteral("NEW"));
    }

    // An answer without a list is no empty list: the retry icon, no inbox, and no retry by
    // itself; a tap on the icon asks again.
    void answerWithoutAListFails_data()
    {
        // Both answers carry the code 200, so the failure has to come from the missing or null
        // list and not from the envelope.
        QTest::addColumn<Json>("data");
        QTest::newRow("no list") << Json::object();
        QTest::newRow("null list") << Json {{"list", nullptr}};
    }
    void answerWithoutAListFails()
    {
        QFETCH(Json, data);
        scripted.onEnvelope("POST", "/m/app/stockDamage/list", 200, "ok", data);
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/scrap"));
        auto* c = toolkit::find<ScrapController>();
        QTRY_VERIFY(c->loadFailed());
        QVERIFY(waitUntilQuiet());  // a retry would have been scheduled and sent by now
        const auto sent = [this] { return scripted.requestsTo("/m/app/stockDamage/list").size(); };
        QCOMPARE(sent(), size_t(1));
        QTRY_VERIFY(retryIcon());
        QVERIFY(!shown<QWidget>("emptyInbox"));
        // The icon alone tells of this failure; no toast goes with it.
        QCOMPARE(world->toast(), QString());
        // A list that is present but empty is a valid answer. After the retry the inbox picture
        // may therefore appear and the failure is over.
        scripted.onEnvelope("POST", "/m/app/stockDamage/list", 200, "ok", Json {{"list", Json::array()}});
        QTest::mouseClick(retryIcon(), Qt::LeftButton);
        QTRY_VERIFY(!c->isLoading() && !c->loadFailed());
        QCOMPARE(sent(), size_t(2));
        QTRY_VERIFY(shown<QWidget>("emptyInbox"));
    }

    // An empty list (none on the service, or none that the search finds) cannot be pulled; a list
    // with reports can, and its pull asks the service again.
    void emptyListIsNotPullable()
    {
        scripted.onEnvelope("POST", "/m/app/stockDamage/list", 200, "ok", Json {{"list", Json::array()}});
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/scrap"));
        auto* c = toolkit::find<ScrapController>();
        QVERIFY(world->settled());
        QTRY_VERIFY(!c->isLoading() && shown<toolkit::ListContainer>("pagedList"));
        const auto sent = [this] { return scripted.requestsTo("/m/app/stockDamage/list").size(); };
        QCOMPARE(sent(), size_t(1));
        // Calls the pull directly. With no rows it has to end without a request.
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QVERIFY(waitUntilQuiet());  // a reload the pull had started would have been sent by now
        QCOMPARE(sent(), size_t(1));
        scripted.onEnvelope("POST", "/m/app/stockDamage/list", 200, "ok",
                            Json {{"list", Json::array({Json {{"id", 1}, {"code", "BS-1"}, {"createTime", 1765000000}}})}});
        // A pull can't bring the first report in, so the shop is switched to load the new answer.
        // That makes the second request.
        c->applyShop(json(R"({"setAreaId":4,"setAreaName":"South","shopId":8,"shopName":"Quay"})"));
        QTRY_COMPARE(c->rowCount(), 1);
        QCOMPARE(sent(), size_t(2));
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QTRY_COMPARE(sent(), size_t(3));
        QVERIFY(waitUntilQuiet());
        // The service still has a report and the search merely hides it. With no rows shown the
        // list counts as empty, so the pull sends nothing and the count stays at three.
        c->searchController.setText(QStringLiteral("none"));
        QTRY_COMPARE(c->rowCount(), 0);
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QVERIFY(waitUntilQuiet());
        QCOMPARE(sent(), size_t(3));
    }

    // A refused report keeps the dialog open; confirming again uploads every photo again and saves.
    void refusedReportKeepsTheDialog()
    {
        world = std::make_unique<InventoryWorld>(server, damageRoutes(), QStringLiteral("/sale"), demoShop());
        openEditor();
        const Json skus = DemoInventory::skuLines();
        addLine(editor(), skus[0], {"one"});
        // addLine() wrote to the controller alone; the page has to be told to show the line.
        editor()->refreshPage();
        // Keeps the demo's own answer so that it can be put back for the second confirm and for
        // the tests that follow.
        const FakeBackOffice::Handler add = server.script("POST", "/m/app/stockDamage/add");
        server.onEnvelope("POST", "/m/app/stockDamage/add", 20091, "库存不足");
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(anyButton("dialogConfirm"));
        QTest::mouseClick(anyButton("dialogConfirm"), Qt::LeftButton);
        // The toast ends with the service's code, by which this refusal can be told from a failed
        // upload.
        QTRY_VERIFY(world->toast().endsWith(T("错误码") + QStringLiteral(":20091")));
        QVERIFY(anyButton("dialogConfirm"));
        QCOMPARE(route(), QStringLiteral("/scrap-add"));
        QVERIFY(editor()->canSubmit);
        server.on("POST", "/m/app/stockDamage/add", add);
        world->overlay()->dismiss();
        QTest::mouseClick(anyButton("dialogConfirm"), Qt::LeftButton);
        // The second confirm uploads the photo again before it saves: on a busy machine the two
        // round trips and the page's close take more than the default wait.
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/app/stockDamage/add").size(), size_t(2), testsupport::waitMs(30000));
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/sale"), testsupport::waitMs(30000));
        // One photo in two tries: the address from the refused try is not used again.
        QCOMPARE(server.requestsTo("/m/app/common/uploadFile").size(), size_t(2));
        QCOMPARE(server.requestsTo("/m/app/stockDamage/add").size(), size_t(2));
    }

    // The user confirms again the moment the answer shows, before the dialog has heard it: after
    // a refusal (its toast run out) that is a new try, which saves the draft once more under the
    // same key; after a save that went through it sends nothing, and the editor closes.
    void confirmTheMomentTheAnswerShows_data() { addConfirmAnswerRows(); }
    void confirmTheMomentTheAnswerShows()
    {
        QFETCH(bool, refused);
        QFETCH(bool, byKey);
        world = std::make_unique<InventoryWorld>(server, damageRoutes(), QStringLiteral("/sale"), demoShop());
        openEditor();
        addLine(editor(), DemoInventory::skuLines()[0], {"one"});
        editor()->refreshPage();
        // Key presses reach a focused button only in an active window, and a data row may confirm
        // by key.
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        saveAndConfirmTheMomentTheAnswerShows(*world, server, "/m/app/stockDamage/add", refused, byKey, QStringLiteral("/sale"));
        // A failed check inside the helper returns from the helper alone, so the test has to stop
        // by itself before it counts requests.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForRequestsToEnd());
        const auto saves = server.requestsTo("/m/app/stockDamage/add");
        // A refusal leads to a second save with its own upload, a success to none, so both counts
        // are two or one together.
        QCOMPARE(saves.size(), size_t(refused ? 2 : 1));
        QCOMPARE(server.requestsTo("/m/app/common/uploadFile").size(), size_t(refused ? 2 : 1));
        // Both tries carry one key, so the service can recognise them as the same draft. With a
        // single save, front and back are the same request.
        QCOMPARE(saves.back().header("idempotency-key"), saves.front().header("idempotency-key"));
        QVERIFY(!saves.back().replayed);
        QVERIFY(!anyButton("dialogConfirm"));
    }

    // The picker carries each line's detail with it: a line that stays keeps its own, a line
    // unticked and ticked again starts empty, and leaving without confirming changes nothing.
    void pickerCarriesLineDetails()
    {
        world = std::make_unique<InventoryWorld>(server, damageRoutes(), QStringLiteral("/sale"), demoShop());
        openEditor();
        const Json skus = DemoInventory::skuLines();
        addLine(editor(), skus[0], {"one"});
        addLine(editor(), skus[1], {});
        const std::shared_ptr<PickerLineExtra> first = editor()->lineExtras[0];
        // Keeping this pointer also keeps the old detail alive, so a new one can't get the same
        // address and the comparison below means something.
        const std::shared_ptr<PickerLineExtra> second = editor()->lineExtras[1];
        // The first round leaves by Escape and the second confirms. Both begin with the editor's
        // two lines, so the first proves that its ticks were dropped.
        for (const bool confirm : {false, true}) {
            QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
            QCOMPARE(route(), QStringLiteral("/scrap-good-add"));
            QVERIFY(world->settled());
            auto* picker = toolkit::find<ScrapGoodAddController>();
            QTRY_VERIFY(picker->isLoaded());
            QCOMPARE(QString::fromStdString(server.requestsTo("/m/app/stockDamage/listSku").back().query),
                     QStringLiteral("search=&sysTenantId=11"));
            picker->toggle(1);  // untick the second line ...
            picker->toggle(1);  // ... and tick it again
            picker->toggle(2);  // a new line
            // Two lines that were there and a new one. The picker works on its own list, so the
            // editor still holds two at this moment.
            QCOMPARE(picker->pickedLineExtras.size(), size_t(3));
            if (confirm) {
                QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
            } else {
                QTest::keyClick(world->page(), Qt::Key_Escape);
            }
            QTRY_COMPARE(route(), QStringLiteral("/scrap-add"));
            QVERIFY(world->settled());
            // Two lines after leaving, three after confirming.
            QTRY_COMPARE(editor()->selectGoods.size(), size_t(confirm ? 3 : 2));
        }
        // Compares the pointers and not the contents: a line that stays keeps the very same detail
        // object, and with it the photos and prices already entered.
        QCOMPARE(editor()->lineExtras[0], first);
        QVERIFY(editor()->lineExtras[1] != second);
        QCOMPARE(editor()->lineDetail(1)->discount, QString());
        QCOMPARE(editor()->lineDetail(1)->pic.size(), 0);
        QCOMPARE(editor()->lineDetail(2)->goodName, QString::fromStdString(skus[2]["goodsName"].get<std::string>()));
        QCOMPARE(editor()->numController[0]->text(), QStringLiteral("2"));
        // The line ticked again loses its quantity "2" along with its detail, while the first line
        // keeps its own.
        QCOMPARE(editor()->numController[1]->text(), QString());
    }

    // The loss is quantity x (full price - discounted price), with a full price of 10. For 2 and
    // 7.5 that is 2 x 2.5 = 5.00.
    void linePage_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("shownDiscount");
        QTest::addColumn<QString>("loss");
        QTest::addColumn<bool>("toast");
        // A discount of 12 is replaced by the full price 10.00 with a toast, so the loss becomes 3
        // x 0 = 0.00.
        QTest::newRow("above the full price") << "12" << "3" << "10.00" << "0.00" << true;
        QTest::newRow("discounted") << "7.5" << "2" << "7.5" << "5.00" << false;
        // The quantity is cut to 999999 first, and the loss follows the cut value: 999999 x (10 -
        // 9).
        QTest::newRow("quantity capped") << "9" << "1234567" << "9" << "999999.00" << false;
        // Binary products just under the half cent: 2.5 × (10 − 8.99) is 2.52499…, 0.5 × (10 − 5.79) 2.10499….
        QTest::newRow("half cent, 2.5 x 1.01") << "8.99" << "2.5" << "8.99" << "2.53" << false;
        QTest::newRow("half cent, 0.5 x 4.21") << "5.79" << "0.5" << "5.79" << "2.11" << false;
    }
    // The line page as a user fills it: the full price (sent as the integer 10) caps the
    // discounted price, and the loss value follows both.
    void linePage()
    {
        QFETCH(QString, discount);
        QFETCH(QString, quantity);
        scripted.clearScripts();
        scripted.clearRequests();
        scripted.onEnvelope("POST", "/m/app/stockDamage/skuPrice", 200, "ok", json(R"([{"goodsSkuId":41,"price":10,"cost":4}])"));
        ScrapLineArgs args = openNewLine(QStringLiteral("12oz"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QLineEdit>("scrapLineDiscount"));
        QCOMPARE(shown<QLineEdit>("scrapLinePrice")->text(), QStringLiteral("10.00"));
        QCOMPARE(shown<QLineEdit>("scrapLineName")->text(), QStringLiteral("Cups(12oz)"));
        // The cost is no field of the page; it goes into the map shared through the arguments,
        // under the SKU's id.
        QCOMPARE(args.goodCost->at(41), Json(4));
        QCOMPARE(scripted.requestsTo("/m/app/stockDamage/skuPrice").front().json(), json(R"({"goodsSkuIds":[41],"shopId":7,"sysTenantId":11})"));
        // The quantity is typed first, so the loss appears with the discount and changes with each
        // of its keys. What counts is the value after the last one.
        QTest::keyClicks(shown<QLineEdit>("scrapLineQuantity"), quantity);
        QTest::keyClicks(shown<QLineEdit>("scrapLineDiscount"), discount);
        QCOMPARE(shown<QLineEdit>("scrapLineDiscount")->text(), testsupport::inDisplayMark(*static_cast<QString*>(QTest::qData("shownDiscount", qMetaTypeId<QString>()))));
        QTEST(shown<QLineEdit>("scrapLineLoss")->text(), "loss");
        QFETCH(bool, toast);
        if (toast)
            QCOMPARE(world->toast(), T("折扣价格不能大于商品原价格"));
        world->overlay()->dismiss();
        QTest::mouseClick(shown<QPushButton>("scrapLineSave"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/sale"));
        // Nothing was handed back as a result: the save wrote into the shared detail, and the test
        // reads it there.
        QTEST(args.goodDetail->scrapPrice, "loss");
        QCOMPARE(args.goodDetail->goodName, QStringLiteral("Cups(12oz)"));
        QCOMPARE(args.goodDetail->price, QStringLiteral("10.00"));
        QVERIFY(!args.numController->text().isEmpty());
        world.reset();
    }

    // The line page reads the numbers meant in English, German and Arabic: a discounted price
    // typed "0.8" ("0,8" in German) is 0.8 (never 8, replaced by the full price), Arabic digits are digits, and the
    // quantity lowered to 999999 says so at its field.
    void linePageReadsTheNumberMeant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shownQuantity");
        QTest::addColumn<QString>("shownDiscount");
        QTest::addColumn<QString>("loss");
        QTest::addColumn<QString>("quantityNotice");  // key, "" none
        for (const char* language : {"en", "de", "ar"}) {
            // Fills in the language and returns the row for the remaining columns; four cases in
            // three languages make twelve rows.
            const auto row = [language](const char* name) -> QTestData& { return QTest::addRow("%s %s", language, name) << QString::fromLatin1(language); };
            // Each language's own decimal mark: the other one is a thousands separator there, refused.
            const QString point = QLatin1String(language) == QLatin1String("de") ? QStringLiteral(",") : QStringLiteral(".");
            // 2 x (10 - 0.8) = 18.40. A decimal mark that was dropped would give 8 and a loss of
            // 4.00, so the loss shows a misread price.
            row("decimal discount") << "2" << QString(QStringLiteral("0") + point + QStringLiteral("8")) << "2" << "0.8" << "18.40" << "";
            row("Arabic digits") << QString::fromUtf8("٢") << QString::fromUtf8("٠٫٨") << "2" << "0.8" << "18.40" << "";
            // 1.5 x (10 - 7.5) = 3.75, with a decimal mark in both fields.
            row("decimal quantity") << QString(QStringLiteral("1") + point + QStringLiteral("5")) << QString(QStringLiteral("7") + point + QStringLiteral("5"))
                                    << "1.5" << "7.5" << "3.75" << "";
            row("quantity capped, said") << "1234567" << "9" << "999999" << "9" << "999999.00" << "数量最大为999999";
        }
    }
    void linePageReadsTheNumberMeant()
    {
        QFETCH(QString, language);
        QFETCH(QString, quantity);
        QFETCH(QString, discount);
        QFETCH(QString, quantityNotice);
        // The locale is set before the page is built, so its fields are created in the language
        // under test.
        toolkit::Translations::instance().setLocale(QLocale(language));
        scripted.clearScripts();
        scripted.clearRequests();
        scripted.onEnvelope("POST", "/m/app/stockDamage/skuPrice", 200, "ok", json(R"([{"goodsSkuId":41,"price":10,"cost":4}])"));
        ScrapLineArgs args = openNewLine(QStringLiteral("12oz"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QLineEdit>("scrapLineDiscount"));
        const auto enter = [](QLineEdit* field, const QString& text) {
            field->setFocus();
            typeKeys(field, text);
        };
        // The notice belongs to the toolkit's own field, so the plain line edit has to be cast,
        // and the cast is checked before use.
        auto* quantityField = qobject_cast<toolkit::TextField*>(shown<QLineEdit>("scrapLineQuantity"));
        QVERIFY(quantityField);
        enter(quantityField, quantity);
        // Read straight after the quantity is typed, before the focus moves on to the discount.
        QCOMPARE(quantityField->notice(), quantityNotice.isEmpty() ? QString() : tr_(quantityNotice));
        enter(shown<QLineEdit>("scrapLineDiscount"), discount);
        QCOMPARE(quantityField->text(), testsupport::inDisplayMark(*static_cast<QString*>(QTest::qData("shownQuantity", qMetaTypeId<QString>()))));
        QCOMPARE(shown<QLineEdit>("scrapLineDiscount")->text(), testsupport::inDisplayMark(*static_cast<QString*>(QTest::qData("shownDiscount", qMetaTypeId<QString>()))));
        QTEST(shown<QLineEdit>("scrapLineLoss")->text(), "loss");
        QCOMPARE(world->toast(), QString());  // no discount above the full price
        QTest::mouseClick(shown<QPushButton>("scrapLineSave"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/sale"));
        // The stored text is compared with the column as it is, without the display mark: even in
        // German the saved discount is "0.8" with a point, whatever the field showed.
        QTEST(args.goodDetail->discount, "shownDiscount");
        QTEST(args.numController->text(), "shownQuantity");
        QTEST(args.goodDetail->scrapPrice, "loss");
        world.reset();
        // The language is shared by the process; later tests compare English texts.
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }

    // The photo sheet's camera choice: without a camera it is drawn dimmed and a click on it
    // opens nothing; with one, the preview comes up, the shutter (pressed where it is drawn) takes
    // the picture, and the line gets it as it gets a picked file, at most 800 pixels on a side.
    void cameraChoice_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("no camera") << false;
        QTest::newRow("a camera") << true;
    }
    void cameraChoice()
    {
        QFETCH(bool, listed);
        // Twice the permitted size on both sides, so that the picture has to be scaled: 1600 x
        // 1200 becomes 800 x 600 with its proportions kept.
        QImage still(1600, 1200, QImage::Format_RGB32);
        still.fill(QColor(0x20, 0xA0, 0x60));
        auto camera = std::make_shared<StillCamera>(listed, still);
        // Put in place before the line page opens, so the sheet asks this source and not a real
        // camera of the machine.
        CameraCapture::setSourceForTests(camera);
        scripted.clearScripts();
        scripted.onEnvelope("POST", "/m/app/stockDamage/skuPrice", 200, "ok", json(R"([{"goodsSkuId":41,"price":10,"cost":4}])"));
        ScrapLineArgs args = openNewLine(QStringLiteral("Cups"));
        QTRY_VERIFY(shown<QPushButton>("scrapLinePhotoButton"));
        QVERIFY(world->settled());
        QVERIFY(clickDrawn(shown<QPushButton>("scrapLinePhotoButton")));
        QTRY_VERIFY(anyButton("scrapPhotoCamera") && anyButton("scrapPhotoFiles"));
        // The sheet opens with the keyboard on its first choice; the two looks are compared
        // without that focus mark.
        QTRY_VERIFY(QApplication::focusWidget());
        QApplication::focusWidget()->clearFocus();
        // Colours taken while the sheet is still moving in would not be its final ones, so the
        // drawing has to be still before it is measured.
        QVERIFY(waitForStillness(*world->page()->window()));
        const DrawnMarks cameraMarks = drawnMarks(anyButton("scrapPhotoCamera"));
        const DrawnMarks filesMarks = drawnMarks(anyButton("scrapPhotoFiles"));
        world->shot(QStringLiteral("scrap-photo-sheet-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        if (!listed) {
            // The dimmed choice stands out less from its background than the files choice beside
            // it, so the two are compared with each other rather than with a fixed number.
            QVERIFY2(cameraMarks.ratio < filesMarks.ratio,
                     qPrintable(QStringLiteral("camera %1, files %2").arg(cameraMarks.ratio).arg(filesMarks.ratio)));
            QTest::mouseClick(anyButton("scrapPhotoCamera"), Qt::LeftButton);
            QVERIFY(waitUntilQuiet());  // a camera would have come up by now
            // The source counts its openings, so 0 proves that the click did not start it even for
            // a moment. The sheet stays open with the files choice still usable.
            QCOMPARE(camera->opened, 0);
            QVERIFY(!anyButton("cameraShutter"));
            QVERIFY(anyButton("scrapPhotoFiles"));
            QVERIFY(args.goodDetail->pic.isEmpty());
            return;
        }
        QVERIFY(qAbs(cameraMarks.ratio - filesMarks.ratio) < 0.5);  // drawn as the files choice is
        QVERIFY(clickDrawn(anyButton("scrapPhotoCamera")));
        // The button can be there before it may be pressed, so the test waits until it is enabled.
        QTRY_VERIFY(anyButton("cameraShutter") && anyButton("cameraShutter")->isEnabled());
        world->shot(QStringLiteral("scrap-camera-preview"));
        QVERIFY(clickDrawn(anyButton("cameraShutter")));
        QTRY_VERIFY(!anyButton("scrapPhotoFiles"));
        QTRY_COMPARE(allShown<NetworkImage>("scrapLinePhoto").size(), 1);
        QVERIFY(allShown<NetworkImage>("scrapLinePhoto").front()->hasPicture());
        // The photo is in the shared detail before the line is saved, as its bytes and not as an
        // address.
        QCOMPARE(args.goodDetail->pic.size(), 1);
        const QImage taken = QImage::fromData(args.goodDetail->pic.front());
        QCOMPARE(taken.size(), QSize(800, 600));
        const QColor middle = taken.pixelColor(400, 300);
        // A small tolerance on each channel allows for what scaling and encoding do to a colour,
        // while a wrong or black picture still fails.
        QVERIFY(qAbs(middle.red() - 0x20) < 12 && qAbs(middle.green() - 0xA0) < 12 && qAbs(middle.blue() - 0x60) < 12);
    }

    // A saved line comes back as saved; emptying the quantity keeps the loss value, emptying the
    // discounted price clears it; leaving without saving keeps the line as it was.
    void linePageReopened()
    {
        scripted.clearScripts();
        scripted.clearRequests();
        // The price comes without a cost, which is a valid answer; the cost map then holds null
        // for the SKU.
        scripted.onEnvelope("POST", "/m/app/stockDamage/skuPrice", 200, "ok", json(R"([{"goodsSkuId":41,"price":10.0}])"));
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/sale"));
        ScrapLineArgs args;
        args.selectGoodsDetail = PurchaseGoodModel::fromJson(json(R"({"goodsName":"Cups","goodsSkuId":41,"goodsSkuName":"Cups","type":2})"));
        args.numController = std::make_shared<toolkit::TextEditingController>(QStringLiteral("2"));
        auto detail = std::make_shared<ScrapLineDetail>();
        detail->goodName = QStringLiteral("Cups");
        detail->discount = QStringLiteral("7.5");
        // With today's price the loss would be 2 x (10 - 7.5) = 5.00. The page has to show the
        // saved 4.00 until an entry changes, so opening a line calculates nothing.
        detail->scrapPrice = QStringLiteral("4.00");  // saved against an older full price
        args.goodDetail = detail;
        args.goodCost = std::make_shared<SkuCosts>();
        toolkit::Navigator::instance().toNamed(QStringLiteral("/scrap-good-detail"), QVariant::fromValue(args));
        QTRY_VERIFY(shown<QLineEdit>("scrapLineLoss"));
        QCOMPARE(shown<QLineEdit>("scrapLineLoss")->text(), QStringLiteral("4.00"));
        QCOMPARE(shown<QLineEdit>("scrapLineName")->text(), QStringLiteral("Cups"));
        QCOMPARE(args.goodCost->at(41), Json());  // no cost sent: stored as sent
        auto* quantity = shown<QLineEdit>("scrapLineQuantity");
        quantity->setFocus();
        // End drops a selection and puts the cursor behind the "2", so the one Backspace empties
        // the field.
        QTest::keyClick(quantity, Qt::Key_End);
        QTest::keyClick(quantity, Qt::Key_Backspace);
        // An empty quantity gives no new loss, so the old value stays until a number is typed; 3
        // then gives 3 x 2.5 = 7.50.
        QCOMPARE(shown<QLineEdit>("scrapLineLoss")->text(), QStringLiteral("4.00"));
        QTest::keyClicks(quantity, QStringLiteral("3"));
        QCOMPARE(shown<QLineEdit>("scrapLineLoss")->text(), QStringLiteral("7.50"));
        auto* discount = shown<QLineEdit>("scrapLineDiscount");
        discount->selectAll();
        QTest::keyClick(discount, Qt::Key_Backspace);
        QCOMPARE(shown<QLineEdit>("scrapLineLoss")->text(), QString());
        // Left by the back arrow, which asks nothing: the typed entries are dropped.
        QTest::mouseClick(world->page()->findChild<toolkit::PageFrame*>()->leadingButton(), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/sale"));
        // The page edits its own copies and writes back on save, so the typed 3 and the cleared
        // discount have left no trace in the shared objects.
        QCOMPARE(args.numController->text(), QStringLiteral("2"));
        QCOMPARE(detail->scrapPrice, QStringLiteral("4.00"));
        world.reset();
    }

    // A 0 counts as missing: it brings the same message as an empty field, for the price as for
    // the quantity.
    void linePageChecks_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("key");
        QTest::newRow("no discounted price") << "" << "2" << "折扣价格不能为空";
        QTest::newRow("discounted price 0") << "0" << "2" << "折扣价格不能为空";
        QTest::newRow("no quantity") << "5" << "" << "数量不能为空";
        QTest::newRow("quantity 0") << "5" << "0" << "数量不能为空";
    }
    void linePageChecks()
    {
        QFETCH(QString, discount);
        QFETCH(QString, quantity);
        QFETCH(QString, key);
        scripted.clearScripts();
        scripted.clearRequests();
        scripted.onEnvelope("POST", "/m/app/stockDamage/skuPrice", 200, "ok", json(R"([{"goodsSkuId":41,"price":10.0}])"));
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/sale"));
        ScrapLineArgs args;
        args.selectGoodsDetail = PurchaseGoodModel::fromJson(json(R"({"goodsName":"Cups","goodsSkuId":41})"));
        // Quantity controller and cost map are left out here, so the page has to open and run its
        // checks without them.
        args.goodDetail = std::static_pointer_cast<ScrapLineDetail>(ScrapLineDetail::forNewLine(args.selectGoodsDetail));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/scrap-good-detail"), QVariant::fromValue(args));
        QTRY_VERIFY(shown<QLineEdit>("scrapLineDiscount"));
        QTest::keyClicks(shown<QLineEdit>("scrapLineDiscount"), discount);
        QTest::keyClicks(shown<QLineEdit>("scrapLineQuantity"), quantity);
        QTest::mouseClick(shown<QPushButton>("scrapLineSave"), Qt::LeftButton);
        QCOMPARE(world->toast(), QStringLiteral("Cups") + T(key.toUtf8().constData()));
        QCOMPARE(route(), QStringLiteral("/scrap-good-detail"));
        // A refused save writes nothing, not even the field that was valid, and the page stays
        // open for correction.
        QVERIFY(args.goodDetail->discount.isEmpty());
        world.reset();
    }

    // The second and third answers have the code 200 but no usable price: no row for the SKU, or
    // the price as text. Both have to end like a refusal.
    void linePagePriceFailure_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::newRow("refused") << json(R"({"code":500,"msg":"down"})");
        QTest::newRow("no line") << json(R"({"code":200,"data":[]})");
        QTest::newRow("price as text") << json(R"({"code":200,"data":[{"goodsSkuId":41,"price":"10"}]})");
    }
    // A failed price lookup toasts and offers the retry icon instead of spinning for ever.
    void linePagePriceFailure()
    {
        QFETCH(Json, answer);
        scripted.clearScripts();
        scripted.clearRequests();
        scripted.onJson("POST", "/m/app/stockDamage/skuPrice", answer);
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/sale"));
        ScrapLineArgs args;
        // No detail and no controller are passed, as the page never gets as far as a save in this
        // test.
        args.selectGoodsDetail = PurchaseGoodModel::fromJson(json(R"({"goodsName":"Cups","goodsSkuId":41})"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/scrap-good-detail"), QVariant::fromValue(args));
        QTRY_VERIFY(retryIcon());
        QVERIFY(!world->toast().isEmpty());
        // The good answer is in place before the click, so the retry's single lookup succeeds and
        // the price field can appear.
        scripted.onEnvelope("POST", "/m/app/stockDamage/skuPrice", 200, "ok", json(R"([{"goodsSkuId":41,"price":10.0}])"));
        world->overlay()->dismiss();
        QTest::mouseClick(retryIcon(), Qt::LeftButton);
        QTRY_VERIFY(shown<QLineEdit>("scrapLinePrice"));
        QCOMPARE(shown<QLineEdit>("scrapLinePrice")->text(), QStringLiteral("10.00"));
        world.reset();
    }

    // The report, then one photo lookup per line in order; a failed lookup leaves that line
    // without photos.
    void detailWithPhotos()
    {
        scripted.clearScripts();
        scripted.clearRequests();
        // The report comes from the scripted service, but its pictures lie on the demo service, so
        // their addresses are built with that one's host.
        const std::string host = server.hostUrl();
        const Json report = json(R"({"id":5,"code":"BS000005","createTime":1765000000,"shopName":"Pier","userName":"Ada","memo":"Dropped",
            "detailDtos":[{"id":71,"goodsName":"Cups","goodsSkuName":"12oz","lossAmount":5,"stockNum":2,"price":10,"rebatePrice":7.5},
                          {"id":72,"goodsName":"Lids","goodsSkuName":"Lids","lossAmount":1.5,"stockNum":1,"price":2,"rebatePrice":0.5},
                          {"id":73,"goodsName":"Bags","lossAmount":3,"stockNum":3,"price":1.5,"rebatePrice":0.5}]})");
        scripted.onEnvelope("GET", "/m/app/stockDamage/getOne", 200, "ok", report);
        scripted.on("GET", "/m/app/stockDamage/getPic", [host](const FakeBackOffice::Request& r) {
            // The answer depends on the line asked for: two pictures for 71, a refusal for 72 and
            // one picture for 73.
            const std::string line = r.params.at("stockDamageDetailId");
            if (line == "72")
                return FakeBackOffice::json(FakeBackOffice::envelope(500, "down"));
            Json pics = Json::array();
            for (const char* goods : line == "71" ? std::vector<const char*> {"1001", "1002"} : std::vector<const char*> {"1003"})
                pics.push_back(Json {{"name", "scrap.png"}, {"url", host + "/demo-images/goods-" + goods + ".bmp"}});
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", pics));
        });
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/sale"));
        // The time 1765000000 is 05:46:40 on 6 December 2025 in UTC. In a zone six hours or more
        // behind, the page would show the day before.
        useTimeZone("UTC");
        toolkit::Navigator::instance().toNamed(QStringLiteral("/scrap-detail"), QVariant::fromValue(Json {{"scrapId", 5}}));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QLabel>("scrapDetailCode"));
        QCOMPARE(shown<QLabel>("scrapDetailCode")->text(), QStringLiteral("BS000005"));
        QCOMPARE(shown<QLabel>("scrapDetailDate")->text(), T("日期5") + QStringLiteral(":2025/12/06"));
        QCOMPARE(shown<SingleLineElidedLabel>("scrapDetailShop")->fullText(), T("店铺2") + QStringLiteral(":Pier "));
        QStringList lines;
        // Joins name, loss and figures of a row into one text, so a single comparison covers
        // order, contents and number format.
        for (QWidget* row : allShown("scrapDetailLine"))
            lines << row->findChild<SingleLineElidedLabel*>()->fullText() + QLatin1Char('=')
                    + row->findChild<QLabel*>(QStringLiteral("scrapDetailLineLoss"))->text() + QLatin1Char('|')
                    + row->findChild<QLabel*>(QStringLiteral("scrapDetailLineFigures"))->text();
        // Whole numbers are shown plain and others with two decimals. The variant follows in
        // brackets, but not when it equals the goods name, as for Lids, or is missing, as for
        // Bags.
        QCOMPARE(lines, (QStringList {"Cups(12oz)=5|2 x (10 - 7.50)", "Lids=1.50|1 x (2 - 0.50)", "Bags=3|3 x (1.50 - 0.50)"}));
        QStringList lookups;
        for (const auto& r : scripted.requestsTo("/m/app/stockDamage/getPic"))
            lookups << QString::fromStdString(r.query);
        QCOMPARE(lookups, (QStringList {"stockDamageDetailId=71", "stockDamageDetailId=72", "stockDamageDetailId=73"}));
        const auto photos = allShown<NetworkImage>("scrapDetailPhoto");
        // Two pictures of the first line, none of the second and one of the third, so index 2
        // belongs to the third line.
        QCOMPARE(photos.size(), 3);
        QVERIFY(photos[0]->source().endsWith(QStringLiteral("goods-1001.bmp")));
        QVERIFY(photos[2]->source().endsWith(QStringLiteral("goods-1003.bmp")));
        QTRY_VERIFY(photos[0]->hasPicture());
        QCOMPARE(photos[0]->size(), QSize(toolkit::scaledWidth(150), toolkit::scaledWidth(150)));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("scrap-detail"));
        // Each photo is read as the report's photos and its place among them, two parts.
        QCOMPARE(QAccessible::queryAccessibleInterface(photos[1])->text(QAccessible::Name), T("报损详情") + QStringLiteral(", 2"));

        // The keyboard on the report, a page that scrolls by keys: it is the one node a screen
        // reader finds focused, named as the screen; the unnamed view inside it is no stop and
        // reports no focus.
        world->screen.window.activateWindow();
        // Tab moves the focus only in an active window, so the steps below depend on this check.
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        auto* reportPage = world->page()->findChild<QScrollArea*>();
        QVERIFY(reportPage);
        QVERIFY(tabUntil(&world->screen.window, [reportPage](QWidget* w) { return w == reportPage; }));
        const QList<QAccessibleInterface*> focused = focusedNodesUnder(QAccessible::queryAccessibleInterface(&world->screen.window));
        // Two focused nodes would make a screen reader announce the page twice or in the wrong
        // place. On failure the message lists the nodes that were found.
        QVERIFY2(focused.size() == 1, qPrintable(describedNodes(focused)));
        QCOMPARE(focused.front()->object(), reportPage);
        QCOMPARE(focused.front()->text(QAccessible::Name), T("报损详情"));
        QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(reportPage->viewport());
        QVERIFY(!inner->state().focused);
        QVERIFY(!inner->state().focusable);
        world.reset();
    }

    // A report without lines is valid and shows its head alone. A line id given as text makes the
    // whole report fail, although its envelope says 200.
    void detailEdges_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<bool>("failed");
        QTest::newRow("no lines") << json(R"({"code":200,"data":{"id":5,"code":"BS5"}})") << false;
        QTest::newRow("refused") << json(R"({"code":20067,"msg":"gone"})") << true;
        QTest::newRow("line id as text") << json(R"({"code":200,"data":{"id":5,"detailDtos":[{"id":"7"}]}})") << true;
    }
    void detailEdges()
    {
        QFETCH(Json, answer);
        QFETCH(bool, failed);
        scripted.clearScripts();
        scripted.clearRequests();
        scripted.onJson("GET", "/m/app/stockDamage/getOne", answer);
        world = std::make_unique<InventoryWorld>(scripted, damageRoutes(), QStringLiteral("/sale"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/scrap-detail"), QVariant::fromValue(Json {{"scrapId", 5}}));
        if (failed) {
            QTRY_VERIFY(retryIcon());
            // A refusal shows the service's code. An answer that came with 200 but could not be
            // read shows -1, so the two can be told apart.
            QVERIFY(world->toast().endsWith(T("错误码") + (answer["code"] == 200 ? QStringLiteral(":-1") : QStringLiteral(":20067"))));
        } else {
            QTRY_VERIFY(shown<QLabel>("scrapDetailCode"));
            QVERIFY(allShown("scrapDetailLine").isEmpty());
        }
        // Holds for each of the three answers: photos are looked up per line, and here there is no
        // line that was read.
        QVERIFY(scripted.requestsTo("/m/app/stockDamage/getPic").empty());
        world.reset();
    }
};

// Runs the class as its own program. The moc output has to follow the class, which is defined in
// this .cpp file.
QTEST_MAIN(TestDamageScreens)
#include "tst_damage_screens.moc"
