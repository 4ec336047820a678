#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QVariant>

#include <vector>

class HomeController;

// "/ingredient-list-page" and the index's modifiers pane: the tenant's modifier groups for the
// current shop, each with its options' names on one line.
class IngredientListPageController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit IngredientListPageController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    // Group entries {id, name, batching_detail_name, orderNum}; an entry is the editor's argument.
    Rx<std::vector<Json>> batchList;

    void onInit() override;
    Future<Done> initData() { return getDBData(); }
    Future<Done> getDBData();
    // The editor in create mode: guarded, and only while no modifier group editor is open (a
    // second tap during the page transition must not open a second one).
    void addBatch();
    void openRow(int row);
    // Reloads the list when the editor, opened by the caller, closes.
    void reloadAfter(Future<QVariant> closed);

    // A group of the service's answer as the list shows it.
    static Json entryOf(const Json& group);
    // The option names joined by commas, nothing after the last one; empty without names.
    static QString detailLine(const Json& detailName);
};
