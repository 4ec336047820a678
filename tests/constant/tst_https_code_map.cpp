/*
 * Checks the table that turns a numeric result code into a notice, first its codes and then the
 * text chosen for a whole JSON answer. The language is process-wide state held by Translations, so
 * each test sets it before building a map. A map takes its texts from the language in force at
 * that moment and keeps them through later switches.
 */
#include "constant/HttpsCodeMap.h"
#include "constant/Messages.h"
#include "toolkit/Translations.h"

#include <QtTest>

using toolkit::LocaleTag;

namespace {
void httpsCodeMapUseLanguage(const char* name)
{
    Messages::install();
    toolkit::Translations::instance().setLocale(LocaleTag::fromName(QString::fromLatin1(name)));
}
}  // namespace

class TestHttpsCodeMap : public QObject {
    Q_OBJECT
private slots:
    void holdsTheServiceCodesInOrder()
    {
        httpsCodeMapUseLanguage("en");
        const HttpsCodeMap map;
        QCOMPARE(map.codeMap.size(), size_t(154));
        QCOMPARE(map.codeMap.front().first, -1);
        QCOMPARE(map.codeMap.at(1).first, 404);
        QCOMPARE(map.codeMap.back().first, 20122);
        // A set drops repeats, so a code listed twice would leave 153 here even though the size
        // check above still passes.
        QSet<int> codes;
        for (const auto& [code, text] : map.codeMap)
            codes.insert(code);
        QCOMPARE(codes.size(), 154);
        for (int absent : {20077, 20097, 20112, 20120, 0, 200})
            QVERIFY2(!map.contains(absent), qPrintable(QString::number(absent)));
    }

    void message_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");

        QTest::newRow("20067 English") << "en" << QByteArray(R"({"code":20067,"msg":"order missing"})")
                                       << "The order does not exist";
        QTest::newRow("20067 Chinese") << "zh_CN" << QByteArray(R"({"code":20067,"msg":"order missing"})") << "订单不存在";
        // A code the map does not hold falls back to the answer's own msg; for 20067 above, the
        // table's text wins over "order missing".
        QTest::newRow("20077 not in the table") << "en" << QByteArray(R"({"code":20077,"msg":"shop closed today"})")
                                                << "shop closed today";
        QTest::newRow("local failure -1") << "en" << QByteArray(R"({"code":-1,"msg":"x"})") << "Network request timeout";
        QTest::newRow("404") << "en" << QByteArray(R"({"code":404})") << "Network request timeout";
        // The code is a string here, so it is not looked up although the number 20067 is in the
        // table, and msg is shown instead.
        QTest::newRow("code as text") << "en" << QByteArray(R"({"code":"20067","msg":"from the service"})")
                                      << "from the service";
        QTest::newRow("differing Chinese text") << "zh_CN"
                                                << QByteArray(R"({"code":20015,"msg":"x"})")
                                                << "密码包含不允许的字符，请检查后输入";
        QTest::newRow("English key shows itself") << "en" << QByteArray(R"({"code":1009})")
                                                  << "Error:The shop no longer exists";
        QTest::newRow("number-tagged key") << "en" << QByteArray(R"({"code":20002})") << "The email format is incorrect";
        // With neither a usable code nor a msg the result is an empty string, and an answer that
        // is an array is treated the same way.
        QTest::newRow("no code, no msg") << "en" << QByteArray(R"({})") << "";
        QTest::newRow("not an object") << "en" << QByteArray(R"([20067])") << "";
    }
    void message()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        httpsCodeMapUseLanguage(qPrintable(language));
        QCOMPARE(HttpsCodeMap().messageFor(Json::parse(answer.toStdString())), shown);
    }

    void keepsTheLanguageOfItsConstruction()
    {
        httpsCodeMapUseLanguage("en");
        const HttpsCodeMap english;
        httpsCodeMapUseLanguage("zh_CN");
        // The older map is asked only after the switch to Chinese, so a map that looked its texts
        // up on demand would fail here.
        QCOMPARE(*english.text(20067), QStringLiteral("The order does not exist"));
        QCOMPARE(*HttpsCodeMap().text(20067), QStringLiteral("订单不存在"));
    }
};

QTEST_GUILESS_MAIN(TestHttpsCodeMap)
#include "tst_https_code_map.moc"
