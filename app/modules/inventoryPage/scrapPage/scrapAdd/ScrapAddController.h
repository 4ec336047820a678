#pragma once

#include "modules/inventoryPage/kit/InventoryEditorController.h"
#include "modules/inventoryPage/scrapPage/ScrapLineArgs.h"

#include <vector>

// "/scrap-add": records a damage report for the current shop. Each line is completed on the line
// page (quantity, discounted price, loss value, memo, photos); the save uploads every photo one
// by one, then posts the report with the photos' addresses, and closes with "refreshPage".
class ScrapAddController : public InventoryEditorController {
    Q_OBJECT
public:
    static constexpr const char* bodyKeys[] = {"detailDtos", "setAreaId", "setAreaName", "memo", "shopId", "shopName",
                                               "sysTenantId", "userDutyId", "userId", "userName"};
    static constexpr const char* lineKeys[] = {"cost", "goodsId", "goodsName", "goodsSkuId", "goodsSkuName", "lossAmount",
                                               "price", "rebatePrice", "unit", "type", "sku", "stockNum", "picList"};
    static const InventoryEditorKind pageKind;
    static inline const QString photoFolder = QStringLiteral("scrapPhoto");
    static inline const QString photoFileName = QStringLiteral("scrap.png");

    explicit ScrapAddController(const QVariant& arguments, QObject* parent = nullptr);

    std::shared_ptr<SkuCosts> goodCost = std::make_shared<SkuCosts>();
    // Per line, the data of each photo's upload answer ({fileName, fileUrl}), of the current save.
    std::vector<std::vector<Json>> photoUploads;
    bool uploadOk = true;

    // The line detail of line `i` (null when the line has none).
    ScrapLineDetail* lineDetail(size_t i) const;
    // What the line page of line `i` is opened with.
    ScrapLineArgs lineArgs(size_t i) const;

    bool checkData() override;
    // Checks, uploads the photos, posts the report. True once the report is saved.
    Future<bool> submit() override;
    // The body, or nothing when a value cannot be produced.
    std::optional<Json> buildBody() const;

private:
    Future<bool> upLoadPhoto();
    Future<bool> scrapAdd();
};
