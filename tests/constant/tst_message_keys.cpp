#include "constant/Messages.h"
#include "toolkit/Translations.h"
#include "utils/input/InputFormatters.h"

#include <QtTest>

namespace {

QStringList keyList()
{
    QFile file(QStringLiteral(":/constant/translationsMap/keys.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What the application loads for one language: the pairs in file order.
Messages::Rows rowsOf(const QString& localeKey)
{
    QFile file(Messages::resourcePath(localeKey));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Messages::parseRows(file.readAll()).value_or(Messages::Rows {});
}

QHash<QString, QString> textsOf(const QString& localeKey)
{
    QHash<QString, QString> texts;
    for (const auto& [key, text] : rowsOf(localeKey))
        texts.insert(key, text);
    return texts;
}

bool holdsHan(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF))
            return true;
    }
    return false;
}

QSet<QString> keySet(const QHash<QString, QString>& texts)
{
    return QSet<QString>(texts.keyBegin(), texts.keyEnd());
}

// The keys the client added for its own notices and controls: every key after
// "验证码已发送，请注意查收1", the last of the catalogue's own, where new keys are put too.
QStringList clientOwnMessageKeys()
{
    const QStringList keys = ::keyList();
    const qsizetype last = keys.indexOf(QStringLiteral("验证码已发送，请注意查收1"));
    return last < 0 ? QStringList() : keys.mid(last + 1);
}

}  // namespace

class TestMessageKeys : public QObject {
    Q_OBJECT
private slots:
    void everyKeyListedOnce()
    {
        const QStringList keys = ::keyList();
        QCOMPARE(keys.size(), 1377);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 1377);
        QCOMPARE(keys.at(900).count(QLatin1Char('"')), 4);  // key 901 holds its quotation marks
        QCOMPARE(keys.first(), QStringLiteral("小费"));
        QCOMPARE(keys.last(), QStringLiteral("显示密码"));
    }

    void noTableHoldsAnUnknownKey()
    {
        const QStringList keys = ::keyList();
        const QSet<QString> known(keys.begin(), keys.end());
        for (const QString& language : Messages::localeKeys()) {
            const QSet<QString> extra = keySet(textsOf(language)) - known;
            QVERIFY2(extra.isEmpty(), qPrintable(language + QStringLiteral(": ") + QStringList(extra.values()).join(u' ')));
        }
    }

    void simplifiedChineseLacksOnlyOneKey()
    {
        const QStringList keys = ::keyList();
        const QSet<QString> missing = QSet<QString>(keys.begin(), keys.end()) - keySet(textsOf(QStringLiteral("zh_CN")));
        QCOMPARE(missing, QSet<QString>({QStringLiteral("验证码已发送，请注意查收1")}));
    }

    // The Chinese text is the key, the key without its number, the key without its screen tag,
    // or, for 27 keys, a wording of its own.
    void simplifiedChineseTextsFollowTheirKeys()
    {
        static const QRegularExpression number(QStringLiteral("\\d+$"));
        static const QRegularExpression tag(QStringLiteral("-[a-z]+\\d*$"));
        int same = 0, withoutNumber = 0, withoutTag = 0, own = 0;
        const auto texts = textsOf(QStringLiteral("zh_CN"));
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            if (it.value() == it.key())
                ++same;
            else if (QString(it.key()).remove(number) == it.value())
                ++withoutNumber;
            else if (QString(it.key()).remove(tag) == it.value())
                ++withoutTag;
            else
                ++own;
        }
        QCOMPARE(same, 975);
        QCOMPARE(withoutNumber, 324);
        QCOMPARE(withoutTag, 50);
        QCOMPARE(own, 27);
    }

    void englishLacksOnlyTwoKeys()
    {
        const QStringList keys = ::keyList();
        const QSet<QString> missing = QSet<QString>(keys.begin(), keys.end()) - keySet(textsOf(QStringLiteral("en")));
        QCOMPARE(missing, QSet<QString>({QStringLiteral("门店"), QStringLiteral("所有类型")}));
    }

    // A notice or control the client added speaks the table's language wherever the table is in
    // one: an English text left in it (as "Only one decimal point" once was in Vietnamese) is a
    // fault, but for a word the language shares with English.
    void clientOwnKeysAreTranslatedInEveryTable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("sharedWithEnglish");
        const QHash<QString, QStringList> shared {
            {QStringLiteral("fr"), {QStringLiteral("菜单")}},  // "Menu"
            {QStringLiteral("id"), {QStringLiteral("菜单")}},
            {QStringLiteral("it"), {QStringLiteral("菜单")}},
            {QStringLiteral("pl"), {QStringLiteral("菜单")}},
            {QStringLiteral("pt"), {QStringLiteral("菜单")}},
        };
        for (const QString& language : Messages::localeKeys()) {
            if (language != QLatin1String("en"))
                QTest::newRow(qPrintable(language)) << language << shared.value(language);
        }
    }
    void clientOwnKeysAreTranslatedInEveryTable()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, sharedWithEnglish);
        const QStringList own = clientOwnMessageKeys();
        QVERIFY(own.contains(QStringLiteral("加载中")));
        const auto english = textsOf(QStringLiteral("en"));
        const auto texts = textsOf(language);
        QStringList untranslated;
        for (const QString& key : own) {
            const QString text = texts.value(key);
            if (text.isEmpty() || !english.contains(key) || (text == english.value(key) && !sharedWithEnglish.contains(key)))
                untranslated << key;
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(" | "))));
    }

    // A number notice that names a mark in quotes names the one the field reads that way in the
    // language: its decimal mark ("," in Vietnamese and Khmer), or the thousands separator it
    // refuses.
    void clientNumberNoticesNameTheLanguagesMarks_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : Messages::localeKeys())
            QTest::newRow(qPrintable(language)) << language;
    }
    void clientNumberNoticesNameTheLanguagesMarks()
    {
        QFETCH(QString, language);
        toolkit::Translations::instance().setLocale(QLocale(language));
        const NumberInput::Marks marks = NumberInput::marks();
        const auto texts = textsOf(language);
        static const QRegularExpression quotedMark(QStringLiteral("\"([.,\\x{066B}])\""));
        QStringList wrong;
        auto check = [&](const char* key, auto named) {
            const QString text = texts.value(QString::fromUtf8(key));
            for (auto it = quotedMark.globalMatch(text); it.hasNext();) {
                const QString mark = it.next().captured(1);
                if (!named(mark))
                    wrong << QStringLiteral("%1 names %2").arg(QString::fromUtf8(key), mark);
            }
        };
        const auto decimalMark = [&](const QString& mark) { return mark == marks.decimal.left(1); };
        check("只能输入数字和一个小数点", decimalMark);
        check("只能有一个小数点", decimalMark);
        check("千位分隔符不能输入，请输入不带分隔符的数字",
              [&](const QString& mark) { return marks.grouping.contains(mark) && !marks.decimal.contains(mark); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(" | "))));
    }

    // Each stock editor's confirmation says what its document does, not what the goods receipt
    // does, and deleting a modifier asks about the modifier. The Chinese tables give each key's
    // own words, alike for these (the dialog's title asks the question there).
    void confirmationsAskTheirOwnQuestion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("other");
        const char* const pairs[][3] = {
            {"refund", "库存数量将会被更改1", "商品库存数量将会被改变1"},
            {"damage", "商品库存数量将会被改变2", "商品库存数量将会被改变1"},
            {"loss", "商品库存数量将会被改变3", "商品库存数量将会被改变1"},
            {"production", "商品库存数量将会被改变4", "商品库存数量将会被改变1"},
            {"modifier question", "您确定要删除此项目？1", "您确定要删除此项目？"},
            {"modifier title", "移除项目1", "移除项目"},
        };
        for (const QString& language : Messages::localeKeys()) {
            if (language.startsWith(QLatin1String("zh")))
                continue;
            for (const auto& pair : pairs) {
                QTest::addRow("%s %s", qPrintable(language), pair[0])
                    << language << QString::fromUtf8(pair[1]) << QString::fromUtf8(pair[2]);
            }
        }
    }
    void confirmationsAskTheirOwnQuestion()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, other);
        const auto texts = textsOf(language);
        QVERIFY(texts.contains(key) && texts.contains(other));
        QVERIFY2(texts.value(key) != texts.value(other), qPrintable(texts.value(key)));
    }

    // The side menu's entries and the inventory's tiles each name a different screen; the
    // Traditional Chinese table's fixed wording calls the item stock list and the goods catalogue
    // both "商品".
    void menuEntriesHaveTheirOwnNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("alike");
        const QStringList menu {QStringLiteral("销售"), QStringLiteral("未付款订单"), QStringLiteral("已付款订单-podv"),
                                QStringLiteral("异常发票"), QStringLiteral("项目"), QStringLiteral("商品管理"),
                                QStringLiteral("小费"), QStringLiteral("值班查询"), QStringLiteral("库存管理"),
                                QStringLiteral("设置")};
        const QStringList tiles {QStringLiteral("库存管理"), QStringLiteral("采购"), QStringLiteral("库存调拨"),
                                 QStringLiteral("商品入库"), QStringLiteral("商品报损"), QStringLiteral("商品报丢"),
                                 QStringLiteral("库存盘点"), QStringLiteral("生产/拆卸"), QStringLiteral("供应商")};
        for (const QString& language : Messages::localeKeys()) {
            const QStringList alike = language == QLatin1String("zh_TW")
                ? QStringList {QStringLiteral("项目"), QStringLiteral("商品管理")}
                : QStringList();
            QTest::addRow("%s side menu", qPrintable(language)) << language << menu << alike;
            QTest::addRow("%s inventory", qPrintable(language)) << language << tiles << QStringList();
        }
    }
    void menuEntriesHaveTheirOwnNames()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, alike);
        const auto texts = textsOf(language);
        const auto english = textsOf(QStringLiteral("en"));
        QHash<QString, QString> named;  // shown text, case aside -> key
        QStringList clashes;
        for (const QString& key : keys) {
            const QString shown = texts.value(key, english.value(key, key)).toCaseFolded();
            if (named.contains(shown) && !(alike.contains(key) && alike.contains(named.value(shown))))
                clashes << named.value(shown) + QStringLiteral(" = ") + key;
            named.insert(shown, key);
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral(" | "))));
    }

    void englishTextsAreEnglish()
    {
        const auto rows = rowsOf(QStringLiteral("en"));
        QVERIFY(!rows.empty());
        QStringList bad;
        for (const auto& [key, text] : rows) {
            // Keys written in English (some result-code messages) map to themselves.
            if (text.trimmed().isEmpty() || holdsHan(text) || (text == key && holdsHan(key)))
                bad << key;
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral(" | "))));
    }
};

QTEST_GUILESS_MAIN(TestMessageKeys)
#include "tst_message_keys.moc"
