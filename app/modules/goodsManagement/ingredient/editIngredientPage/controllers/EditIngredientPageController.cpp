/*
 * Holds the form for a group of ingredient options, loads an existing group into it, and checks
 * and sends it. The options live in optionList as JSON objects addressed by row, and
 * optionRefusals follows the same row numbers. On opening, getDBData() replaces the blank form
 * with the stored group if there is one; the setters then write typed text straight into the
 * options. save() picks the add or the update address, and both go through send(), which needs a
 * name first, then has prepareOptions() turn the rows into their sendable form, and only then
 * builds the body.
 */
#include "modules/goodsManagement/ingredient/editIngredientPage/controllers/EditIngredientPageController.h"

#include "http/HttpsClient.h"
#include "modules/goodsManagement/CatalogueRequests.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDebug>
#include <QLocale>

#include <algorithm>

EditIngredientPageController::EditIngredientPageController(QObject* parent) : CatalogueEditorController(parent)
{
    // The form has at least one option from the start. removeOption() refuses to take the last
    // one, and a load that yields none puts a blank one back.
    optionList.push_back(blankOption());
}

Json EditIngredientPageController::blankOption()
{
    // The empty name and price make prepareOptions() refuse the row until both are filled in. An
    // id of 0 marks an option that is not stored yet.
    Json option = Json::object();
    option["batchingId"] = 0;
    option["id"] = 0;
    option["name"] = "";
    option["orderNum"] = 0;
    option["price"] = "";
    option["shape"] = 1;
    option["showType"] = 1;
    option["color"] = 1;
    option["picUrl"] = "";
    return option;
}

void EditIngredientPageController::onInit()
{
    CatalogueEditorController::onInit();
    // Called for the form in its first state, and again in getDBData() once an answer has filled
    // it.
    markOpened();
    getDBData();
}

Json EditIngredientPageController::entries() const
{
    // Options as the fields show them: a loaded price 0.5 and the typed text "0.5" are one entry.
    Json options = Json::array();
    for (const Json& option : optionList)
        options.push_back(Json::array({JsonUtil::displayText(option.value("name", Json())).toStdString(),
                                       priceText(option.value("price", Json())).toStdString()}));
    // A row counts by its name and price only, and by its position. A change to its order number,
    // colour or picture does not show here.
    return Json::array({CatalogueEditorController::entries(), isAvailable(), options});
}

Future<Done> EditIngredientPageController::getDBData()
{
    // Without an argument there is no group to fetch, and the blank option stays.
    if (!argument)
        return Future<Done>::ready(Done {});
    Json params = Json::object();
    params["batchId"] = argument->value("id", Json());
    params["shopId"] = CatalogueRequests::saleShopId(homeController);
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/batching/getBatchById")), params)
        .then(this, [this](const Json& answer) {
            // A group that did not come leaves the form in its first state, without a message.
            if (!ZorvRequestResult::isOk(answer) || !answer.contains("data") || !answer["data"].is_object())
                return;
            const Json& data = answer["data"];
            // Merged key by key: keys missing from the answer keep the value they had in batchMap.
            for (auto it = data.begin(); it != data.end(); ++it)
                batchMap[it.key()] = it.value();
            nameController.setText(JsonUtil::displayText(batchMap.value("name", Json())).left(maxNameLength));
            const Json select = batchMap.value("appShopSelect", Json());
            const Json flag = select.is_object() ? select.value("flag", Json()) : Json();
            // True and any number but 0 switch it on. A missing flag, null or a text such as "1"
            // reads as off.
            isAvailable = flag.is_boolean() ? flag.get<bool>() : flag.is_number() && flag.get<double>() != 0;
            const Json details = batchMap.value("detailDtoList", Json());
            // A missing or empty list leaves the current options in place.
            if (details.is_array() && !details.empty()) {
                optionList.clear();
                // Refusals are kept by row number, so old ones would otherwise land on the newly
                // loaded rows.
                optionRefusals.clear();
                for (const Json& d : details) {
                    if (!d.is_object())
                        continue;
                    // A null counts as missing here, whereas value() would hand the null on. A
                    // null price thus becomes 0 and passes for filled in.
                    auto copied = [&d](const char* key, const Json& fallback) {
                        return d.contains(key) && !d[key].is_null() ? d[key] : fallback;
                    };
                    // Only the nine keys set here survive. Anything else in a loaded detail is not
                    // sent back on save.
                    Json option = Json::object();
                    option["batchingId"] = copied("batchingId", Json());
                    option["id"] = copied("id", Json());
                    option["name"] = copied("name", Json(""));
                    option["orderNum"] = copied("orderNum", Json());
                    option["price"] = copied("price", Json(0));
                    option["shape"] = copied("shape", Json(1));
                    option["showType"] = copied("showType", Json(1));
                    option["color"] = copied("color", Json(1));
                    option["picUrl"] = copied("picUrl", Json(""));
                    optionList.push_back(option);
                }
                if (optionList.empty())
                    optionList.push_back(blankOption());
            }
            // A counter that moves when rows are added, removed or replaced, after the list is
            // complete. Typing into a row leaves it alone.
            optionRows = optionRows() + 1;
            markOpened();
        });
}

void EditIngredientPageController::addOption()
{
    if (!DoubleTapGuard::allows())
        return;
    // Counting from 0: an option numbered 0 or below still gives the new one 1. A number that
    // is missing or not whole counts as 0.
    long long greatest = 0;
    // Order numbers 2, 5 and null give the new option 6.
    for (const Json& option : optionList) {
        const Json n = option.value("orderNum", Json());
        if (n.is_number_integer())
            greatest = std::max(greatest, n.get<long long>());
    }
    Json option = blankOption();
    option["orderNum"] = greatest + 1;
    optionList.push_back(option);
    optionRows = optionRows() + 1;
    // Sent last, so a listener finds the new row already in optionList.
    emit optionAdded();
}

void EditIngredientPageController::removeOption(int row)
{
    if (optionList.size() <= 1 || row < 0 || row >= int(optionList.size()))
        return;
    optionList.erase(optionList.begin() + row);
    // optionRefusals may be shorter than optionList, as it grows only when a reason is set.
    // Erasing the same index keeps later reasons with their rows: after row 1 goes, the reason of
    // row 2 stands at 1.
    if (row < int(optionRefusals.size()))
        optionRefusals.erase(optionRefusals.begin() + row);
    optionRows = optionRows() + 1;
}

void EditIngredientPageController::setOptionName(int row, const QString& name)
{
    // Stored as typed; the spaces around it go only in prepareOptions().
    if (row >= 0 && row < int(optionList.size()))
        optionList[size_t(row)]["name"] = name.toStdString();
}

void EditIngredientPageController::setOptionPrice(int row, const QString& price)
{
    if (row >= 0 && row < int(optionList.size()))
        optionList[size_t(row)]["price"] = price.toStdString();
}

void EditIngredientPageController::setOptionTypingRefused(int row, bool price, const QString& reason)
{
    if (row < 0 || row >= int(optionList.size()))
        return;
    // A row beyond the end already reads as not refused, so an empty reason needs no entry. A real
    // reason for row 3 grows the list to 4 entries.
    if (row >= int(optionRefusals.size())) {
        if (reason.isEmpty())
            return;
        optionRefusals.resize(size_t(row) + 1);
    }
    (price ? optionRefusals[size_t(row)].price : optionRefusals[size_t(row)].name) = reason;
}

QString EditIngredientPageController::optionTypingRefused(int row, bool price) const
{
    if (row < 0 || row >= int(optionRefusals.size()))
        return QString();
    return price ? optionRefusals[size_t(row)].price : optionRefusals[size_t(row)].name;
}

QString EditIngredientPageController::priceText(const Json& price)
{
    // Null becomes an empty text, which prepareOptions() treats as a price not filled in.
    return price.is_null() ? QString() : JsonUtil::displayText(price);
}

void EditIngredientPageController::save()
{
    if (!DoubleTapGuard::allows(saveTapWindowMs))
        return;
    if (isEditing())
        modifyBatch();
    else
        addBatch();
}

Future<Done> EditIngredientPageController::addBatch()
{
    return send(QStringLiteral("/m/app/goods/batching/addBatch"), "addBatch");
}

Future<Done> EditIngredientPageController::modifyBatch()
{
    return send(QStringLiteral("/m/app/goods/batching/updateBatchById"), "modifyBatch");
}

// Checks and rewrites the options in place, stopping at the first one refused. After a false
// return the rows before that one already hold trimmed names and numeric prices. The operation
// name serves only the debug log.
bool EditIngredientPageController::prepareOptions(const char* operation)
{
    for (size_t i = 0; i < optionList.size(); ++i) {
        Json& option = optionList[i];
        // The options before this one are trimmed already, those after it not yet.
        for (size_t j = 0; j < optionList.size(); ++j) {
            // This comes before the check for empty fields, so for the names "Milk", "" and "" the
            // third row is refused as a repeated name, not as incomplete.
            if (j != i && optionList[j].value("name", Json()) == option.value("name", Json())) {
                // The later of the two is the one typed again.
                refuseOption(int(std::max(i, j)), false, tr_(QStringLiteral("配料名称不能相同")));
                return false;
            }
        }
        const QString name = JsonUtil::displayText(option.value("name", Json())).trimmed();
        option["name"] = name.toStdString();
        const QString price = priceText(option.value("price", Json()));
        if (name.isEmpty() || price.isEmpty()) {
            // The second argument picks the field: true for the price, false for the name. With
            // both empty, the name is the one marked.
            refuseOption(int(i), !name.isEmpty(), tr_(QStringLiteral("请填写完整的配料信息")));
            return false;
        }
        bool readable = false;
        // The C locale reads the point as the decimal sign whatever language the app runs in.
        const double amount = QLocale::c().toDouble(price, &readable);
        if (!readable) {
            // Only a price that came from the service can be unreadable (the field lets digits
            // and one point through); the save stops, and only the debug log says why.
            qDebug().noquote() << QStringLiteral("%1-error-price %2").arg(QLatin1String(operation), price);
            return false;
        }
        // From here on the price is a number: the typed "0.50" is sent as 0.5.
        option["price"] = amount;
        // When editing, each option is tied to the loaded group, and one that was never stored
        // loses its id of 0. Stored options keep theirs. For a new group the zeros stay in the
        // body.
        if (isEditing()) {
            option["batchingId"] = batchMap.value("id", Json());
            const Json id = option.value("id", Json());
            if (option.contains("id") && id.is_number() && id.get<double>() == 0)
                option.erase("id");
        }
    }
    return true;
}

void EditIngredientPageController::refuseOption(int row, bool price, const QString& reason)
{
    // The field first, so a screen reader reaching it hears why at once.
    emit optionRefused(row, price, reason);
    WindowToast::show(reason);
}

Future<Done> EditIngredientPageController::send(const QString& path, const char* operation)
{
    const std::optional<QString> name = beginSave(tr_(QStringLiteral("请输入名称1")));
    if (!name)
        return Future<Done>::ready(Done {});
    if (!prepareOptions(operation))
        return notSent();
    Json select = Json::object();
    select["flag"] = isAvailable();
    select["shopId"] = CatalogueRequests::saleShopId(homeController);
    Json body = Json::object();
    body["appShopSelect"] = select;
    body["memo"] = "";
    // Copied only after prepareOptions() has passed, so the body carries the trimmed names and
    // numeric prices.
    body["detailDtoList"] = Json(optionList);
    // A new group goes out with id 0, an edited one with the id from the loaded answer.
    body["id"] = isEditing() ? batchMap.value("id", Json()) : Json(0);
    return postSave(path, std::move(body), *name);
}

Future<Done> EditIngredientPageController::deleteBatch()
{
    // The id comes from the loaded answer in batchMap, not from the argument, and is null if no
    // group was loaded.
    return deleteBy(QStringLiteral("/m/app/goods/batching/deleteById"), "batchIdList", batchMap.value("id", Json()));
}

void EditIngredientPageController::askDelete()
{
    // Nothing is deleted here: the request is made only when the callback runs.
    confirmDelete(tr_(QStringLiteral("移除项目1")), tr_(QStringLiteral("您确定要删除此项目？1")), [this] { deleteBatch(); });
}
