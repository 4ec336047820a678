/*
 * Keeps the full country list from the route arguments and publishes the rows that match the
 * search.
 */
#include "modules/loginPage/selectCountry/SelectCountryController.h"

SelectCountryController::SelectCountryController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent), searchController(new toolkit::TextEditingController(QString(), this))
{
    if (arguments.canConvert<Json>()) {
        const Json list = arguments.value<Json>();
        // Anything but an array leaves countries as the empty array it starts with.
        if (list.is_array())
            countries = list;
    }
}

void SelectCountryController::onInit()
{
    shownCountries.set(countries);
}

void SelectCountryController::filterCountries(const QString& text)
{
    const QString q = text.trimmed().toLower();
    // Filtering starts from the full list each time, so shortening the text brings rows back.
    if (q.isEmpty()) {
        shownCountries.set(countries);
        return;
    }
    Json shown = Json::array();
    for (const Json& row : countries) {
        // For example, "49" finds a row whose areaCode is "+49".
        if (JsonUtil::string(row, "name").toLower().contains(q) || JsonUtil::string(row, "areaCode").toLower().contains(q))
            shown.push_back(row);
    }
    shownCountries.set(shown);
}
