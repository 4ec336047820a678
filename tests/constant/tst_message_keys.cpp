#include "constant/Messages.h"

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
