#pragma once

// Switches the running client to a display language as the language selector would, with the
// layout direction it brings (Arabic right to left).

#include "services/locale/VelmoraLocaleService.h"
#include "support/SessionTestSupport.h"

#include <QApplication>

namespace testsupport {

// True when the language is in force; the caller checks it with QVERIFY.
inline bool useDisplayLanguage(const QString& language)
{
    VelmoraLocaleService::forcedCanonicalKeySource() = [language] { return language; };
    if (!VelmoraLocaleService::to() && !waitFor(VelmoraLocaleService::bootstrap()))
        return false;
    if (!waitFor(VelmoraLocaleService::to()->applyUserLanguage(language)))
        return false;
    qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    return true;
}

}  // namespace testsupport
