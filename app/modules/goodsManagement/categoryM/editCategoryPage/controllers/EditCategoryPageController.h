#pragma once

#include "modules/goodsManagement/CatalogueEditorController.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QColor>
#include <QList>

#include <optional>

// "/edit-category-page": creates a category (no argument) or renames, recolours or deletes the
// category entry it is given. It closes itself after a successful save or delete; a refused or
// failed one keeps the user's input without a message.
class EditCategoryPageController : public CatalogueEditorController {
    Q_OBJECT
public:
    explicit EditCategoryPageController(QObject* parent = nullptr);

    QList<QColor> colorList;
    RxInt colorIndex {0};  // 0-based; the service keeps it plus one

    void onInit() override;
    // The save action: addCategory or modifyCategory.
    void save();
    Future<Done> addCategory();
    Future<Done> modifyCategory();
    Future<Done> deleteCategory();
    // The delete button: a confirmation that a tap outside does not close, then deleteCategory.
    void askDelete();

protected:
    Json entries() const override;

private:
    Future<Done> send(const QString& path, bool withId);
};
