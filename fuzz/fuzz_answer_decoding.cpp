// Any bytes the service could send must end in a value or a handled error: never a crash, a
// hang or a sanitizer report.
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "http/ZorvAuthGuard.h"
#include "model/InventoryLine.h"
#include "model/ScrapListModel.h"
#include "model/StockDetailModel.h"
#include "model/UserDetail.h"
#include "model/WarehousingListModel.h"

#include <QByteArray>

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
                }
        if (any.data && any.data->is_object()) {
            readUser(*any.data);
            readStockDocument(*any.data);
            readStockCount(*any.data);
            if (auto user = any.data->find("loginReturnData"); user != any.data->end())
                readUser(*user);
        }
    }
    (void)JsonUtil::dump(*answer);  // answers are printed back when stored
    return 0;
}
