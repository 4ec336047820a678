/*
 * Loads one shift by its id and turns the parts of the answer into texts ready to show. onInit
 * starts getDutyDetail, which brings the answer into the shift map or, when it is refused, puts an
 * empty map in its place. The map and the failed flag are settled before loading drops, so whoever
 * reacts to that change reads matching state. The text functions are static and keep nothing
 * between calls.
 */
#include "modules/queryDutyPage/dutyDetail/DutyDetailController.h"

#include "http/HttpsClient.h"
#include "toolkit/Decimal.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDateTime>

#include <optional>

namespace {

// A decimal text with an optional sign, point and exponent, blanks around it allowed, read as
// the exact decimal it writes: "0.285" is 0.285 and rounds to 0.29, where the binary value just
// below it would give 0.28. Words such as "NaN" or "Infinity" are not amounts.
std::optional<Decimal> readNumber(const QString& text)
{
    return Decimal::fromText(text.trimmed());
}

// Anything but an array gives an empty array, so callers can loop over the result unchecked. Of
// [{"a":1}, 5, null] only the first entry stays; the order of kept entries does not change.
Json mapsOnly(const Json& value)
{
    Json out = Json::array();
    if (value.is_array()) {
        for (const Json& entry : value)
            if (entry.is_object())
                out.push_back(entry);
    }
    return out;
}

}  // namespace

const std::array<DutyDetailController::Section, 8>& DutyDetailController::sections()
{
    // The first and last sections keep their amount under their own key, so the field to read has
    // to come from amountKey.
    static const std::array<Section, 8> list = {{
        {"bAmount", "开始现金", "bAmount"},
        {"cashPayment", "现金付款", "amount"},
        {"cashRefund", "现金退款", "amount"},
        {"cashReceipts", "现金收入", "amount"},
        {"cashDisbursements", "现金支出", "amount"},
        {"inwardCashRemittance", "现金汇入", "amount"},
        {"cashRemittance", "现金汇出", "amount"},
        {"pAmount", "预计现金", "pAmount"},
    }};
    return list;
}

DutyDetailController::DutyDetailController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    // Arguments that are no Json object leave userDutyId null, and the request then goes out with
    // a null id.
    const Json args = arguments.canConvert<Json>() ? arguments.value<Json>() : Json::object();
    userDutyId = args.is_object() && args.contains("userDutyId") ? args["userDutyId"] : Json();
}

void DutyDetailController::onInit()
{
    getDutyDetail();
}

Future<Done> DutyDetailController::getDutyDetail()
{
    // Raised before failed is lowered: in the other order a retry would pass through a moment with
    // both flags false, which looks like a finished load.
    loading = true;
    failed = false;
    Json query = Json::object();
    query["userDutyId"] = userDutyId;
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/employeeFlow/getOne")), query).then(this, [this](const Json& answer) {
        if (ZorvRequestResult::isOk(answer)) {
            dutyMap = normalizeDutyMap(answer.contains("data") ? answer["data"] : Json());
            failed = false;
        } else {
            dutyMap = emptyDutyMap();
            failed = true;
        }
        loading = false;
        loading.refresh();  // a retry that ends like the load before still shows its statement
    });
}

Json DutyDetailController::emptyDutyMap()
{
    Json currencies = Json::object();
    for (const Section& s : sections())
        currencies[s.key] = Json::array();
    Json map = Json::object();
    map["currencyList"] = currencies;
    map["salesSummary"] = Json {{"list", Json::array()}};
    return map;
}

Json DutyDetailController::normalizeDutyMap(const Json& data)
{
    Json map = data.is_object() ? data : Json::object();
    const Json given = map.contains("currencyList") && map["currencyList"].is_object() ? map["currencyList"] : Json::object();
    // Starting from a copy keeps keys beyond the eight sections; the loop then puts a list under
    // each section, replacing a null or a wrong type.
    Json currencies = given;
    for (const Section& s : sections())
        currencies[s.key] = mapsOnly(given.contains(s.key) ? given[s.key] : Json());
    map["currencyList"] = currencies;
    Json summary = map.contains("salesSummary") && map["salesSummary"].is_object() ? map["salesSummary"] : Json::object();
    summary["list"] = mapsOnly(summary.contains("list") ? summary["list"] : Json());
    map["salesSummary"] = summary;
    return map;
}

QString DutyDetailController::displayText(const Json& value)
{
    return value.is_null() ? QString() : JsonUtil::displayText(value);
}

QString DutyDetailController::displayAmount(const Json& value, bool blankWhenMissing)
{
    const QString text = displayText(value);
    if (text.isEmpty())
        return blankWhenMissing ? QString() : QStringLiteral("0.00");
    if (const auto number = readNumber(text))
        return number->toFixed(2);
    return text;
}

QString DutyDetailController::nonNegativeAmount(const Json& value)
{
    // Unreadable text becomes the default Decimal, and the strict comparison sends it to the fixed
    // text together with negatives: "-3.5" gives "0.00", "3.5" gives "3.50".
    const Decimal number = readNumber(displayText(value)).value_or(Decimal());
    return number > Decimal() ? number.toFixed(2) : QStringLiteral("0.00");
}

QString DutyDetailController::displayTime(const Json& value)
{
    qint64 seconds = 0;
    if (value.is_number()) {
        const std::optional<long long> whole = JsonUtil::integerValue(value, true);
        if (!whole)
            return QString();
        seconds = *whole;
    } else {
        bool ok = false;
        // toLongLong returns 0 on failure, which would show as a time in 1970, so ok decides. A
        // null value arrives here as an empty text and ends as one.
        seconds = displayText(value).toLongLong(&ok, 10);
        if (!ok)
            return QString();
    }
    // The result is in the machine's time zone: 0 seconds shows as 1970-01-01 08:00:00 at UTC+8.
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
