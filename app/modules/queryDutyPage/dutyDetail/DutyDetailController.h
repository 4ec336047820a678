#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QString>
#include <QVariant>

#include <array>

// "/duty-detail": the cash statement of one shift. The answer is first brought into a fixed
// shape (the shift map), and every shown value passes through the text functions below, so that
// missing or wrongly typed parts show as empty texts or "0.00" rather than failing.
class DutyDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads {"userDutyId"} from the route arguments (a Json object).
    explicit DutyDetailController(const QVariant& arguments, QObject* parent = nullptr);

    Json userDutyId;
    RxBool loading {true};
    RxBool failed {false};
    // Replaced as a whole by each load; read by the view when a flag changes.
    Json dutyMap = emptyDutyMap();

    // The eight cash-drawer sections in their order, with the amount field of their lines.
    struct Section {
        const char* key;
        const char* captionKey;
        const char* amountKey;
    };
    static const std::array<Section, 8>& sections();

    void onInit() override;
    Future<Done> getDutyDetail();
    void retryListLoad() { getDutyDetail(); }

    // The shift map of an answer's data: "currencyList" with a list of maps under each section,
    // "salesSummary" with a list of maps under "list"; other fields as they came.
    static Json normalizeDutyMap(const Json& data);
    static Json emptyDutyMap();

    static QString displayText(const Json& value);
    // A number as text with two decimals, an exact half of its written digits rounded away from
    // zero; an empty text gives "" or "0.00"; any other text shows as it is.
    static QString displayAmount(const Json& value, bool blankWhenMissing = false);
    // A positive amount with two decimals, anything else "0.00".
    static QString nonNegativeAmount(const Json& value);
    // Epoch seconds (a number or decimal text) as local "yyyy-MM-dd HH:mm:ss", else "".
    static QString displayTime(const Json& value);
};
