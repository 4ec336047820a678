#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QColor>
#include <QList>

#include <optional>

class HomeController;

// "/edit-category-page": creates a category (no argument) or renames, recolours or deletes the
// category entry it is given. It closes itself after a successful save or delete; a failed one
// shows the failure toast and keeps the user's input.
class EditCategoryPageController : public toolkit::Controller {
    Q_OBJECT
public:
    static constexpr int maxNameLength = 50;

    explicit EditCategoryPageController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    toolkit::TextEditingController nameController;
    QList<QColor> colorList;
    RxInt colorIndex {0};  // 0-based; the service keeps it plus one
    RxBool isBusy {false};
    std::optional<Json> argument;

    bool isEditing() const { return argument.has_value(); }
    void onInit() override;
    // The save action: addCategory or modifyCategory.
    void save();
    Future<Done> addCategory();
    Future<Done> modifyCategory();
    Future<Done> deleteCategory();
    // The delete button: a confirmation that a tap outside does not close, then deleteCategory.
    void askDelete();

private:
    Future<Done> send(const QString& path, bool withId);
    Future<Done> finish(Future<Json> request);
};
