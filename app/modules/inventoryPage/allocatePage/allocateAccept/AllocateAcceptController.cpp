/*
 * Gives the shared capped-line page what is particular to receiving a transfer. readLine turns
 * each loaded element into a line with its cap, and submitBody later builds the receipt from the
 * lines that were given a quantity. The transfer id ties both ends together: it is settled in the
 * constructor or in onInit, then sent with the load and again with the receipt.
 */
#include "modules/inventoryPage/allocatePage/allocateAccept/AllocateAcceptController.h"

#include "model/AllocateAcceptModel.h"
#include "modules/inventoryPage/allocatePage/allocateDetail/AllocateDetailController.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "utils/json/JsonMembers.h"

#include <QDateTime>

namespace {

CappedLine readLine(const Json& element)
{
    const AllocateAcceptModel model = AllocateAcceptModel::fromJson(element);
    CappedLine line;
    // The whole element is kept because submitBody parses it again for the SKU, type, cost and
    // detail id, which the line itself does not carry.
    line.source = element;
    line.label = GoodsLabel::text(model.goodsName, model.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent);
    line.remaining = model.remaining();
    line.unit = model.unit;
    return line;
}

// An absent value becomes JSON null, so its key is still present in the body.
template <class T>
Json acceptOrNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json();
}

Json acceptText(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json();
}

}  // namespace

// Prefill::Empty also tells the unsaved-entries check of CappedLineScreen that any text in a field
// was typed by the user.
const CappedLineKind AllocateAcceptController::pageKind {
    .loadPath = "/m/app/stockInOut/listRe",
    .submitPath = "/m/app/stockInOut/addRe",
    .readLine = &readLine,
    .prefill = CappedLineKind::Prefill::Empty,
    .given = CappedLineKind::Given::NotExactlyZero,
    .wholeCapForUnitTwo = true,
    .titleKey = "接收3",
    .saveKey = "确定11",
    .itemKey = "商品7",
    .quantityKey = "数量4",
    .memoLabelKey = "备注7",
    .dialogTitleKey = "是否接收1",
    .dialogTextKey = "商品库存数量将会被改变",
    .dialogCancelKey = "取消7",
    .dialogConfirmKey = "确定11",
    .noneGivenKey = "接收数量不能为空或0",
    .confirmGuarded = true,
    .refusalCode = 1007,
    .refusalKey = "商品接收数大于可以接收的数量",
    .resultIsSet = false,
    .dialogRefusedUnderToast = true,
};

AllocateAcceptController::AllocateAcceptController(const QVariant& arguments, QObject* parent)
    : CappedLinePageController(pageKind, parent)
{
    // Arguments of another kind leave the id unset, and onInit then looks for it in the open
    // detail page.
    if (arguments.canConvert<Json>()) {
        const Json args = arguments.value<Json>();
        stockInOutId = JsonUtil::integerValue(JsonMembers::member(args, "id"));
    }
}

void AllocateAcceptController::onInit()
{
    // Opened without arguments: the transfer the open detail shows.
    if (!stockInOutId) {
        if (auto* detail = toolkit::Registry::instance().tryFind<AllocateDetailController>())
            stockInOutId = detail->id;
    }
    // A copy taken once when the page opens; without a session holder the receipt goes out with a
    // null userId and userName.
    if (auto* home = toolkit::Registry::instance().tryFind<HomeController>())
        userDetail = home->userDetail;
    // Comes last because loadParams reads stockInOutId; started earlier, the load could ask for a
    // null transfer.
    load();
}

Json AllocateAcceptController::loadParams() const
{
    return Json {{"stockInOutId", stockInOutId ? Json(*stockInOutId) : Json()}};
}

Json AllocateAcceptController::submitBody(const std::vector<GivenLine>& given) const
{
    Json lines = Json::array();
    for (const GivenLine& g : given) {
        // The same parse as in readLine, so the receipt repeats the service's own values and only
        // receiveNum comes from the page.
        const AllocateAcceptModel model = AllocateAcceptModel::fromJson(g.line->source);
        Json l = Json::object();
        l["goodsName"] = acceptText(model.goodsName);
        l["goodsSkuId"] = acceptOrNull(model.goodsSkuId);
        l["goodsSkuName"] = acceptText(model.goodsSkuName);
        l["receiveNum"] = g.value;
        l["sku"] = acceptText(model.sku);
        l["type"] = acceptOrNull(model.type);
        l["cost"] = acceptOrNull(model.cost);
        l["unit"] = acceptOrNull(model.unit);
        // The id of the transfer's line, while the body's stockInOutId below names the transfer as
        // a whole.
        l["stockInOutDetailId"] = acceptOrNull(model.id);
        lines.push_back(std::move(l));
    }
    Json body = Json::object();
    // The device's clock at the moment the body is built, in whole seconds.
    body["createTime"] = QDateTime::currentSecsSinceEpoch();
    body["detailDtos"] = std::move(lines);
    body["memo"] = memoController.text().toStdString();
    body["stockInOutId"] = stockInOutId ? Json(*stockInOutId) : Json();
    body["userId"] = userDetail ? acceptOrNull(userDetail->id) : Json();
    body["userName"] = userDetail ? acceptText(userDetail->name) : Json();
    return body;
}
