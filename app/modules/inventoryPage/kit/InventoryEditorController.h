#pragma once

#include "http/DraftKey.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/kit/GoodsPickerHandOff.h"
#include "modules/inventoryPage/kit/InventoryDocKind.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <span>

class InventoryListController;

// What tells one stock document editor (goods receipt, loss, …) from another.
struct InventoryEditorKind {
    enum class Ending {
        ReloadListThenClose,  // reloads the opening list itself, waits for it, closes without a result
        CloseWithResult,      // closes with `resultText`; the list reloads on it
    };
    const char* pickerRoute;
    const char* submitPath;
    int docType;
    std::span<const char* const> bodyKeys;  // the body's keys in the service's order
    std::span<const char* const> lineKeys;  // each line's keys in the service's order
    const char* noLinesKey;     // toast when no goods are chosen
    const char* badLineKey;     // toast for an empty or zero quantity
    const char* sumKey;         // toast for a total above the cap
    const char* capKey;         // toast when a quantity is cut back to the cap
    const char* unloadedKey;    // toast when a line's price is not known yet
    Ending ending;
    const char* resultText;
    // Screen texts.
    const char* titleKey;
    const char* saveKey;
    const char* memoHintKey;
    const char* dialogTitleKey;
    const char* dialogTextKey;
    const char* dialogCancelKey;
    const char* dialogConfirmKey;
    bool dialogDismissible;  // a tap outside or the back action closes the confirmation (never while the overlay shows)
    // The controller of the list that opens the editor (it may be gone).
    InventoryListController* (*listController)();
    // How a line's row names it.
    GoodsLabel::Mode lineLabel = GoodsLabel::Mode::SeveralSkus;
    // Which of the page's own taps pass the 200 ms double-tap guard: the title bar's save (it
    // opens the confirmation), the add-goods icon and the confirmation's Cancel.
    bool saveGuarded = false;
    bool addGuarded = false;
    bool cancelGuarded = false;
    // The page and its confirmation refuse a back request while the loading overlay shows
    // anything, its spinner or a toast (else the confirmation refuses it only under the spinner).
    bool backRefusedUnderToast = false;
    // A refused save whose code is -1 (the request failed) shows the answer's msg alone, without
    // the coded failure text.
    bool failedRequestShowsMsg = false;
};

// A stock document editor: goods lines chosen in the goods picker, a quantity field per line, a
// memo; checks the quantities and posts the document.
class InventoryEditorController : public toolkit::Controller {
    Q_OBJECT
public:
    static constexpr double quantityCap = 999999;
    static constexpr int memoLimit = 100;

    InventoryEditorController(const InventoryEditorKind& kind, const QVariant& arguments, QObject* parent = nullptr);

    const InventoryEditorKind& kind;
    RxBool linesShown {false};
    toolkit::TextEditingController memoController;
    QuantityFields numController;
    std::vector<PurchaseGoodModel> selectGoods;
    LineExtras lineExtras;  // parallel to `selectGoods` where the picker keeps extras
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
    std::shared_ptr<SkuNumbers> goodPrice = std::make_shared<SkuNumbers>();
    std::shared_ptr<SkuNumbers> goodStock = std::make_shared<SkuNumbers>();
    bool canSubmit = true;
    QPointer<InventoryListController> listController;

    void onInit() override;
    // The document as it opened (empty, or the one handed over for editing) is taken here, once
    // the screen's own start-up has filled it.
    void onReady() override;

    // Whether the user has changed the document since the editor opened (lines, quantities,
    // memo and the screen's own entries); typing a change and taking it back again is none.
    bool hasUnsavedEntries() const { return entries() != m_openedWith; }

    // What the goods picker is opened with.
    virtual GoodsPickerHandOff pickerHandOff() const;
    // The picker came back: its result (if any) replaces the lines, then the fields get their cap.
    virtual void applyPickerResult(const std::optional<GoodsPickerResult>& result);
    void initNumController();
    void refreshPage();

    double getTotalNum() const;
    QString countTotal() const;
    virtual bool checkData();
    // The confirm of the dialog: checks, then sends unless a send is under way or the tap is a
    // double tap. True once the document is saved (and, for a list-reloading editor, the list has
    // reloaded); false when nothing was sent or the service refused.
    virtual Future<bool> submit();
    // The body, or nothing when a line's quantity or price is not known.
    virtual std::optional<Json> buildBody() const;

protected:
    // What the user can enter, in a comparable form: the memo, and each line's SKU and
    // quantity. Screens with more entries (a supplier, a day, a price) add theirs.
    virtual QStringList entries() const;

    // Quantity text as a number: an empty text is 0 where `emptyIsZero`, else none; so is a text
    // that does not read as a finite number.
    static std::optional<double> quantityOf(const QString& text, bool emptyIsZero);
    // A line's amount as sent: quantity × price with every digit (0.5 × 0.25 is 0.125), worked
    // in decimal so no binary noise (1.15 × 3 as 3.4499999999999997) reaches the service.
    static double amountOf(double quantity, double price);

protected:
    // The document around its lines (under `linesKey`): shop, user, memo, type and `totalNum`,
    // in the kind's key order.
    Json documentBody(const char* linesKey, Json lines, double totalNum) const;

    // The Idempotency-Key of the document this screen saves, kept for every send of it.
    DraftKey saveKey;

    // A failed save's answer: one that may have been stored makes the list reload once the
    // editor is left, however it is left (ListReloadOnLeave).
    void reloadListOnLeaveAfter(const Json& answer) const;
    // The toast of a refused save (none for the answer: the request failed), as the kind shows it.
    void toastSaveFailure(const Json& answer) const;

private:
    void capQuantity(toolkit::TextEditingController* field);

    QStringList m_openedWith;
};
