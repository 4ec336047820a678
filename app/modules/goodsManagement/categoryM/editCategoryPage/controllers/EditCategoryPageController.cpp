#include "modules/goodsManagement/categoryM/editCategoryPage/controllers/EditCategoryPageController.h"

#include "constant/AppColorConstant.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/MyUtils.h"
#include "utils/RouteArguments.h"
#include "utils/ZorvRequestResult.h"
#include "widget/tfDiaLog.h"

EditCategoryPageController::EditCategoryPageController(QObject* parent) : toolkit::Controller(parent)
{
    colorList = AppColorConstant::categoryColorList();
}

void EditCategoryPageController::onInit()
{
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
    const QVariant args = toolkit::Navigator::instance().arguments();
    if (!args.canConvert<Json>() || !args.value<Json>().is_object())
        return;
    argument = routeArgumentsObject(args);
    nameController.setText(JsonUtil::string(*argument, "typeName").left(maxNameLength));
    const long long color = JsonUtil::integer(*argument, "color", 1);
    colorIndex = color >= 1 && color <= colorList.size() ? int(color - 1) : 0;
}

void EditCategoryPageController::save()
{
    if (!MyUtils::preventDoubleTap())
        return;
    if (isEditing())
        modifyCategory();
    else
        addCategory();
}

Future<Done> EditCategoryPageController::addCategory()
{
    return send(QStringLiteral("/m/app/goods/type/addGoodsType"), false);
}

Future<Done> EditCategoryPageController::modifyCategory()
{
    return send(QStringLiteral("/m/app/goods/type/updateGoodsTypeById"), true);
}

Future<Done> EditCategoryPageController::send(const QString& path, bool withId)
{
    if (isBusy())
        return Future<Done>::ready(Done {});
    isBusy = true;
    const QString name = nameController.text().trimmed();
    nameController.setText(name);
    if (name.isEmpty()) {
        MyUtils::textToast(tr_(QStringLiteral("请输入名称")));
        isBusy = false;
        return Future<Done>::ready(Done {});
    }
    Json body = Json::object();
    if (withId)
        body["id"] = argument->value("typeId", Json());
    body["color"] = colorIndex() + 1;
    body["memo"] = "";
    body["name"] = name.toStdString();
    body["sysTenantId"] = homeController && homeController->userDetail && homeController->userDetail->sysTenantId
        ? Json(*homeController->userDetail->sysTenantId) : Json();
    PostOptions options;
    options.data = body;
    return finish(HttpsClient::post(HttpsClient::address(path), std::move(options)));
}

Future<Done> EditCategoryPageController::deleteCategory()
{
    if (isBusy() || !argument)
        return Future<Done>::ready(Done {});
    isBusy = true;
    Json params = Json::object();
    params["goodsTypeIdList"] = argument->value("typeId", Json());
    return finish(HttpsClient::postParams(HttpsClient::address(QStringLiteral("/m/app/goods/type/deleteGoodsTypeById")), params));
}

Future<Done> EditCategoryPageController::finish(Future<Json> request)
{
    return request.then(this, [this](const Json& answer) {
        isBusy = false;
        if (ZorvRequestResult::isOk(answer))
            toolkit::Navigator::instance().back();
        else
            ZorvRequestResult::toastFailure(answer);
    });
}

void EditCategoryPageController::askDelete()
{
    if (!MyUtils::preventDoubleTap())
        return;
    QPointer<EditCategoryPageController> self(this);
    auto* dialog = new tfDiaLog(
        [self] {
            if (self)
                self->deleteCategory();
        },
        [] {}, tr_(QStringLiteral("您确定要删除此项目？")), 1, tr_(QStringLiteral("移除项目")), tr_(QStringLiteral("删除5")));
    tfDiaLog::show(dialog);
}
