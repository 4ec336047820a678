#include "modules/inventoryPage/kit/InventoryDetailController.h"

#include "http/HttpsClient.h"
#include "utils/JsonMembers.h"
#include "utils/ZorvRequestResult.h"

InventoryDetailController::InventoryDetailController(const InventoryDetailKind& kind, const QVariant& arguments,
                                                     QObject* parent)
    : toolkit::Controller(parent), kind(kind)
{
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
    if (isClosed())
        return;
    ZorvRequestResult::toastFailure(answer);
    loadFailed = true;
}

Future<Done> InventoryDetailController::getDetail()
{
    Promise<Done> done;
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QString::fromLatin1(kind.getOnePath)),
                                           Json {{"id", id ? Json(*id) : Json()}});
    answer.then(this, [this, done](const Json& value) {
        const Json& data = JsonMembers::member(value, "data");
        if (!ZorvRequestResult::isOk(value) || !data.is_object()) {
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
    WarehousingListModel doc = WarehousingListModel::fromJson(data);
    lines = InventoryLine::listFromJson(doc.changeDetails);
    document = std::move(doc);
}

std::optional<double> InventoryDetailController::lineValue(const InventoryLine& line, const QString& key)
{
    if (key == QLatin1String("total"))
        return line.oldNum.value_or(0) - line.changeNum.value_or(0);
    return key == QLatin1String("oldNum")        ? line.oldNum
           : key == QLatin1String("changeNum")   ? line.changeNum
           : key == QLatin1String("price")       ? line.price
           : key == QLatin1String("totalAmount") ? line.totalAmount
                                                 : std::nullopt;
}

QString InventoryDetailController::getTotalPrice() const
{
    double sum = 0;
    for (const InventoryLine& line : lines)
        sum += line.price.value_or(0) * line.changeNum.value_or(0);
    return QString::number(sum, 'f', 2);
}

QString InventoryDetailController::countTotal(const QString& key) const
{
    if (key == QLatin1String("value"))
        return getTotalPrice();
    if (key == QLatin1String("total"))
        return QString::number(countTotal(QStringLiteral("oldNum")).toDouble() - countTotal(QStringLiteral("changeNum")).toDouble(), 'f', 2);
    double sum = 0;
    for (const InventoryLine& line : lines)
        sum += lineValue(line, key).value_or(0);
    return QString::number(sum, 'f', 2);
}
