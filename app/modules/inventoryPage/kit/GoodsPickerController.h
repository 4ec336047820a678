#pragma once

#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/kit/GoodsPickerHandOff.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Registry.h"
#include "toolkit/Rx.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// What tells one inventory goods picker from another. Each picker screen is a const instance.
struct GoodsPickerKind {
    enum class Order {
        RowsTypesStock,  // the stock step makes the list ready
        RowsStockTypes,  // the list is ready after the types
        TypesRows,       // the types first (a failure leaves the two fixed ones), then the rows
    };
    const char* rowsPath;      // GET: the SKU lines
    bool rowsByShop;           // the rows query is {search: "", sysTenantId, shopId}, else {sysTenantId}
    const char* stockPath;     // POST {goodsSkuIds, shopId, sysTenantId}; nullptr: each row's own stockNum
    bool stockWithPrice;       // the stock answer also carries each SKU's cost price
    Order order;
    const char* allKey;        // the menu entry that shows every type
    const char* titleKey;
    const char* confirmKey;
    const char* searchHintKey;
    bool quantityFields;       // keeps a quantity field per chosen line and returns them
    bool lockHeld;             // lines of `selectId` are shown as already chosen and take no tap
    bool userFromHome;         // user and shop of the session holder instead of the arguments
    bool guardedTaps;          // row taps, confirm, search cell and close pass the double-tap guard
    // The hand-off when the route is opened without one (from the editor's registered controller).
    GoodsPickerHandOff (*fallback)();
    // The rows query without a shop still starts with an empty "search".
    bool tenantRowsWithSearch = false;
    // Makes the extra a newly chosen line carries; nullptr: the picker keeps no extras.
    std::shared_ptr<PickerLineExtra> (*newLineExtra)(const PurchaseGoodModel& line) = nullptr;
    // Whether the rows' price and stockNum also take whole numbers.
    JsonRead::Real rowReals = JsonRead::Real::Strict;
    // In a window wider than 600 the lines of `selectId` are shown as already chosen and take no
    // tap, every other line takes taps whatever its stock, and stock shows as sent ("12.0").
    bool wideLocksHeld = false;
    // When a row shows its SKU name beside the goods name (the search always goes by SeveralSkus).
    GoodsLabel::Mode rowLabel = GoodsLabel::Mode::SeveralSkus;
    // Every row takes taps, whether or not its SKU has a stock figure (which then shows as 0):
    // a count is just what goods without a stock record need.
    bool everyRowLive = false;
    // A row's SKU part in smaller grey type after the goods name; off: the label is one text.
    bool skuSetApart = true;
};

// The fallback of a picker opened from an editor: the hand-off of that editor's registered
// controller, or an empty one when the editor is gone.
template <class Editor>
GoodsPickerHandOff handOffOfEditor()
{
    auto* editor = toolkit::Registry::instance().tryFind<Editor>();
    return editor ? editor->pickerHandOff() : GoodsPickerHandOff {};
}

// An inventory goods picker: loads the shop's SKUs, the goods types and the stock (and price) of
// each SKU one after the other, filters by type or searches the loaded rows on the device, and
// keeps a working selection that only the confirm hands back.
class GoodsPickerController : public toolkit::Controller {
    Q_OBJECT
public:
    GoodsPickerController(const GoodsPickerKind& kind, const QVariant& arguments, QObject* parent = nullptr);

    const GoodsPickerKind& kind;
    GoodsPickerHandOff handOff;
    std::vector<PurchaseGoodModel> allGoods;
    std::vector<PurchaseGoodModel> shownGoods;
    // Type name -> type id in menu order; the two fixed entries come first.
    std::vector<std::pair<QString, long long>> typeMap;
    Rx<QString> selectedType;
    toolkit::TextEditingController searchController;
    RxBool isSearch {false};
    RxBool isLoaded {false};
    RxBool loadFailed {false};
    RxInt rowsVersion {0};  // raised whenever the shown rows are drawn again
    // The shown row whose tick changed last; reported at each tick, that row alone is drawn again.
    RxInt tickedRow {-1};
    // The wide layout's rules apply (see `wideLocksHeld`); the view sets it each time it is built.
    bool wideLayout = false;
    std::vector<PurchaseGoodModel> pickedGoods;
    QuantityFields pickedNumController;
    LineExtras pickedLineExtras;  // parallel to `pickedGoods` where the kind keeps extras

    void onInit() override;

    Future<Done> getGoodsList();
    void retryLoad();
    void chooseType(const QString& name);
    void filterGoods();
    void searchGoods(const QString& text);
    void refreshPage();
    bool selectFlag(long long goodsSkuId) const;
    // Row kinds: a line the document already holds, a line with a stock value, a line without one.
    enum class RowKind { Held, Live, Inert };
    RowKind rowKind(int row) const;
    QString stockText(int row) const;
    // A tap on a shown row: ticks or unticks a live row; other rows ignore it.
    void toggle(int row);
    GoodsPickerResult result() const;

    // The fixed type entries' names, translated.
    QString allTypesName() const;
    static QString noTypeName();

private:
    void resetTypes();
    Future<bool> loadRows();
    Future<Done> loadTypes();
    Future<bool> loadStock();
    void markLoadFailed(const Json& answer);
    void onSearchChanged();
    std::optional<double> stockOf(long long goodsSkuId) const;

    std::shared_ptr<SkuNumbers> m_stock;  // the caller's stock table, or the picker's own
    QString m_lastSearch;
};
