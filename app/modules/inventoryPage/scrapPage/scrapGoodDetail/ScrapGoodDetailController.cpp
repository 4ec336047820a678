/*
 * Edits one line of a damage report. The full price is fetched first, and only its arrival fills
 * the fields from the line. After that, each edit of the quantity or the discounted price goes
 * through its handler, which limits the value and counts the loss value again. Typed texts reach
 * the line only through save(), once checkData() has passed, whereas picked photos join the line
 * at once.
 */
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailController.h"

#include "http/HttpsClient.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "platform/ImageFilePicker.h"
#include "services/UploadFile.h"
#include "toolkit/Decimal.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QFile>

#include <cmath>

namespace {

using JsonMembers::member;

std::optional<double> scrapNumberOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// Afterwards the three shared pointers in args are set, and the other methods use them without a
// null check.
ScrapGoodDetailController::ScrapGoodDetailController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    if (arguments.canConvert<ScrapLineArgs>())
        args = arguments.value<ScrapLineArgs>();
    // A page opened without its line still works on objects of its own.
    if (!args.numController)
        args.numController = std::make_shared<toolkit::TextEditingController>();
    if (!args.goodDetail)
        args.goodDetail = std::make_shared<ScrapLineDetail>();
    if (!args.goodCost)
        args.goodCost = std::make_shared<SkuCosts>();
}

void ScrapGoodDetailController::onInit()
{
    // Connected before the price is asked for, so the handlers also hear fillFields(); m_filling
    // makes them ignore it.
    connect(&quantityController, &toolkit::TextEditingController::changed, this, [this] { onQuantityChanged(); });
    // Interrupted picks are not kept on the desktop, so there is nothing to recover here.
    connect(&discountController, &toolkit::TextEditingController::changed, this, [this] { onDiscountChanged(); });
    getScrapPrice();
}

// The future resolves after a failure too, so the outcome is read from priceLoaded and
// priceFailed. An unknown sku or tenant id is sent as null.
Future<Done> ScrapGoodDetailController::getScrapPrice()
{
    const auto& goods = args.selectGoodsDetail;
    PostOptions options;
    options.data = Json {{"goodsSkuIds", Json::array({goods.goodsSkuId ? Json(*goods.goodsSkuId) : Json()})},
                         {"shopId", member(args.shopDetail, "shopId")},
                         {"sysTenantId", args.userDetail && args.userDetail->sysTenantId ? Json(*args.userDetail->sysTenantId) : Json()}};
    Promise<Done> done;
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(pricePath)), options);
    const auto take = [this, done](const Json& value) {
        const Json& data = member(value, "data");
        // One sku was asked for, so the first row is the answer; an empty list gives null and ends
        // in the failure branch.
        const Json& first = data.is_array() && !data.empty() ? data.front() : Json();
        const Json& price = member(first, "price");
        if (!ZorvRequestResult::isOk(value) || !price.is_number()) {
            // A failed lookup says so and offers a retry instead of waiting for ever.
            if (!isClosed()) {
                // A successful answer without a price is replaced by null, so it is not reported
                // as if its own message were the failure.
                ZorvRequestResult::toastFailure(ZorvRequestResult::isOk(value) ? Json() : value);
                priceFailed = true;
            }
            done.resolve(Done {});
            return;
        }
        skuPrice = price.get<double>();
        // The cost is filed under the sku id, so a line without an id has no place to store it.
        if (args.selectGoodsDetail.goodsSkuId)
            (*args.goodCost)[*args.selectGoodsDetail.goodsSkuId] = member(first, "cost");
        // Needs skuPrice from above, and runs before priceLoaded is raised so that the fields are
        // ready by then.
        fillFields();
        priceLoaded = true;
        done.resolve(Done {});
    };
    answer.then(this, take);
    answer.onError(this, [take](std::exception_ptr) { take(Json()); });
    return done.future();
}

void ScrapGoodDetailController::retryPrice()
{
    priceFailed = false;
    getScrapPrice();
}

void ScrapGoodDetailController::fillFields()
{
    const ScrapLineDetail& line = *args.goodDetail;
    const PurchaseGoodModel& goods = args.selectGoodsDetail;
    // The saved texts come back as they were: no check of the discounted price against the new
    // full price, and the saved loss value until the quantity or the discounted price is edited.
    m_filling = true;
    nameController.setText(GoodsLabel::text(goods.goodsName, goods.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent));
    discountController.setText(line.discount);
    quantityController.setText(args.numController->text());
    priceController.setText(Decimal::of(skuPrice).toFixed(2));
    lossController.setText(line.scrapPrice);
    // Later change signals are compared with these texts, which tells a real edit from a moved
    // caret.
    m_lastQuantity = quantityController.text();
    m_lastDiscount = discountController.text();
    m_filling = false;
    // Taken when every field holds its opening value.
    m_opened = entries();
    photosShown = !line.pic.isEmpty();
}

void ScrapGoodDetailController::onQuantityChanged()
{
    const QString text = quantityController.text();
    if (m_filling || text == m_lastQuantity)
        return;  // filled from the line, or a caret move
    m_lastQuantity = text;
    if (text.isEmpty())
        return;  // the loss value stays as it was
    if (scrapNumberOf(text).value_or(0) > quantityCap) {
        // Stored before setText(), because that signals a change and enters this handler again;
        // the equal text makes the inner call return at once.
        m_lastQuantity = QStringLiteral("999999");
        quantityController.setText(m_lastQuantity);
        quantityController.showNotice(tr_(QStringLiteral("数量最大为999999")));
    }
    countScrapPrice();
}

// Limits the discounted price to the full price as shown. With 3.01 shown, typing 5 puts 3.01 in
// the field, and the loss value becomes 0.00 if the price is exactly 3.01. Without a readable full
// price there is no limit.
void ScrapGoodDetailController::onDiscountChanged()
{
    const QString text = discountController.text();
    if (m_filling || text == m_lastDiscount)
        return;
    m_lastDiscount = text;
    const auto full = scrapNumberOf(priceController.text());
    if (!text.isEmpty() && full && scrapNumberOf(text).value_or(0) > *full) {
        // Stored first for the same reason as the capped quantity: the nested change signal must
        // find equal text.
        m_lastDiscount = priceController.text();
        discountController.setText(m_lastDiscount);
        discountController.showNotice(tr_(QStringLiteral("折扣价格不能大于商品原价格")));
        WindowToast::show(tr_(QStringLiteral("折扣价格不能大于商品原价格")));
    }
    countScrapPrice();
}

// An empty field clears the loss value, while unreadable text counts as 0: quantity 2, price 10
// and a lone "." as discounted price give 20.00. The price is the fetched number, not the rounded
// text in the field.
void ScrapGoodDetailController::countScrapPrice()
{
    const QString quantity = quantityController.text();
    const QString discount = discountController.text();
    if (quantity.isEmpty() || discount.isEmpty()) {
        lossController.setText(QString());
        return;
    }
    // In decimal: 2.5 × (3.01 − 2) is 2.525 and shows (and is sent) as 2.53.
    const Decimal loss = Decimal::of(scrapNumberOf(quantity).value_or(0))
                         * (Decimal::of(skuPrice) - Decimal::of(scrapNumberOf(discount).value_or(0)));
    lossController.setText(loss.toFixed(2));
}

// Refers to the line's own list, so a later takePic() changes what the caller sees.
const QList<QByteArray>& ScrapGoodDetailController::photos() const
{
    return args.goodDetail->pic;
}

// Resolves to whether the sheet may close. The limit covers held and picked photos together and
// refuses the whole pick: with a limit of three, two held and two picked add none. photosShown is
// off while picking and comes back on for each outcome.
Future<bool> ScrapGoodDetailController::takePic(bool camera)
{
    photosShown = false;
    Promise<bool> done;
    ImageFilePicker::pickImages(camera ? ImageFilePicker::Source::Camera : ImageFilePicker::Source::Files)
        .then(this, [this, camera, done](const QStringList& paths) {
            QList<QByteArray>& pic = args.goodDetail->pic;
            bool closes = true;
            if (camera && paths.isEmpty()) {
                closes = false;  // no picture taken: the sheet stays open
            } else if (paths.size() + pic.size() > ScrapLineDetail::maxPhotos) {
                WindowToast::show(tr_(QStringLiteral("最多上传三张照片")));
                closes = false;
            } else {
                // Only pictures join the report: a picked file that is none is never sent.
                for (const QString& path : paths) {
                    QFile file(path);
                    // A file that cannot be opened becomes empty data and goes through the same
                    // image test; skipped files do not keep the sheet open.
                    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                    if (UploadFile::isImage(bytes))
                        pic.append(bytes);
                }
            }
            photosShown = true;
            done.resolve(closes);
        });
    return done.future();
}

// Zero and unreadable text count as empty, so "0.00" is refused like a blank field. The discounted
// price is tested first, and only the first problem is shown.
bool ScrapGoodDetailController::checkData()
{
    const QString name = args.goodDetail->goodName;
    if (discountController.text().isEmpty() || scrapNumberOf(discountController.text()).value_or(0) == 0) {
        WindowToast::show(name + tr_(QStringLiteral("折扣价格不能为空")), discountController);
        return false;
    }
    if (quantityController.text().isEmpty() || scrapNumberOf(quantityController.text()).value_or(0) == 0) {
        WindowToast::show(name + tr_(QStringLiteral("数量不能为空")), quantityController);
        return false;
    }
    return true;
}

// Writes nothing unless the check passes, so a refused save leaves the line's texts as they were.
// Photos are not copied here because takePic() has already added them.
bool ScrapGoodDetailController::save()
{
    if (!checkData())
        return false;
    ScrapLineDetail& line = *args.goodDetail;
    line.goodName = nameController.text();
    line.discount = discountController.text();
    // The quantity goes to the line's own text controller, apart from the line detail, and
    // fillFields() reads it back from there.
    args.numController->setText(quantityController.text());
    line.price = priceController.text();
    line.scrapPrice = lossController.text();
    return true;
}
