#pragma once

#include "model/goodDetailModel/GoodDetailModel.h"
#include "http/DraftKey.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QVariant>

#include <optional>

class HomeController;

// "/no-pay-good-detail": one goods line of an open order; only its discount amount changes,
// within skuPrice - bottomPrice, and the user's largest discount percent (menu entry 125).
class NoPayGoodDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit NoPayGoodDetailController(const QVariant& arguments, QObject* parent = nullptr);

    Json goodDetail = Json::object();  // the route's "goodDetail": id, goodsSkuId, ordersId, goodsName, unit
    RxBool loaded {false};
    toolkit::TextEditingController quantityText;
    toolkit::TextEditingController memoText;
    toolkit::TextEditingController amountText;
    toolkit::TextEditingController percentText;
    HomeController* homeController = nullptr;
    double maxAmount = 0;
    double maxPercent = 0;
    std::optional<GoodDetailModel> goodDetailModel;

    void onInit() override;
    Future<Done> getGoods();
    bool checkData();
    Future<Done> editOrder();
    // The save button: the check, then the save.
    void save();
    Json editBody() const;
    // Whether the discount amount differs from the line's as loaded: Esc must not drop it.
    bool hasUnsavedEntries() const { return m_openedAmount && amountText.text() != *m_openedAmount; }

private:
    // The Idempotency-Key of what this screen saves, kept for every send of it.
    DraftKey saveKey;

    void fillFields();
    bool menuTreeEmpty() const;

    std::optional<QString> m_openedAmount;
};
