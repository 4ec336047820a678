#pragma once

#include "modules/inventoryPage/scrapPage/ScrapLineArgs.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QStringList>
#include <QVariant>

#include <optional>

// "/scrap-good-detail": completes one line of a damage report. Looks the goods' full price and
// cost up in the shop, takes the lost quantity and the discounted price, computes the loss
// value, takes up to three photos, and writes all of it back into the editor's line
// on Save. Photos join the line as soon as they are picked.
class ScrapGoodDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    static constexpr double quantityCap = 999999;
    static constexpr int textLimit = 100;
    static inline const char* const pricePath = "/m/app/stockDamage/skuPrice";

    explicit ScrapGoodDetailController(const QVariant& arguments, QObject* parent = nullptr);

    ScrapLineArgs args;
    toolkit::TextEditingController nameController;
    toolkit::TextEditingController quantityController;
    toolkit::TextEditingController discountController;
    toolkit::TextEditingController priceController;
    toolkit::TextEditingController lossController;
    double skuPrice = 0;
    RxBool priceLoaded {false};
    RxBool priceFailed {false};
    RxBool photosShown {false};

    void onInit() override;

    Future<Done> getScrapPrice();
    void retryPrice();
    void countScrapPrice();
    // Picks photos; true when the choice sheet may close.
    Future<bool> takePic(bool camera);
    // The photos of the line (the editor's own list).
    const QList<QByteArray>& photos() const;
    bool checkData();
    // Save: checks, writes the line back; true when the page may close.
    bool save();
    // Whether the quantity or discounted price differ from what the line held when the
    // page filled them: Esc must not drop them. (Photos join the line at once.)
    bool hasUnsavedEntries() const { return m_opened && entries() != *m_opened; }

private:
    QStringList entries() const { return {quantityController.text(), discountController.text()}; }
    void fillFields();
    void onQuantityChanged();
    void onDiscountChanged();

    bool m_filling = false;
    QString m_lastQuantity;
    QString m_lastDiscount;
    std::optional<QStringList> m_opened;
};
