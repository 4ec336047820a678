#pragma once

#include "http/CancelToken.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/requests/ZorvQueryGuard.h"
#include "widget/statistics/SaleRowText.h"

#include <QString>
#include <QVariant>

#include <optional>

class HomeController;
class StatisticsRangeHost;

// What tells the breakdown pages apart: the four of the sales overview (category, discount,
// item, employee) and the two of the tip overview (employee, category).
struct SaleBreakdownKind {
    const char* argumentKey;  // route argument with the first rows: "typeList" …
    const char* path;         // reload path
    const char* dataKey;      // list key of the answer's data
    const char* titleKey;     // app-bar title
    const char* headingKey;   // column heading
    const char* nameKey;      // row name key
    bool quantity;            // quantity line under the name
    const char* fallbackKey = nullptr;  // list key read when the answer has none under dataKey
    bool taxText = false;               // ",<taxRate>%" after a row's name
    // Every failed answer shows the failure toast, not only a transport failure.
    bool reportEveryFailure = false;
    SaleRowText::NameRule names = SaleRowText::NameRule::AsSent;  // Category: "typeId" 0 reads "无分类"
};

// A statistics breakdown page: shows the rows the overview handed over, and after every period
// change (made on the overview's range, through its range host) fetches its own list for the new
// range.
class SaleBreakdownController : public toolkit::Controller {
    Q_OBJECT
public:
    // `openOverview`: the host to use when the route arguments bring none (the overview of the
    // page's own family, when it is open).
    SaleBreakdownController(const SaleBreakdownKind& kind, const QVariant& arguments, StatisticsRangeHost* openOverview,
                            QObject* parent = nullptr);

    const SaleBreakdownKind kind;
    Json rows = Json::array();
    // The shared period text: the overview's own object when opened from it.
    Rx<QString>* selectDate = nullptr;
    // The overview whose range the page shows and steps: the route argument "rangeHost", else
    // the open overview of the page's family; none leaves the page without period controls.
    StatisticsRangeHost* rangeHost = nullptr;
    HomeController* homeController = nullptr;
    std::optional<CancelToken> cancelToken;
    ZorvQueryGuard queryGuard;
    RxInt pageIndex {0};
    // False while a load runs; a reload without a shop sends nothing and stays false until the
    // next reload.
    RxBool loaded {true};
    double total = 0;

    // A page's route arguments: the rows to show first, and the overview's range text and range
    // host, both by reference.
    static QVariant routeArguments(const char* listKey, const Json& rows, Rx<QString>* selectDate, QObject* rangeHost);

    // The page's reload; a transport failure (code -1), or with `reportEveryFailure` any failed
    // answer, shows the failure toast.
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
