/*
 * Turns breakdown rows of JSON into display text. Wording is settled first and shortened last:
 * wholeRowName picks the text, rowName cuts it for the screen, and spokenRowName uses it uncut.
 */
#include "widget/statistics/SaleRowText.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/NumberText.h"
#include "toolkit/Translations.h"
#include "utils/numbers/AmountText.h"

namespace SaleRowText {

QString number(double v)
{
    // Rounding comes before formatting, so the formatter gets a value already at two decimals.
    return AmountText::format(NumberText::fixed(v, 2).toDouble());
}

QString name(const QString& text)
{
    constexpr int limit = 18;
    if (text.size() <= limit)
        return text;
    int cut = limit;
    // If unit 17 opens a surrogate pair, its second half would be cut off, so the cut moves back
    // to 17.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("···");
}

QString wholeRowName(const Json& row, const char* key, NameRule rule)
{
    if (rule == NameRule::Category && row.is_object()) {
        // Only a numeric 0 matches; a typeId sent as the string "0" falls through to the name
        // under the key.
        auto id = row.find("typeId");
        if (id != row.end() && id->is_number() && id->get<double>() == 0)
            return tr_(QStringLiteral("无分类"));
    }
    const auto it = row.is_object() ? row.find(key) : row.end();
    return it == row.end() ? QString() : JsonUtil::displayText(*it);
}

QString rowName(const Json& row, const char* key, NameRule rule)
{
    return name(wholeRowName(row, key, rule));
}

QString getPrice(const Json& row)
{
    // Tells a sent zero from a missing or null "num": with refundNum 2, a sent 0 gives 0 - 2,
    // "-2".
    const bool hasNum = row.is_object() && row.contains("num") && !row["num"].is_null();
    const double num = JsonUtil::number(row, "num");
    const double refund = JsonUtil::number(row, "refundNum");
    if (hasNum && num == 0)
        return number(num - refund);
    if (refund != 0)
        return QStringLiteral("(") + number(num) + QStringLiteral(" - ") + number(refund) + QStringLiteral(")");
    return number(num);
}

QString amount(const Json& row)
{
    return number(JsonUtil::number(row, "amount"));
}

QString taxRate(const Json& row)
{
    const QString rate = row.is_object() && row.contains("taxRate") ? JsonUtil::displayText(row["taxRate"]) : QString();
    return rate + QLatin1Char('%');
}

QString taxText(const Json& row)
{
    return QLatin1Char(',') + taxRate(row);
}

QString spokenRowName(const Json& row, const char* key, bool withTax, NameRule rule)
{
    const QString name = wholeRowName(row, key, rule);
    return withTax ? toolkit::spokenJoin({name, taxRate(row)}) : name;
}

}  // namespace SaleRowText
