#pragma once

#include "model/InventoryLine.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "model/WarehousingListModel.h"
#include "toolkit/Controller.h"
#include "toolkit/Decimal.h"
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

    // ---- Optional: the loss detail's bodies. ----
    // Off: each line with its quantity and the document's own total (goods receipts). On: each
    // line with its amount (changeNum × price) over a grey "changeNum x price", the total of those
    // amounts; and in a window wider than 600, no title bar and a table of the lines (stock before,
    // quantity, price, amount, stock after) with a totals row.
    bool amountBodies = false;
    const char* areaKey = nullptr;               // wide header: the area
    const char* wideHeadingKeys[6] = {};         // item, in stock, quantity, price, amount, stock after
    const char* wideTotalKey = nullptr;          // the totals row
    // The narrow lines' label, and whether their amount is the line's own totalAmount (else
    // changeNum × price; the total is changeNum × price summed either way).
    GoodsLabel::Mode narrowLineLabel = GoodsLabel::Mode::WhenDifferent;
    bool amountAsSent = false;
    // The wide table's figure columns after the item, as line keys (headings: wideHeadingKeys
    // from the second on), in equal columns filling the width; empty: the loss table's five.
    std::vector<const char*> wideColumnKeys = {};
    // The narrow header lines' colon: followed by a blank ("Date: …") or not ("Date:…").
    bool narrowColonBlank = true;
    // Wide: a grey band between the remark and the table's headings.
    bool wideBand = false;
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
    // The narrow total: changeNum × price summed over the lines in decimal, rounded once to two
    // decimals. Also where the lines show their own totalAmount, which need not agree with it.
    QString getTotalPrice() const;
    // A line's amount, unrounded (AmountText rounds it for the screen): its own totalAmount when
    // the kind shows that, else changeNum × price in decimal.
    Decimal lineAmount(const InventoryLine& line) const;
    // A line's changeNum × price in decimal, unrounded (a missing figure counts as 0).
    static Decimal quantityTimesPrice(const InventoryLine& line);
    // The sum of one line key ("oldNum", "changeNum", "price", "totalAmount") over the lines,
    // rounded once to two decimals; "total" is the "oldNum" total less the "changeNum" total, as
    // the two are written. A sum can differ by a cent from the rounded figures above it.
    QString countTotal(const QString& key) const;
    // One line's value of a key of `countTotal` ("total": its stock after the change).
    static std::optional<Decimal> lineValue(const InventoryLine& line, const QString& key);
    // The same value as the wide table shows it: two decimals, 0.00 when the line has none.
    static QString lineText(const InventoryLine& line, const QString& key);

protected:
    // Takes the answer's data (a map); throws when it cannot be read, which fails the load. The
    // stock-change documents by default; a detail of another document reads its own record.
    virtual void readDocument(const Json& data);

private:
    void markFailed(const Json& answer);
};
