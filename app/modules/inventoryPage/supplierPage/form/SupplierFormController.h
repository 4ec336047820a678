#pragma once

#include "http/CancelToken.h"
#include "http/DraftKey.h"
#include "model/UserDetail.h"
#include "toolkit/Controller.h"
#include "toolkit/DropDown.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QStringList>

#include <optional>
#include <vector>

// The supplier form's state, shared by the editor ("/supplier-add") and the detail
// ("/supplier-detail"): nine text fields, the country and the dialling-code menus built from the
// country table in dialling-code order (names in the language current when the page opens),
// and the ids the two menus chose.
class SupplierFormController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit SupplierFormController(QObject* parent = nullptr) : toolkit::Controller(parent) {}

    std::optional<UserDetail> userDetail;

    toolkit::TextEditingController nameController;
    toolkit::TextEditingController contactController;
    toolkit::TextEditingController telephoneController;
    toolkit::TextEditingController webSiteController;
    toolkit::TextEditingController streetController;
    toolkit::TextEditingController cityController;
    toolkit::TextEditingController postCodeController;
    toolkit::TextEditingController provinceController;
    toolkit::TextEditingController memoController;

    Rx<QString> countryLabel;
    Rx<QString> areaCodeLabel;
    std::vector<toolkit::DropDownItem> countryMenu;
    std::vector<toolkit::DropDownItem> areaCodeMenu;
    // The chosen ids; the editor starts both at -1 (not chosen), the detail at the loaded
    // supplier's values, which may be absent (sent as null).
    std::optional<long long> sysCountryId;
    std::optional<long long> sysZoneId;
    // A save or delete request is in flight: the page shows it and takes no second one.
    RxBool isBusy {false};
    // What a save refused about a menu not chosen yet ("" when nothing): the menu shows it until
    // a choice is made. `areaCodeFocus` and `countryFocus` hand the menu the keyboard.
    Rx<QString> areaCodeRefusal;
    Rx<QString> countryRefusal;
    toolkit::FocusNode areaCodeFocus;
    toolkit::FocusNode countryFocus;

    // Leaving the page ends the request in flight: a service that trickles its answer would
    // otherwise hold it for minutes after the page is gone.
    void onClose() override { inFlight.cancel(); }

    // One entry per country row, in dialling-code order, for each menu.
    void buildMenus();
    // Sets the label and the id of the first row, in menu order, whose entry equals the choice.
    void chooseCountry(const QString& name);
    void chooseAreaCode(const QString& entry);

    // A row's dialling-code entry: its name directly followed by its code in parentheses.
    static QString areaCodeEntry(const Json& row);

    // Name, manager and telephone must be filled (texts as typed); the first missing one is
    // toasted and the result is false. `takeFocus`: the missing field also takes the keyboard,
    // which a check made from a dialog leaves in the dialog.
    bool checkRequired(bool takeFocus = true) const;
    // The save body in the service's key order; `id` (the detail) goes after "contact".
    Json saveBody(std::optional<long long> id) const;

    // Whether the form differs from the one the page opened with (empty, or the loaded supplier):
    // Esc must not drop it. Typing a change and taking it back again is none.
    bool hasUnsavedEntries() const { return m_opened && entries() != *m_opened; }

protected:
    // The form as it stands is the one opened: once the page has filled it.
    void markOpened() { m_opened = entries(); }

    // The Idempotency-Key of the supplier this form saves, kept for every send of it; the
    // delete's likewise.
    DraftKey saveKey;
    DraftKey deleteKey;
    // Cancels the save or delete in flight when the page closes.
    CancelToken inFlight;

private:
    // The nine texts and the two chosen ids, in a comparable form.
    QStringList entries() const;

    std::vector<Json> m_rows;  // the country rows in menu order
    std::optional<QStringList> m_opened;
};
