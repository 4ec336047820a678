#pragma once

#include "model/goodsMModel/GoodsListItemModel.h"
#include "modules/goodsManagement/editGoodsPricePage/controllers/PriceTierMap.h"
#include "http/DraftKey.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <optional>

class HomeController;

// "/edit-goods-price-page": the prices of one goods item (the goods list row's map is the
// argument) in the current shop. The rows of all three pricing types and the minimum prices are
// kept at once, so switching the active type loses nothing, and the save sends them all.
class EditGoodsPricePageController : public toolkit::Controller {
    Q_OBJECT
public:
    enum PricingType { None = -1, Fixed = 1, Floating = 2, Tiered = 3 };

    explicit EditGoodsPricePageController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    GoodsListItemModel goodsItem;
    RxInt priceType {None};
    PriceTierMap fixPriceMap;
    PriceTierMap minPriceMap;
    PriceTierMap floatPriceMap;
    PriceTierMap stairPriceMap;
    // {"goods_sku_id", "name", then the service element's own keys}: one row per entry when a
    // tier is added.
    Json skuList = Json::array();
    RxBool isLoaded {false};
    RxBool isError {false};
    bool isSubmitting = false;

    void onInit() override;
    Future<bool> initData();
    static bool hasRequiredPriceRows(PriceTierMap& fixed, PriceTierMap& minimum);
    // Saving is offered only after a load that brought every list: before it, or after a failed
    // one, a save would send empty lists and wipe the goods' prices.
    bool canSave() const { return isLoaded() && !isError(); }
    bool hasVariants() const { return goodsItem.type == 2; }
    // Goods sold by weight or volume: their quantities take decimals.
    bool soldByWeight() const { return goodsItem.unit == 2; }

    // Tier editing (type 2 floating, 3 tiered).
    void addNewItem(int type);
    void deleteItem(int type, int key);
    void textChange(const QString& text, int key, int type);
    // -1 in order, 2 a floating fault, 3 a tiered fault (of the active list); sets the markers.
    int textCheck();

    // -1, or 1 when a fixed price (fixed pricing active) is below its SKU's minimum; sets the
    // markers of the fixed and minimum rows.
    int minPriceCheck();
    void createOrUpdatePrice();

    // What the price boxes change.
    void selectPriceType(int type);
    void changeFixedPrice(int index, const QString& text);
    void changeMinPrice(int index, const QString& text);
    void changeTierPrice(int type, int key, int index, const QString& text);
    void toggleExpanded(PriceRow* first);

    PriceTierMap* tierMap(int type);
    PriceList* fixedRows() { return fixPriceMap.list(0); }
    PriceList* minimumRows() { return minPriceMap.list(0); }

    // The save body in the service's key order, or nothing when a live tier holds a quantity
    // that cannot be sent (then that tier is marked and `fault` is its list's type).
    std::optional<Json> buildBody(int* fault = nullptr);

private:
    // The Idempotency-Key of what this screen saves, kept for every send of it.
    DraftKey saveKey;

    // The field a refused save names: the start of the first marked tier of `type` (2 or 3), or
    // for a fixed price below its minimum (`type` 1) the marked price the user is in, else the
    // first fixed price below its minimum; none when no row shows a mark.
    const toolkit::TextEditingController* markedField(int type);
    // The refusal's toast; the field it names takes the focus and the text as its description.
    void refuse(const QString& text, int type);
    // The first text of a live row that is no number yet (it keeps a mark the user typed, or an
    // edit was refused and not corrected), its rows unfolded so that its field shows; nullptr when
    // there is none. Its field may be folded away, where the page's own check does not find it.
    const toolkit::TextEditingController* unfoldTextKeptBack();

    void loadPriceDetail(const Json& answer);
    void readRows(const Json& elements, PriceTierMap& map, bool firstOnly);
    void chooseActiveType(const Json& element);
    Json shopIdValue() const;
    void setMarker(PriceRow* row, bool quantity, bool on);

    int m_route = 0;  // the route instance this editor belongs to
};
