#include "model/paidOrdersModel/PoDetailModel.h"

#include "model/JsonRead.h"

namespace {
using JsonRead::number;
using JsonRead::text;

template <class T>
std::optional<std::vector<T>> listOf(const Json& json, const char* key)
{
    return JsonRead::records<T>(json, key, [](const Json& item) { return T::fromJson(item); });
}
}  // namespace

DetailReceipts DetailReceipts::fromJson(const Json& j)
{
    DetailReceipts r;
    r.id = text(j, "id");
    r.ordersId = text(j, "ordersId");
    r.goodsId = number(j, "goodsId");
    r.goodsName = text(j, "goodsName");
    r.goodsTypeId = number(j, "goodsTypeId");
    r.goodsTypeName = text(j, "goodsTypeName");
    r.goodsSkuId = number(j, "goodsSkuId");
    r.goodsSkuName = text(j, "goodsSkuName");
    r.batchingDetailNames = text(j, "batchingDetailNames");
    r.sku = text(j, "sku");
    r.showType = number(j, "showType");
    r.picUrl = text(j, "picUrl");
    r.color = number(j, "color");
    r.shape = number(j, "shape");
    r.cost = number(j, "cost");
    r.price = number(j, "price");
    r.totalNum = number(j, "totalNum");
    r.type = number(j, "type");
    r.amount = text(j, "amount");
    r.strAmount = text(j, "strAmount");
    r.rebateAmount = number(j, "rebateAmount");
    r.rebatePerAmount = number(j, "rebatePerAmount");
    return r;
}

OrdersDetailTaxs OrdersDetailTaxs::fromJson(const Json& j)
{
    OrdersDetailTaxs r;
    r.id = text(j, "id");
    r.ordersId = text(j, "ordersId");
    r.ordersDetailId = text(j, "ordersDetailId");
    r.setTaxId = number(j, "setTaxId");
    r.name = text(j, "name");
    r.taxRate = number(j, "taxRate");
    r.taxType = number(j, "taxType");
    r.amount = number(j, "amount");
    r.updateTime = number(j, "updateTime");
    r.createTime = number(j, "createTime");
    return r;
}

OrdersFeeTypes OrdersFeeTypes::fromJson(const Json& j)
{
    OrdersFeeTypes r;
    r.id = text(j, "id");
    r.ordersId = text(j, "ordersId");
    r.setFeeTypeId = number(j, "setFeeTypeId");
    r.type = number(j, "type");
    r.isSelf = number(j, "isSelf");
    r.name = text(j, "name");
    r.taxRate = number(j, "taxRate");
    r.amount = number(j, "amount");
    r.isReturn = number(j, "isReturn");
    r.updateTime = number(j, "updateTime");
    r.createTime = number(j, "createTime");
    return r;
}

OrderDiscountList OrderDiscountList::fromJson(const Json& j)
{
    OrderDiscountList r;
    r.id = text(j, "id");
    r.ordersId = text(j, "ordersId");
    r.ordersDetailId = text(j, "ordersDetailId");
    r.setDiscountId = number(j, "setDiscountId");
    r.userName = text(j, "userName");
    r.sysZoneId = number(j, "sysZoneId");
    r.telephone = text(j, "telephone");
    r.userMemo = text(j, "userMemo");
    r.name = text(j, "name");
    r.type = number(j, "type");
    r.rate = number(j, "rate");
    r.useFor = number(j, "useFor");
    r.isInfo = number(j, "isInfo");
    r.amount = number(j, "amount");
    r.updateTime = number(j, "updateTime");
    r.createTime = number(j, "createTime");
    return r;
}

OrdersPayCurrencyList OrdersPayCurrencyList::fromJson(const Json& j)
{
    OrdersPayCurrencyList r;
    r.id = text(j, "id");
    r.ordersPayId = text(j, "ordersPayId");
    r.amount = number(j, "amount");
    r.sysCurrencyId = number(j, "sysCurrencyId");
    r.currencyCode = text(j, "currencyCode");
    r.rate = number(j, "rate");
    r.rateType = number(j, "rateType");
    r.updateTime = number(j, "updateTime");
    r.createTime = number(j, "createTime");
    return r;
}

OrdersPays OrdersPays::fromJson(const Json& j)
{
    OrdersPays r;
    r.id = text(j, "id");
    r.ordersId = text(j, "ordersId");
    r.setPayTypeId = number(j, "setPayTypeId");
    r.setPayTypeName = text(j, "setPayTypeName");
    r.shopId = number(j, "shopId");
    r.shopName = text(j, "shopName");
    r.type = number(j, "type");
    r.amount = number(j, "amount");
    r.factAmount = number(j, "factAmount");
    r.batchNum = number(j, "batchNum");
    r.userId = number(j, "userId");
    r.userName = text(j, "userName");
    r.userDutyId = number(j, "userDutyId");
    if (const Json* perFee = JsonRead::present(j, "perFee"))
        r.perFee = *perFee;
    r.incomeTime = number(j, "incomeTime");
    r.updateTime = number(j, "updateTime");
    r.createTime = number(j, "createTime");
    r.ordersPayCurrencyList = listOf<OrdersPayCurrencyList>(j, "ordersPayCurrencyList");
    return r;
}

OrdersPayBatchs OrdersPayBatchs::fromJson(const Json& j)
{
    OrdersPayBatchs r;
    r.batchNum = number(j, "batchNum");
    r.ordersPays = listOf<OrdersPays>(j, "ordersPays");
    return r;
}

RefundReceipts RefundReceipts::fromJson(const Json& j)
{
    RefundReceipts r;
    r.id = text(j, "id");
    r.userName = text(j, "userName");
    r.code = text(j, "code");
    r.totalAmount = number(j, "totalAmount");
    r.createTime = number(j, "createTime");
    return r;
}

PoDetailModel PoDetailModel::fromJson(const Json& j)
{
    PoDetailModel r;
    r.id = text(j, "id");
    r.setAreaName = text(j, "setAreaName");
    r.shopName = text(j, "shopName");
    r.tables = text(j, "tables");
    r.userName = text(j, "userName");
    r.code = text(j, "code");
    r.prepareCode = text(j, "prepareCode");
    r.name = text(j, "name");
    r.type = number(j, "type");
    r.setOrderTypeName = text(j, "setOrderTypeName");
    r.memo = text(j, "memo");
    r.totalAmount = number(j, "totalAmount");
    r.payStatus = number(j, "payStatus");
    r.checkStatus = number(j, "checkStatus");
    r.memberName = text(j, "memberName");
    r.createTime = number(j, "createTime");
    r.totalRebateAmount = text(j, "totalRebateAmount");
    r.credit = text(j, "credit");
    r.originalAmount = text(j, "originalAmount");
    r.detailReceipts = listOf<DetailReceipts>(j, "detailReceipts");
    r.ordersDetailTaxs = listOf<OrdersDetailTaxs>(j, "ordersDetailTaxs");
    r.ordersPayBatchs = listOf<OrdersPayBatchs>(j, "ordersPayBatchs");
    r.refundReceipts = listOf<RefundReceipts>(j, "refundReceipts");
    r.ordersFeeTypes = listOf<OrdersFeeTypes>(j, "ordersFeeTypes");
    r.orderDiscountList = listOf<OrderDiscountList>(j, "orderDiscountList");
    return r;
}
