#include "utils/numbers/NumberJson.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace NumberJson {

std::optional<Json> fromText(const QString& text)
{
    if (text.isEmpty())
        return Json(0);
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
    if (wholeNumber.match(text).hasMatch()) {
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        return ok ? std::optional<Json>(Json(static_cast<long long>(n))) : std::nullopt;
    }
    // Loaded prices come back as the service wrote them, so a real may also carry an exponent.
    static const QRegularExpression realNumber(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$"));
    if (!realNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return Json(d);
}

double valueOf(const QString& text)
{
    const std::optional<Json> n = fromText(text);
    if (n)
        return n->get<double>();
    // Digits too many for an integer still compare by their size.
    bool ok = false;
    const double d = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

}  // namespace NumberJson
