// Any bytes the service could send must end in a value or a handled error: never a crash, a
// hang or a sanitizer report.
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "http/ZorvAuthGuard.h"
#include "model/AllocateAcceptModel.h"
#include "model/AllocateDetailModel.h"
#include "model/InventoryLine.h"
#include "model/ScrapListModel.h"
#include "model/StockDetailModel.h"
#include "model/UserDetail.h"
#include "model/WarehousingListModel.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "utils/dates/DateLabels.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

void readUser(const Json& value)
{
    try {
        const UserDetail user = UserDetail::fromJson(value);
        (void)user.toString();
    } catch (const std::exception&) {
        // A record of the wrong shape is a parse error the caller handles.
    }
}

// A stock document or a damage report and its lines: read in full or refused with a parse error.
void readStockDocument(const Json& value)
{
    try {
        const WarehousingListModel doc = WarehousingListModel::fromJson(value);
        (void)InventoryLine::listFromJson(doc.changeDetails);
    } catch (const std::exception&) {
    }
    try {
        (void)ScrapListModel::fromJson(value);  // a damage report and its lines
    } catch (const std::exception&) {
    }
}

// A stock count (a list row or the document) and the toJson that goes back to the service.
void readStockCount(const Json& value)
{
    try {
        const StockDetailModel doc = StockDetailModel::fromJson(value);
        const Json back = doc.toJson();
        if (back.size() != 14 || (doc.detailList && back["detailList"] != *doc.detailList))
            __builtin_trap();
    } catch (const std::exception&) {
    }
}

// The size of the list under `key` as the service sent it (0 when missing or null).
size_t sentCount(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? it->size() : 0;
}

// What a transfer's detail page shows of a goods line: its label and, for a receipt line, the
// quantity received as the service wrote it.
void showTransferLine(const AllocateDetailModel::Line& line)
{
    (void)GoodsLabel::text(line.goodsName, line.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent);
    if (line.receiveNum) {
        if (!line.receiveNum->is_number())
            __builtin_trap();
        (void)line.receiveNum->get<double>();  // summed into the receipt's total
        (void)line.receiveNum->dump();
    }
}

// A transfer as its detail page reads it: read in full (every line and receipt kept) or refused
// with a parse error; its dates and labels are then made as the page makes them.
void readTransfer(const Json& value)
{
    try {
        const AllocateDetailModel doc = AllocateDetailModel::fromJson(value);
        if (doc.stockInOutDetails.size() != sentCount(value, "stockInOutDetails") || doc.reList.size() != sentCount(value, "reList"))
            __builtin_trap();
        (void)DateLabels::slashDateLabelOrEmpty(doc.changeTime.value_or(0));
        for (const AllocateDetailModel::Line& line : doc.stockInOutDetails)
            showTransferLine(line);
        for (size_t i = 0; i < doc.reList.size(); ++i) {
            const AllocateDetailModel::Receipt& receipt = doc.reList[i];
            if (receipt.detailDtos.size() != sentCount(value.at("reList").at(i), "detailDtos"))
                __builtin_trap();
            (void)DateLabels::slashDateLabelOrEmpty(receipt.createTime.value_or(0));
            for (const AllocateDetailModel::Line& line : receipt.detailDtos)
                showTransferLine(line);
        }
    } catch (const std::exception&) {
    }
}

// The lines a transfer's receiving page caps its fields at: each line read whole, and what may
// still be received is a number, never below zero.
void readTransferLines(const Json& list)
{
    std::vector<AllocateAcceptModel> lines;
    try {
        lines = AllocateAcceptModel::listFromJson(list);
    } catch (const std::exception&) {
        return;
    }
    if (lines.size() != list.size())
        __builtin_trap();
    for (const AllocateAcceptModel& line : lines) {
        const double remaining = line.remaining();
        if (std::isnan(remaining) || remaining < 0)
            __builtin_trap();
        (void)GoodsLabel::text(line.goodsName, line.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Json> answer = HttpsClient::_decode(body);
    if (!answer)
        return 0;

    const auto any = ApiResult<ApiPayload::Any>::fromDynamic(*answer);
    const auto object = ApiResult<ApiPayload::Object>::fromDynamic(*answer);
    const auto list = ApiResult<ApiPayload::List>::fromDynamic(*answer);
    if (any.code != object.code || object.code != list.code)
        __builtin_trap();
    if (!answer->is_object() && (any.code != -1 || any.msg != QStringLiteral("invalid_response")))
        __builtin_trap();
    if (object.data && !object.data->is_object())
        __builtin_trap();

    if (answer->is_object()) {
        if (auto code = answer->find("code"); code != answer->end())
            (void)ZorvAuthGuard::isAuthKickCode(*code);
        readUser(*answer);
        if (any.data && any.data->is_object())
            if (auto list = any.data->find("list"); list != any.data->end() && list->is_array())
                for (const Json& row : *list) {
                    readStockDocument(row);
                    readStockCount(row);
                    readTransfer(row);
                }
        if (any.data && any.data->is_object()) {
            readUser(*any.data);
            readStockDocument(*any.data);
            readStockCount(*any.data);
            readTransfer(*any.data);
            if (auto user = any.data->find("loginReturnData"); user != any.data->end())
                readUser(*user);
        }
        if (any.data && any.data->is_array())
            readTransferLines(*any.data);  // a transfer's lines to receive
    }
    (void)JsonUtil::dump(*answer);  // answers are printed back when stored
    return 0;
}
