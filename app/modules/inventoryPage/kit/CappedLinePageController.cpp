/*
 * Loads the lines of a stock document, gives each one a quantity field held to its cap, and posts
 * the lines that count as filled in. CappedLineKind supplies paths, rules and texts; a subclass
 * supplies the query and the body. lines and numControllers run in parallel, index for index, and
 * load() rebuilds them together. An edit goes through capQuantity. submit() passes givenLines() to
 * submitBody() and resolves true only when the service accepted, leaving the closing of the page
 * to its caller.
 */
#include "modules/inventoryPage/kit/CappedLinePageController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ListReloadOnLeave.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QPointer>
#include <QStringList>

namespace {

// Text that does not parse as a number counts as 0, so "" and "abc" both read as zero.
double valueOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

}  // namespace

CappedLinePageController::CappedLinePageController(const CappedLineKind& kind, QObject* parent)
    : toolkit::Controller(parent), kind(kind)
{
}

QString CappedLinePageController::twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

Future<bool> CappedLinePageController::load()
{
    Promise<bool> done;
    QPointer<CappedLinePageController> self(this);
    const auto fail = [self, done](const Json& answer) {
        if (self && !self->isClosed()) {
            ZorvRequestResult::toastFailure(answer);
            self->loadFailed = true;
        }
        done.resolve(false);
    };
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QString::fromLatin1(kind.loadPath)), loadParams());
    answer.then(nullptr, [self, done, fail](const Json& value) {
        if (!self || self->isClosed()) {
            done.resolve(false);
            return;
        }
        if (!ZorvRequestResult::isOk(value) || !value.contains("data") || !value["data"].is_array()) {
            fail(value);
            return;
        }
        // Lines are read into a local list first, so an unreadable element, or a throw from
        // linesLoaded, fails the load and leaves lines and its fields as they were.
        std::vector<CappedLine> read;
        try {
            for (const Json& element : value["data"])
                read.push_back(self->kind.readLine(element));
            self->linesLoaded(value["data"]);
        } catch (...) {
            fail(value);
            return;
        }
        self->lines = std::move(read);
        self->numControllers.clear();
        for (size_t i = 0; i < self->lines.size(); ++i) {
            auto field = std::make_unique<toolkit::TextEditingController>();
            // The prefill is written before changed is connected, so it does not set off
            // capQuantity. A remaining quantity of 3 starts the field as "3.00", one of -2 as
            // "0.00".
            if (self->kind.prefill == CappedLineKind::Prefill::Remaining)
                field->setText(twoDecimals(capOf(self->lines[i])));
            CappedLinePageController* owner = self;
            connect(field.get(), &toolkit::TextEditingController::changed, owner, [owner, i] { owner->capQuantity(i); });
            self->numControllers.push_back(std::move(field));
        }
        // Set last, because the view builds its rows from lines and numControllers once this is
        // true.
        self->isLoaded = true;
        done.resolve(true);
    });
    answer.onError(nullptr, [fail](std::exception_ptr) { fail(Json()); });
    return done.future();
}

void CappedLinePageController::retryLoad()
{
    loadFailed = false;
    isLoaded = false;
    numControllers.clear();
    lines.clear();
    load();
}

void CappedLinePageController::capQuantity(size_t index)
{
    if (index >= numControllers.size() || index >= lines.size())
        return;
    toolkit::TextEditingController& field = *numControllers[index];
    const CappedLine& line = lines[index];
    const double cap = capOf(line);
    // A lowered quantity is said at the field, so that no one saves less than they typed unaware.
    const auto put = [&field](const QString& text) {
        if (field.text() == text)  // writing what stands changes nothing and runs no check again
            return;
        field.setText(text);
        field.showNotice(tr_(QStringLiteral("数量已降至该行上限")));
    };
    // An emptied field stays empty instead of turning into a zero.
    if (field.text().isEmpty())
        return;
    // With a cap of 7.5, a typed "9" becomes "7.50". The new text runs this method again from
    // inside put; it then finds the cap met and writes nothing more.
    if (valueOf(field.text()) > cap)
        put(twoDecimals(cap));
    if (!kind.wholeCapForUnitTwo)
        return;
    const double value = valueOf(field.text());
    if (value < 0)
        put(QStringLiteral("0"));
    else if (value > cap)
        put(line.unit == 2 ? QString::number(qint64(cap)) : twoDecimals(cap));
}

// The two rules part on text such as "0.00" or "abc": NotExactlyZero sends both, NonZeroValue
// sends neither.
bool CappedLinePageController::isGiven(const QString& text) const
{
    if (text.isEmpty())
        return false;
    if (kind.given == CappedLineKind::Given::NotExactlyZero)
        return text != QLatin1String("0");
    return valueOf(text) != 0;
}

// Each entry points into lines, so the result must be used before load() or retryLoad() replaces
// them.
std::vector<CappedLinePageController::GivenLine> CappedLinePageController::givenLines() const
{
    std::vector<GivenLine> given;
    for (size_t i = 0; i < lines.size() && i < numControllers.size(); ++i) {
        const QString text = numControllers[i]->text();
        if (isGiven(text))
            given.push_back({&lines[i], text, valueOf(text)});
    }
    return given;
}

bool CappedLinePageController::checkData() const
{
    return !givenLines().empty();
}

Future<bool> CappedLinePageController::submit()
{
    if (!checkData()) {
        WindowToast::show(tr_(QString::fromUtf8(kind.noneGivenKey)));
        return Future<bool>::ready(false);
    }
    // A draft with no given line is turned away above and a running send here first, so neither
    // reaches the double-tap guard.
    if (isBusy || (kind.confirmGuarded && !DoubleTapGuard::allows()) || ZorvRequestResult::refusesSpentDraft(saveKey))
        return Future<bool>::ready(false);
    // Stays set until settle runs, which blocks a second send while the first is under way.
    isBusy = true;
    PostOptions options;
    const Json body = submitBody(givenLines());
    options.data = body;
    options.idempotencyKey = saveKey.key(body);
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showLoading();
    Promise<bool> done;
    QPointer<CappedLinePageController> self(this);
    // The overlay goes whatever happened to the page meanwhile.
    const auto settle = [self, done](const Json& value) {
        if (auto* overlay = toolkit::LoadingOverlay::instance())
            overlay->dismiss();
        if (!self || self->isClosed()) {
            done.resolve(false);
            return;
        }
        self->isBusy = false;
        if (ZorvRequestResult::isOk(value)) {
            done.resolve(true);
            return;
        }
        if (HttpsClient::isUnknownOutcome(value))
            self->saveKey.hold();  // the return may exist: an edited draft must not make a second
        self->saveKey.spendIfRefused(value);
        ListReloadOnLeave::afterAnswer(value, self->routeInstance(), self->closingResult());
        // The kind's own toast replaces the general failure text only when it names a refusal code
        // and the answer carries that code.
        const CappedLineKind& kind = self->kind;
        if (kind.refusalCode != 0 && ApiResultDetail::readCode(value) == kind.refusalCode)
            WindowToast::show(tr_(QString::fromUtf8(kind.refusalKey)));
        else
            ZorvRequestResult::toastFailure(value);
        done.resolve(false);
    };
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.submitPath)), options);
    answer.then(nullptr, settle);
    // A request that fails without an answer takes the same path with a null one, so the overlay
    // and isBusy are released there too.
    answer.onError(nullptr, [settle](std::exception_ptr) { settle(Json()); });
    return done.future();
}

QVariant CappedLinePageController::closingResult() const
{
    const QString result = QStringLiteral("refreshData");
    return kind.resultIsSet ? QVariant(QStringList {result}) : QVariant(result);
}
