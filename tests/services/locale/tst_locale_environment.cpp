#include "constant/Messages.h"
#include "services/locale/LocaleEnvironment.h"
#include "toolkit/Translations.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using toolkit::LocaleTag;

namespace {
// A label with `text` as a person sees it, in the application's font unless `family` names one.
QImage labelDrawing(const QString& text, const QString& family = QString())
{
    QLabel label(text);
    QFont font = label.font();
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPixelSize(32);
    label.setFont(font);
    label.setFixedSize(240, 60);
    return label.grab().toImage();
}

void switchTo(const char* name)
{
    toolkit::Translations::instance().setLocale(LocaleTag::fromName(QString::fromLatin1(name)));
}

}  // namespace

class TestLocaleEnvironment : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Messages::install();
        LocaleEnvironment::install();
    }

    void followsEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("qtTranslation");  // "" = Qt's own English texts
        QTest::addColumn<bool>("rightToLeft");

        QTest::newRow("en") << "en" << "" << false;
        QTest::newRow("zh_CN") << "zh_CN" << "qtbase_zh_CN" << false;
        QTest::newRow("zh_TW") << "zh_TW" << "qtbase_zh_TW" << false;
        QTest::newRow("es") << "es" << "qtbase_es" << false;
        QTest::newRow("fr") << "fr" << "qtbase_fr" << false;
        QTest::newRow("pt: Brazil's file") << "pt" << "qtbase_pt_BR" << false;
        QTest::newRow("id: none shipped") << "id" << "" << false;
        QTest::newRow("de") << "de" << "qtbase_de" << false;
        QTest::newRow("it") << "it" << "qtbase_it" << false;
        QTest::newRow("pl") << "pl" << "qtbase_pl" << false;
        QTest::newRow("ru") << "ru" << "qtbase_ru" << false;
        QTest::newRow("vi: none shipped") << "vi" << "" << false;
        QTest::newRow("th: none shipped") << "th" << "" << false;
        QTest::newRow("ar") << "ar" << "qtbase_ar" << true;
        QTest::newRow("ja") << "ja" << "qtbase_ja" << false;
        QTest::newRow("ko") << "ko" << "qtbase_ko" << false;
        QTest::newRow("my: none shipped") << "my" << "" << false;
        QTest::newRow("km: none shipped") << "km" << "" << false;
    }
    void followsEveryLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, qtTranslation);
        QFETCH(bool, rightToLeft);
        switchTo(qPrintable(language));
        QCOMPARE(LocaleEnvironment::loadedQtTranslation(), qtTranslation);
        QCOMPARE(QGuiApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // Qt's controls format numbers with the default locale: always 0-9.
        QCOMPARE(QLocale().zeroDigit(), QStringLiteral("0"));
        QVERIFY(QLocale().toString(905).contains(QStringLiteral("905")));
    }

    // Qt's own texts that the message tables hold are the tables' in every language: the name of
    // the menu button and the Delete of a text field's context menu, in languages Qt has no
    // translation of too. Where a table only repeats the English text (Korean's and Thai's
    // Delete), Qt's own translation names it; where Qt has none either (Thai), English is all
    // there is.
    void qtTextsTheTablesHoldComeFromThem_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("remove");
        QTest::newRow("my") << "my" << "မီနူး" << "ဖျက်ရန်";
        QTest::newRow("id") << "id" << "Menu" << "Hapus";
        QTest::newRow("ja") << "ja" << "メニュー" << "削除";
        QTest::newRow("zh_CN") << "zh_CN" << "菜单" << "删除";
        QTest::newRow("ko") << "ko" << "메뉴" << "삭제";
        QTest::newRow("th") << "th" << "เมนู" << "Delete";
        QTest::newRow("en") << "en" << "Menu" << "Delete";
    }
    void qtTextsTheTablesHoldComeFromThem()
    {
        QFETCH(QString, language);
        QFETCH(QString, menu);
        QFETCH(QString, remove);
        switchTo(qPrintable(language));
        QCOMPARE(toolkit::qtOwnText("QShortcut", "Menu"), menu);
        QLineEdit field(QStringLiteral("text"));
        field.selectAll();
        std::unique_ptr<QMenu> context(field.createStandardContextMenu());
        QStringList entries;
        for (QAction* action : context->actions())
            entries << action->text();
        QVERIFY2(entries.contains(remove), qPrintable(entries.join(QStringLiteral(", "))));
        switchTo("en");
    }

    void qtControlsSpeakTheLanguage()
    {
        switchTo("de");
        QDialogButtonBox german(QDialogButtonBox::Cancel);
        QCOMPARE(german.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
        switchTo("en");
        QDialogButtonBox english(QDialogButtonBox::Cancel);
        QCOMPARE(english.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
    }

    void arabicKeepsItsTextsButWritesAsciiDigits()
    {
        const QLocale arabic = LocaleEnvironment::withAsciiDigits(QLocale(QStringLiteral("ar_SA")));
        QCOMPARE(arabic.language(), QLocale::Arabic);
        QCOMPARE(arabic.textDirection(), Qt::RightToLeft);
        QCOMPARE(arabic.zeroDigit(), QStringLiteral("0"));
        // The months keep the language's own names (its message table's too), not a region's.
        const QLocale own(QLocale::Arabic);
        for (int month = 1; month <= 12; ++month) {
            QCOMPARE(arabic.monthName(month), own.monthName(month));
            QCOMPARE(arabic.standaloneMonthName(month), own.standaloneMonthName(month));
        }
        QCOMPARE(arabic.standaloneMonthName(1), QStringLiteral("يناير"));
        QCOMPARE(LocaleEnvironment::withAsciiDigits(QLocale(QStringLiteral("my_MM"))).zeroDigit(), QStringLiteral("0"));
        QCOMPARE(LocaleEnvironment::withAsciiDigits(QLocale(QStringLiteral("de_DE"))), QLocale(QStringLiteral("de_DE")));
    }

    // Han characters take the forms the display language writes them in (骨 and 化 differ
    // between Simplified and Traditional Chinese, Japanese and Korean), also when the language
    // changes at run time and comes back; Latin text keeps the system's font meanwhile.
    void hanTextTakesTheLanguagesForms()
    {
        const QString han = QStringLiteral("骨化所直");
        const QString latin = QStringLiteral("Save 123 Qg");
        switchTo("en");
        const QImage latinInEnglish = labelDrawing(latin);
        const QList<std::pair<const char*, QString>> steps {{"zh_CN", QStringLiteral("Noto Sans CJK SC")}, {"ja", QStringLiteral("Noto Sans CJK JP")},
                                                          {"zh_TW", QStringLiteral("Noto Sans CJK TC")}, {"ko", QStringLiteral("Noto Sans CJK KR")},
                                                          {"zh_CN", QStringLiteral("Noto Sans CJK SC")}, {"ja", QStringLiteral("Noto Sans CJK JP")}};
        QList<QImage> forms;
        for (const auto& [language, family] : steps) {
            switchTo(language);
            const QImage reference = labelDrawing(han, family);
            if (!forms.contains(reference))
                forms << reference;
            QVERIFY2(labelDrawing(han) == reference, language);
            QVERIFY2(labelDrawing(latin) == latinInEnglish, language);
        }
        QCOMPARE(forms.size(), 4);  // the four fonts draw these characters apart
    }
};

QTEST_MAIN(TestLocaleEnvironment)
#include "tst_locale_environment.moc"
