#pragma once

#include "http/DraftKey.h"
#include "model/StockDetailModel.h"
#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/InventoryDetailController.h"
#include "modules/inventoryPage/stocktakingPage/StocktakingRouteArgs.h"
#include "toolkit/Decimal.h"

#include <memory>
#include <optional>

// "/stocktaking-detail": one stock count, read only. A count in progress of the shop the user
// works in can be edited or completed from the menu; completing sends the document back as it
// stands with status 2.
class StocktakingDetailController : public InventoryDetailController {
    Q_OBJECT
public:
    static const InventoryDetailKind pageKind;

    explicit StocktakingDetailController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
    // The document last loaded; a reload replaces it.
    std::shared_ptr<StockDetailModel> stockDetail;

    Future<Done> getStockDetail();
    // The menu (edit, submit): a loaded count in progress of `shopDetail`'s shop.
    bool showsMenu() const;
    // Writes checkDiffNum and lossAmount into every line that has checkNum and oldNum.
    void recalcDiff();
    // The total value of the counted lines, checkNum × price summed and rounded once to two
    // decimals ("" while the first line is uncounted or a counted line has no price).
    QString getTotalNum() const;
    bool canFinish() const;
    // Completes the count: status 2 and finishTime now; true once the service took it.
    Future<bool> editStock();
    // Rebuilds the body and the menu from the held document.
    void refreshPage();
    // What the editor is opened with: the held document itself.
    StocktakingEditArgs editArgs() const;
    // The editor came back: a result reloads the document.
    void afterEditor(const QVariant& result);

    // A line's value ("---" uncounted, "" counted without a price) and its "5 x 2.50" row ("" uncounted).
    static QString lineValue(const Json& line);
    static QString lineCount(const Json& line);
    // A counted line's value: checkNum × price in decimal, unrounded.
    static Decimal valueOf(double checkNum, double price);

protected:
    void readDocument(const Json& data) override;

private:
    // The Idempotency-Key of finishing this count, kept for every send of it.
    DraftKey finishKey;
};
