/*
 * Loads one stock document by id and works out the figures its detail screen shows. getDetail runs
 * on init and on retry; it ends either with readDocument filling the document and its lines and
 * isLoaded raised, or in markFailed. The amounts and totals are then computed from those lines in
 * decimal, a missing figure counting as 0, and rounded only when written as text.
 */
#include "modules/inventoryPage/kit/InventoryDetailController.h"

#include "http/HttpsClient.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

InventoryDetailController::InventoryDetailController(const InventoryDetailKind& kind, const QVariant& arguments,
                                                     QObject* parent)
    : toolkit::Controller(parent), kind(kind)
{
    // The id stays empty unless the argument is a JSON value whose idKey member is a whole number:
    // 12 is taken, "12" or 12.0 is not. The request then goes out with a null id.
    if (arguments.canConvert<Json>()) {
        const Json args = arguments.value<Json>();
        const Json& value = JsonMembers::member(args, kind.idKey);
        if (value.is_number_integer())
            id = value.get<long long>();
    }
}

void InventoryDetailController::onInit()
{
    getDetail();
}

void InventoryDetailController::retryLoad()
{
    loadFailed = false;
    getDetail();
}

void InventoryDetailController::markFailed(const Json& answer)
{
    // An answer can arrive after the page was closed; it then shows no toast and changes no state.
    if (isClosed())
        return;
    ZorvRequestResult::toastFailure(answer);
    loadFailed = true;
}

// The returned future resolves after a failure as well, so a caller learns the outcome from
// isLoaded and loadFailed, not from the future.
Future<Done> InventoryDetailController::getDetail()
{
    Promise<Done> done;
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QString::fromLatin1(kind.getOnePath)),
                                           Json {{"id", id ? Json(*id) : Json()}});
    answer.then(this, [this, done](const Json& value) {
        const Json& data = JsonMembers::member(value, "data");
        if (!ZorvRequestResult::isOk(value) || !data.is_object()) {
            // An answer that reports success but has no data object is passed on as null, since
            // its own code would speak of success.
            markFailed(ZorvRequestResult::isOk(value) ? Json() : value);
            done.resolve(Done {});
            return;
        }
        try {
            readDocument(data);
        } catch (...) {
            markFailed(Json());  // a document of the wrong shape reads as code -1
            done.resolve(Done {});
            return;
        }
        isLoaded = true;
        done.resolve(Done {});
    });
    answer.onError(this, [this, done](std::exception_ptr) {
        markFailed(Json());
        done.resolve(Done {});
    });
    return done.future();
}

void InventoryDetailController::readDocument(const Json& data)
{
    // Both parses finish before document is set, so a throw from either leaves the earlier
    // document in place.
    WarehousingListModel doc = WarehousingListModel::fromJson(data);
    lines = InventoryLine::listFromJson(doc.changeDetails);
    document = std::move(doc);
}

std::optional<Decimal> InventoryDetailController::lineValue(const InventoryLine& line, const QString& key)
{
    const auto of = [](const std::optional<double>& value) { return value ? Decimal::fromDouble(*value) : std::nullopt; };
    // Unlike the other keys, "total" always has a value: with oldNum 10 and no changeNum it gives
    // 10. An unknown key gives none.
    if (key == QLatin1String("total"))
        return of(line.oldNum).value_or(Decimal()) - of(line.changeNum).value_or(Decimal());
    return key == QLatin1String("oldNum")        ? of(line.oldNum)
           : key == QLatin1String("changeNum")   ? of(line.changeNum)
           : key == QLatin1String("price")       ? of(line.price)
           : key == QLatin1String("totalAmount") ? of(line.totalAmount)
                                                 : std::nullopt;
}

QString InventoryDetailController::lineText(const InventoryLine& line, const QString& key)
{
    return lineValue(line, key).value_or(Decimal()).toFixed(2);
}

Decimal InventoryDetailController::quantityTimesPrice(const InventoryLine& line)
{
    return Decimal::of(line.changeNum.value_or(0)) * Decimal::of(line.price.value_or(0));
}

Decimal InventoryDetailController::lineAmount(const InventoryLine& line) const
{
    if (kind.amountAsSent)
        return Decimal::of(line.totalAmount.value_or(0));
    return quantityTimesPrice(line);
}

QString InventoryDetailController::getTotalPrice() const
{
    Decimal sum;
    // Summed unrounded: three lines of 1 × 0.004 make 0.012, written 0.01, where rounding each
    // line first would give 0.00.
    for (const InventoryLine& line : lines)
        sum += quantityTimesPrice(line);
    return sum.toFixed(2);
}

QString InventoryDetailController::countTotal(const QString& key) const
{
    // For example, totals of 10.004 and 2.006 are written 10.00 and 2.01, so this gives 7.99,
    // while the unrounded difference 7.998 would read 8.00.
    if (key == QLatin1String("total")) {
        // The two totals as written, one less the other: the row reads as its own subtraction.
        const auto before = Decimal::fromText(countTotal(QStringLiteral("oldNum"))).value_or(Decimal());
        const auto lost = Decimal::fromText(countTotal(QStringLiteral("changeNum"))).value_or(Decimal());
        return (before - lost).toFixed(2);
    }
    Decimal sum;
    for (const InventoryLine& line : lines)
        sum += lineValue(line, key).value_or(Decimal());
    return sum.toFixed(2);
}
