/*
 * Turns the country table into two menus, maps a menu choice back to a row's id, and builds the
 * save body from the texts and ids. The menus and both choose methods work on the same stored
 * rows, so buildMenus has to run before a choice can match. The required check and the body are
 * separate steps: building the body validates nothing.
 */
#include "modules/inventoryPage/supplierPage/form/SupplierFormController.h"

#include "constant/countryMap.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"

namespace {

// A missing key or a value that is no string gives an empty text instead of an exception.
QString rowText(const Json& row, const char* key)
{
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// An absent id becomes JSON null, so its key still appears in the body.
Json idOrNull(const std::optional<long long>& id)
{
    return id ? Json(*id) : Json();
}

}  // namespace

// A row named "Canada" with code "+1" gives "Canada(+1)"; the name keeps countries that share a
// code apart.
QString SupplierFormController::areaCodeEntry(const Json& row)
{
    return rowText(row, "name") + QLatin1Char('(') + rowText(row, "areaCode") + QLatin1Char(')');
}

// Each item's value equals its label, and the choose methods compare against that same text.
// Clearing first keeps a second call from doubling the entries.
void SupplierFormController::buildMenus()
{
    m_rows = countryMap().sortByAreaCodeList();
    countryMenu.clear();
    areaCodeMenu.clear();
    countryMenu.reserve(m_rows.size());
    areaCodeMenu.reserve(m_rows.size());
    for (const Json& row : m_rows) {
        const QString name = rowText(row, "name");
        countryMenu.push_back({name, name});
        const QString entry = areaCodeEntry(row);
        areaCodeMenu.push_back({entry, entry});
    }
}

// A name that matches no row leaves label, id and refusal as they were; a matching row without an
// id sets 0.
void SupplierFormController::chooseCountry(const QString& name)
{
    for (const Json& row : m_rows) {
        if (rowText(row, "name") == name) {
            countryLabel = name;
            sysCountryId = row.value("id", 0LL);
            countryRefusal = QString();
            return;
        }
    }
}

void SupplierFormController::chooseAreaCode(const QString& entry)
{
    for (const Json& row : m_rows) {
        if (areaCodeEntry(row) == entry) {
            areaCodeLabel = entry;
            sysZoneId = row.value("id", 0LL);
            areaCodeRefusal = QString();
            return;
        }
    }
}

// Only emptiness counts: a single blank passes, and the two menus are not looked at here.
bool SupplierFormController::checkRequired(bool takeFocus) const
{
    const std::pair<const toolkit::TextEditingController*, const char*> required[] = {
        {&nameController, "请填写供应商名字"},
        {&contactController, "请填写经理名字"},
        {&telephoneController, "请填写电话号码"},
    };
    for (const auto& [field, key] : required) {
        if (field->text().isEmpty()) {
            if (takeFocus)
                WindowToast::show(tr_(QString::fromUtf8(key)), *field);
            else
                WindowToast::show(tr_(QString::fromUtf8(key)));
            return false;
        }
    }
    return true;
}

QStringList SupplierFormController::entries() const
{
    QStringList out;
    for (const toolkit::TextEditingController* field : {&nameController, &contactController, &telephoneController, &webSiteController,
                                                        &streetController, &cityController, &postCodeController, &provinceController,
                                                        &memoController})
        out << field->text();
    // An absent id gives an empty text while -1 gives "-1", so the two compare as different.
    for (const std::optional<long long>& id : {sysCountryId, sysZoneId})
        out << (id ? QString::number(*id) : QString());
    return out;
}

Json SupplierFormController::saveBody(std::optional<long long> id) const
{
    const auto text = [](const toolkit::TextEditingController& field) { return Json(field.text().toStdString()); };
    Json body = Json::object();
    body["city"] = text(cityController);
    body["contact"] = text(contactController);
    // Without an id the key is left out altogether, unlike the other ids, which are sent as null.
    if (id)
        body["id"] = *id;
    body["memo"] = text(memoController);
    body["name"] = text(nameController);
    body["postCode"] = text(postCodeController);
    body["province"] = text(provinceController);
    body["street"] = text(streetController);
    body["sysCountryId"] = idOrNull(sysCountryId);
    const auto tenant = userDetail ? userDetail->sysTenantId : std::nullopt;
    body["sysTenantId"] = idOrNull(tenant);
    body["sysZoneId"] = idOrNull(sysZoneId);
    body["telephone"] = text(telephoneController);
    body["webSite"] = text(webSiteController);
    return body;
}
