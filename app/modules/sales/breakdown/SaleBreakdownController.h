#pragma once

#include "http/CancelToken.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/ZorvQueryGuard.h"

#include <QString>
#include <QVariant>

#include <optional>

class HomeController;
class SaleController;

// What tells the four breakdown pages (category, discount, item, employee) apart.
struct SaleBreakdownKind {
    const char* argumentKey;  // route argument with the first rows: "typeList" …
    const char* path;         // reload path
    const char* dataKey;      // list key of the answer's data
    const char* titleKey;     // app-bar title
    const char* headingKey;   // column heading
    const char* nameKey;      // row name key
    bool quantity;            // quantity line under the name
};

// A sales breakdown page: shows the rows the overview handed over, and after every period
// change (made on the overview's controller) fetches its own list for the new range.
class SaleBreakdownController : public toolkit::Controller {
    Q_OBJECT
public:
    SaleBreakdownController(const SaleBreakdownKind& kind, const QVariant& arguments, QObject* parent = nullptr);

    const SaleBreakdownKind kind;
    Json rows = Json::array();
    // The shared period text: the overview's own object when opened from it.
    Rx<QString>* selectDate = nullptr;
    SaleController* saleController = nullptr;  // none when the overview is not open
    HomeController* homeController = nullptr;
    std::optional<CancelToken> cancelToken;
    ZorvQueryGuard queryGuard;
    RxInt pageIndex {0};
    RxBool loaded {true};
    double total = 0;

    // The page's reload; a transport failure (code -1) shows the failure toast.
    Future<Done> reload();
    Json getSaleData() const;
    // `total` with two decimals, or the sum of the rows' amounts while it is 0.
    QString getTotalPrice() const;
    void pageChange(int index) { pageIndex = index; }
    void leftOrRightTimeSelect(const QString& direction);
    void clearRows();
    void cancelInFlight();

private:
    Rx<QString> m_ownSelectDate;
};
