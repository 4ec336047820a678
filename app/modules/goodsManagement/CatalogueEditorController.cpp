/*
 * Carries the save and delete requests of the small catalogue editors. A save starts in beginSave,
 * which checks the name and raises the busy flag, and goes on to postSave; a delete goes through
 * deleteBy. Both requests end in finish, which lowers the flag, settles the save key and lets the
 * answer decide whether the editor closes.
 */
#include "modules/goodsManagement/CatalogueEditorController.h"

#include "http/HttpsClient.h"
#include "modules/goodsManagement/CatalogueRequests.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/navigation/RouteArguments.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/tfDiaLog.h"

#include <QPointer>

void CatalogueEditorController::onInit()
{
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
    const QVariant args = toolkit::Navigator::instance().arguments();
    // Only a JSON object turns on edit mode; with any other argument the editor stays in create
    // mode.
    if (args.canConvert<Json>() && args.value<Json>().is_object())
        argument = routeArgumentsObject(args);
}

Json CatalogueEditorController::entries() const
{
    return Json(nameController.text().toStdString());
}

std::optional<QString> CatalogueEditorController::beginSave(const QString& emptyNameToast)
{
    if (isBusy() || ZorvRequestResult::refusesSpentDraft(saveKey))
        return std::nullopt;
    // Once a name is returned the flag stays up, so the caller must go on to postSave or notSent;
    // otherwise later saves and deletes return at once.
    isBusy = true;
    const QString name = nameController.text().trimmed();
    nameController.setText(name);
    if (name.isEmpty()) {
        WindowToast::show(emptyNameToast, nameController);
        isBusy = false;
        return std::nullopt;
    }
    return name;
}

Future<Done> CatalogueEditorController::notSent()
{
    isBusy = false;
    return Future<Done>::ready(Done {});
}

Future<Done> CatalogueEditorController::postSave(const QString& path, Json body, const QString& name)
{
    // Set after the editor's own fields, so these two replace members of the same name in the
    // body.
    body["name"] = name.toStdString();
    body["sysTenantId"] = CatalogueRequests::tenantId(homeController);
    PostOptions options;
    // The key is derived from the body, so it is taken after name and tenant are set and before
    // the body is moved away.
    options.idempotencyKey = saveKey.key(body);
    options.data = std::move(body);
    return finish(HttpsClient::post(HttpsClient::address(path), std::move(options)));
}

Future<Done> CatalogueEditorController::finish(Future<Json> request)
{
    return request.then(this, [this](const Json& answer) {
        isBusy = false;
        if (!isEditing() && HttpsClient::isUnknownOutcome(answer))
            saveKey.hold();  // the new entry may exist: an edited form must not make a second
        saveKey.spendIfRefused(answer);
        // Comes last because it may close the editor; the flag and the key are settled by then.
        CatalogueRequests::closeOrStay(answer, routeInstance());
    });
}

Future<Done> CatalogueEditorController::deleteBy(const QString& path, const char* key, const Json& id)
{
    if (isBusy() || !isEditing())
        return Future<Done>::ready(Done {});
    isBusy = true;
    Json params = Json::object();
    params[key] = id;
    ParamsOptions options;
    options.idempotencyKey = deleteKey.key();
    return finish(HttpsClient::postParams(HttpsClient::address(path), params, options));
}

void CatalogueEditorController::confirmDelete(const QString& title, const QString& content, std::function<void()> confirmed)
{
    // The dialog can outlast the editor. The guarded pointer turns null when the controller is
    // destroyed, and the confirmation is then dropped instead of running on a dead object.
    QPointer<CatalogueEditorController> self(this);
    auto* dialog = new tfDiaLog(
        [self, confirmed = std::move(confirmed)] {
            if (self)
                confirmed();
        },
        [] {}, content, 1, title, tr_(QStringLiteral("删除5")));
    tfDiaLogOptions options;
    options.destructive = true;
    dialog->setOptions(options);
    tfDiaLog::show(dialog);
}
