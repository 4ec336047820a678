#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

// The country picker: the list handed over by the opener, narrowed by a search text.
class SelectCountryController : public toolkit::Controller {
    Q_OBJECT
public:
    // Takes the country rows (a Json list) from the route arguments.
    explicit SelectCountryController(const QVariant& arguments, QObject* parent = nullptr);

    RxBool isSearching {false};
    Rx<Json> shownCountries {Json::array()};
    toolkit::TextEditingController* searchController;
    Json countries = Json::array();  // the route arguments, never changed

    void onInit() override;
    // The rows whose lower-cased name or dialling code contains the trimmed, lower-cased text.
    void filterCountries(const QString& text);
};
