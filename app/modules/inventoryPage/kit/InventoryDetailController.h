#pragma once

#include "model/InventoryLine.h"
#include "model/WarehousingListModel.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// What tells one stock document detail (goods receipt, loss) from another.
struct InventoryDetailKind {
    const char* getOnePath;  // GET with the query {id}
    const char* idKey;       // route argument holding the document id
    const char* titleKey;
    const char* dateKey;
    const char* shopKey;
    const char* operatorKey;
    const char* memoKey;
    const char* totalKey;
};

// A saved stock document, read only: loads it once, shows the failure toast and the retry icon
// when that fails.
class InventoryDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    InventoryDetailController(const InventoryDetailKind& kind, const QVariant& arguments, QObject* parent = nullptr);

    const InventoryDetailKind& kind;
    std::optional<long long> id;
    std::optional<WarehousingListModel> document;
    std::vector<InventoryLine> lines;  // the document's lines, read
    RxBool isLoaded {false};
    RxBool loadFailed {false};

    void onInit() override;
    Future<Done> getDetail();
    void retryLoad();

private:
    void markFailed(const Json& answer);
};
