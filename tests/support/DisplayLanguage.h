#pragma once

// Switches the running client to a display language as the language selector would, with the
// layout direction it brings (Arabic right to left). The weekday names, which a run translates
// once, are forgotten too: the screens then open as in a run started in that language.

#include "constant/TextConstants.h"
#include "services/locale/VelmoraLocaleService.h"
#include "support/SessionTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>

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
    TextConstants::forgetWeekDaysForTests();
    return true;
}

// The 18 display languages, by their table keys.
inline const QStringList& displayLanguages()
{
    static const QStringList all {"en", "zh_CN", "zh_TW", "ja", "ko", "vi", "th", "km", "my",
                                  "id", "ar", "de", "es", "fr", "it", "pl", "pt", "ru"};
    return all;
}

// QTest data of a screen checked in every language on a phone: column "language", one row per
// language tagged by its key.
inline void addEveryLanguageRow()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : displayLanguages())
        QTest::addRow("%s", qPrintable(language)) << language;
}

// QTest data of a screen checked in a few languages (a long, a right-to-left and a tall script, as
// a rule): column "language", one row per key given.
inline void addLanguageRowsOf(std::initializer_list<const char*> languages)
{
    QTest::addColumn<QString>("language");
    for (const char* language : languages)
        QTest::addRow("%s", language) << QString::fromLatin1(language);
}

// QTest data of a screen checked in every language: columns "language" and "width", each language
// on a phone (430 wide), and the longest, tallest and right-to-left scripts again in a wide
// window (1000); rows are tagged "de" and "de wide".
inline void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    for (const QString& language : displayLanguages())
        QTest::addRow("%s", qPrintable(language)) << language << 430;
    for (const char* language : {"ar", "de", "ru", "my", "km"})
        QTest::addRow("%s wide", language) << QString::fromLatin1(language) << 1000;
}

// The current data tag as a file-name part ("de wide" gives "de-wide").
inline QString dataTagForFiles()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
}

// Whether a label's text starts at `page`'s leading edge (within 40 pixels): the left, or in a
// right-to-left page the right, whatever the text's own direction (a Latin name in Arabic).
inline bool atLeadingEdge(QWidget* page, QLabel* label)
{
    if (!page || !label)
        return false;
    const Qt::Alignment absoluteRight = Qt::AlignRight | Qt::AlignAbsolute;
    if (!page->isRightToLeft())
        return label->mapTo(page, QPoint()).x() < 40 && !(label->alignment() & Qt::AlignRight);
    return label->mapTo(page, QPoint(label->width(), 0)).x() > page->width() - 40
        && (label->alignment() & absoluteRight) == absoluteRight;
}

}  // namespace testsupport
