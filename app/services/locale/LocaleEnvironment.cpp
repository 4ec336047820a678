#include "services/locale/LocaleEnvironment.h"

#include "toolkit/Translations.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTranslator>

#include <optional>

namespace {

// Qt's own texts that the message tables hold as well: the table's text wins, and in the
// languages Debian ships no Qt translation for (Indonesian, Vietnamese, Thai, Burmese, Khmer) it
// is all that keeps them from showing English. A table row that only repeats the English text
// (Korean's "Delete") is no translation: Qt's own, where Qt has one, is the language's word.
class TableQtTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QLatin1String from(source);
        if (qstrcmp(context, "QShortcut") == 0 && from == QLatin1String("Menu"))
            return translated(QStringLiteral("菜单"));
        // The Delete entry of a text field's context menu.
        if ((qstrcmp(context, "QLineEdit") == 0 || qstrcmp(context, "QWidgetTextControl") == 0) && from == QLatin1String("Delete"))
            return translated(QStringLiteral("删除"));
        return QString();
    }

private:
    // The table's text of `key`; empty (left to Qt's translation) where it is the English one.
    static QString translated(const QString& key)
    {
        const auto& translations = toolkit::Translations::instance();
        if (!translations.hasLocale())
            return QString();
        const QString text = translations.tr(key);
        const toolkit::LocaleTag english {QStringLiteral("en"), {}, {}};
        if (translations.localeTag().language != english.language && text == translations.trIn(english, key))
            return QString();
        return text;
    }
};

QTranslator*& qtTranslator()
{
    static QTranslator* translator = nullptr;
    return translator;
}

QString& loadedName()
{
    static QString name;
    return name;
}

void installQtTranslation(const QLocale& locale)
{
    if (QTranslator*& old = qtTranslator()) {
        QCoreApplication::removeTranslator(old);
        delete old;
        old = nullptr;
    }
    loadedName().clear();
    // Installed last, so that it is asked first: a table's text wins over Qt's.
    static TableQtTexts* tableTexts = nullptr;
    const auto askTablesFirst = [] {
        if (tableTexts)
            QCoreApplication::removeTranslator(tableTexts);
        else
            tableTexts = new TableQtTexts;
        QCoreApplication::installTranslator(tableTexts);
    };
    const auto done = qScopeGuard(askTablesFirst);
    // English needs none; looking it up would find "qtbase_en", which holds only plural rules.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    auto* translator = new QTranslator;
    // Tries "qtbase_zh_TW", then "qtbase_zh", ...; Portuguese falls back to Brazil's file, the
    // variant its message table is written in.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        qtTranslator() = translator;
        loadedName() = QFileInfo(translator->filePath()).completeBaseName();
    } else {
        delete translator;
    }
}

// The CJK family that draws Han characters in the forms the language writes them; empty for
// languages without Han script, which keep the system's choice.
QString hanFamilyOf(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Chinese: {
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript || locale.territory() == QLocale::Taiwan
                                 || locale.territory() == QLocale::HongKong || locale.territory() == QLocale::Macao;
        return traditional ? QStringLiteral("Noto Sans CJK TC") : QStringLiteral("Noto Sans CJK SC");
    }
    case QLocale::Japanese:
        return QStringLiteral("Noto Sans CJK JP");
    case QLocale::Korean:
        return QStringLiteral("Noto Sans CJK KR");
    default:
        return QString();
    }
}

// Spellings of `family` that differ only in case, none the same as `family` itself.
QStringList otherSpellingsOf(const QString& family)
{
    const QString lower = family.toLower();
    const QString upper = family.toUpper();
    QString firstUpper = lower;
    QString firstLower = upper;
    QString lastUpper = lower;
    QString lastLower = upper;
    if (!family.isEmpty()) {
        firstUpper[0] = firstUpper[0].toUpper();
        firstLower[0] = firstLower[0].toLower();
        lastUpper.back() = lastUpper.back().toUpper();
        lastLower.back() = lastLower.back().toLower();
    }
    QStringList out;
    for (const QString& spelling : {lower, upper, firstUpper, firstLower, lastUpper, lastLower}) {
        if (spelling != family && !out.contains(spelling))
            out << spelling;
    }
    return out;
}

// Han characters are drawn in the forms of the display language: left to fontconfig, they come
// from one CJK font whatever the language (on Debian the Japanese one), and a Chinese screen shows
// Japanese forms of 所 or 骨. The application font lists the language's CJK family after its
// own, and every widget without a family of its own follows it. Qt keeps the fallback it found
// for a font under the spelling of its first family, also after the list changes: each CJK
// family comes after its own spelling of the first family (names match whatever their case), so
// a language chosen at run time finds its own forms and not those of the language before.
void drawHanTextAsTheLanguageWrites(const QLocale& locale)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    static const QFont system = QGuiApplication::font();
    static const QStringList hanFamilies {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK TC"),
                                          QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK KR")};
    // The family the system's font is drawn in, by its own name: the system's may be an alias
    // ("Sans Serif") that no font answers to, which would put the CJK family first.
    static const QStringList spellings = otherSpellingsOf(QFontInfo(system).family());
    const QString han = hanFamilyOf(locale);
    const qsizetype index = hanFamilies.indexOf(han);
    QFont font = QGuiApplication::font();
    if (index < 0 || index >= spellings.size())
        font.setFamilies(system.families());
    else
        font.setFamilies({spellings[index], han});
    if (font.families() != QGuiApplication::font().families())
        QGuiApplication::setFont(font);
}

}  // namespace

QLocale LocaleEnvironment::withAsciiDigits(const QLocale& locale)
{
    const QString zero = QStringLiteral("0");
    if (locale.zeroDigit() == zero)
        return locale;
    // Prefer a region of the same language that writes 0-9 and names the months as the language
    // does: the first such region of Arabic (Algeria) calls January "جانفي", where the language
    // and the message tables say "يناير" (Libya writes 0-9 and says "يناير").
    const auto sameMonths = [&locale](const QLocale& candidate) {
        for (int month = 1; month <= 12; ++month) {
            if (candidate.monthName(month) != locale.monthName(month)
                || candidate.standaloneMonthName(month) != locale.standaloneMonthName(month))
                return false;
        }
        return true;
    };
    const auto candidates = QLocale::matchingLocales(locale.language(), QLocale::AnyScript, QLocale::AnyTerritory);
    std::optional<QLocale> digitsOnly;
    for (const QLocale& candidate : candidates) {
        if (candidate.zeroDigit() != zero || candidate.textDirection() != locale.textDirection())
            continue;
        if (sameMonths(candidate))
            return candidate;
        if (!digitsOnly)
            digitsOnly = candidate;
    }
    return digitsOnly.value_or(QLocale::c());
}

QString LocaleEnvironment::loadedQtTranslation()
{
    return loadedName();
}

void LocaleEnvironment::apply(const QLocale& locale)
{
    installQtTranslation(locale);
    QLocale::setDefault(withAsciiDigits(locale));
    drawHanTextAsTheLanguageWrites(locale);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(locale.textDirection());
}

void LocaleEnvironment::install()
{
    static bool installed = false;
    auto& translations = toolkit::Translations::instance();
    if (!installed) {
        installed = true;
        QObject::connect(&translations, &toolkit::Translations::localeChanged, &translations,
                         [] { apply(toolkit::Translations::instance().locale()); });
    }
    if (translations.hasLocale())
        apply(translations.locale());
}
