/*
 * Fills the category form from the entry it was opened with and sends it back as a new or a
 * changed category. The save action picks the path by isEditing, and both ways meet in send, which
 * gets the name from beginSave, adds the colour and passes the body to postSave. The colour is an
 * index from 0 inside and a number from 1 in the entry and the body.
 */
#include "modules/goodsManagement/categoryM/editCategoryPage/controllers/EditCategoryPageController.h"

#include "constant/AppColorConstant.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"

EditCategoryPageController::EditCategoryPageController(QObject* parent) : CatalogueEditorController(parent)
{
    colorList = AppColorConstant::categoryColorList();
}

void EditCategoryPageController::onInit()
{
    CatalogueEditorController::onInit();
    if (argument) {
        nameController.setText(JsonUtil::string(*argument, "typeName").left(maxNameLength));
        const long long color = JsonUtil::integer(*argument, "color", 1);
        // Colour 3 becomes index 2; a number outside the palette falls back to index 0.
        colorIndex = color >= 1 && color <= colorList.size() ? int(color - 1) : 0;
    }
    // Runs after the fields are filled, so it meets the form as the user first sees it.
    markOpened();
}

Json EditCategoryPageController::entries() const
{
    // Joins the base class's value and the colour, so two results differ when either part does.
    return Json::array({CatalogueEditorController::entries(), colorIndex()});
}

void EditCategoryPageController::save()
{
    if (!DoubleTapGuard::allows())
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
    const std::optional<QString> name = beginSave(tr_(QStringLiteral("请输入名称")));
    if (!name)
        return Future<Done>::ready(Done {});
    Json body = Json::object();
    // The argument is dereferenced here, so modifyCategory, which asks for the id, must only run
    // for an existing category.
    if (withId)
        body["id"] = argument->value("typeId", Json());
    body["color"] = colorIndex() + 1;
    body["memo"] = "";
    return postSave(path, std::move(body), *name);
}

Future<Done> EditCategoryPageController::deleteCategory()
{
    return deleteBy(QStringLiteral("/m/app/goods/type/deleteGoodsTypeById"), "goodsTypeIdList", argument ? argument->value("typeId", Json()) : Json());
}

void EditCategoryPageController::askDelete()
{
    if (!DoubleTapGuard::allows())
        return;
    confirmDelete(tr_(QStringLiteral("移除项目")), tr_(QStringLiteral("您确定要删除此项目？")), [this] { deleteCategory(); });
}
