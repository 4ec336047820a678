#pragma once

#include "http/DraftKey.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QVariant>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// One line of a document that goods are received against or returned from: what the screen
// shows and caps, and the service's line as it came (the body reads its keys from it).
struct CappedLine {
    Json source;
    QString label;
    double remaining = 0;            // what may still be received or returned
    std::optional<long long> unit;   // unit kind of the goods (2: counted in whole pieces)
};

// What tells one capped-line page (purchase receiving, purchase return, transfer receiving) from
// another; the route arguments, the load's parameters and the body come from the screen's
// controller.
struct CappedLineKind {
    enum class Prefill {
        Remaining,  // each field starts with its line's remaining quantity (two decimals)
        Empty,      // each field starts empty, the remaining quantity as its hint
    };
    enum class Given {
        NonZeroValue,    // a line is sent when its text is not empty and does not read as zero
        NotExactlyZero,  // a line is sent when its text is neither empty nor exactly "0"
    };
    const char* loadPath;    // GET; its answer's data is the list of lines
    const char* submitPath;  // POST
    // Reads one line; throws on a line of the wrong shape, which fails the load.
    CappedLine (*readLine)(const Json& element);
    Prefill prefill;
    Given given;
    // After the cap: a value below zero becomes "0", and a line of unit 2 is capped to a whole number.
    bool wholeCapForUnitTwo;
    const char* titleKey;
    const char* saveKey;
    const char* itemKey;
    const char* quantityKey;
    const char* memoLabelKey;       // shown followed by ": "
    const char* dialogTitleKey;
    const char* dialogTextKey;
    const char* dialogCancelKey;
    const char* dialogConfirmKey;
    const char* noneGivenKey;       // toast when no line is given
    bool confirmGuarded;            // the dialog's confirm passes the 200 ms double-tap guard
    int refusalCode = 0;            // a service code with its own toast (0: none) …
    const char* refusalKey = nullptr;  // … and that toast's key; other failures show the coded text
    bool resultIsSet = false;       // closes with {"refreshData"} as a set, else the text "refreshData"
    // The confirmation stays also while a toast shows (else only the overlay's spinner holds it).
    bool dialogRefusedUnderToast = false;
};

// The controller of a capped-line page: loads the lines, keeps one quantity field per line capped
// at the line's remaining quantity, checks and sends the document, and closes with "refreshData".
class CappedLinePageController : public toolkit::Controller {
    Q_OBJECT
public:
    static constexpr int memoLimit = 100;

    struct GivenLine {
        const CappedLine* line;
        QString text;   // as typed
        double value;   // the text read as a number
    };

    explicit CappedLinePageController(const CappedLineKind& kind, QObject* parent = nullptr);

    const CappedLineKind& kind;
    RxBool isLoaded {false};
    RxBool loadFailed {false};
    std::vector<CappedLine> lines;
    std::vector<std::unique_ptr<toolkit::TextEditingController>> numControllers;
    toolkit::TextEditingController memoController;
    bool isBusy = false;

    // A screen's `onInit` reads its arguments, then calls `load()`.
    Future<bool> load();
    void retryLoad();
    // Whether any line is given; false shows the kind's toast.
    bool checkData() const;
    std::vector<GivenLine> givenLines() const;
    // The dialog's confirm: check, busy flag, guard, send. True once the service took it.
    Future<bool> submit();
    QVariant closingResult() const;

    static QString twoDecimals(double value);
    // The cap a line's field keeps to (a negative remaining quantity caps at zero, so a field settles).
    static double capOf(const CappedLine& line) { return std::max(0.0, line.remaining); }

protected:
    // The GET's query parameters.
    virtual Json loadParams() const = 0;
    // The POST's body for the given lines, in the service's key order.
    virtual Json submitBody(const std::vector<GivenLine>& given) const = 0;
    // The lines arrived (the answer's data), before the fields are made.
    virtual void linesLoaded(const Json& data) { Q_UNUSED(data); }

private:
    // The Idempotency-Key of the record this page saves, kept for every send of it.
    DraftKey saveKey;

    void capQuantity(size_t index);
    bool isGiven(const QString& text) const;
};

