/*
 * Fits production and disassembly documents into the shared detail page. The constructor picks one
 * of two nearly equal kinds from the route's arguments, and readDocument later translates the
 * service's answer into the model the shared page shows, keeping the full document beside it.
 */
#include "modules/inventoryPage/productPage/productDetail/ProductDetailController.h"

#include "utils/json/JsonMembers.h"

namespace {

// Arguments that hold no Json count as an empty object. Anything but the integer 1 gives the
// disassembly kind, so a real 1.0 or a text "1" does too.
const InventoryDetailKind& kindFor(const QVariant& arguments)
{
    const Json args = arguments.canConvert<Json>() ? arguments.value<Json>() : Json::object();
    const Json& type = JsonMembers::member(args, "type");
    const bool production = type.is_number_integer() && type.get<long long>() == 1;
    return production ? ProductDetailController::productionKind : ProductDetailController::disassemblyKind;
}

}  // namespace

const InventoryDetailKind ProductDetailController::productionKind {
    .getOnePath = "/m/app/stockProduce/getOne",
    .idKey = "id",
    .titleKey = "生产详情",
    .dateKey = "日期8",
    .shopKey = "店铺5",
    .operatorKey = "操作员7",
    .memoKey = "备注18",
    .totalKey = "总金额2",
    .amountBodies = true,
    .areaKey = "区域3",
    .wideHeadingKeys = {"商品21", "成本", "数量11"},
    .wideTotalKey = "总计1",
    .narrowLineLabel = GoodsLabel::Mode::NameOnly,
    .amountAsSent = true,
    .wideColumnKeys = {"price", "changeNum"},  // the lines' cost and quantity
    .narrowColonBlank = false,
    .wideBand = true,
};

// Copies productionKind, so it must stay below it: objects in one source file are initialized in
// the order of their definitions.
const InventoryDetailKind ProductDetailController::disassemblyKind = [] {
    InventoryDetailKind kind = productionKind;
    kind.titleKey = "拆卸详情";
    return kind;
}();

ProductDetailController::ProductDetailController(const QVariant& arguments, QObject* parent)
    : InventoryDetailController(kindFor(arguments), arguments, parent)
{
}

void ProductDetailController::readDocument(const Json& data)
{
    ProduceDetailModel doc = ProduceDetailModel::fromJson(data);
    // What the shared detail shows of it.
    WarehousingListModel shown;
    shown.id = doc.id;
    shown.code = doc.code;
    shown.shopName = doc.shopName;
    shown.userName = doc.userName;
    shown.totalNum = doc.totalNum;
    shown.memo = doc.memo;
    shown.createTime = doc.createTime;
    shown.setAreaName = doc.setAreaName;
    // The lines are copied out of doc here, so the move of doc into produceDetailModel has to
    // remain the last step.
    lines = doc.detailList;
    document = std::move(shown);
    produceDetailModel = std::move(doc);
}
