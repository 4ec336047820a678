/*
 * Checks the Japanese texts of ja.json: its key set, fixed wordings, families of numbered keys,
 * and rules for script and punctuation. The table is loaded once into m_rows, from which m_texts
 * is built as a lookup by key; both are constant, so the slots share them without depending on
 * order. The two data-driven tests turn the constant arrays at the top, plus computed month and
 * weekday names, into key and text rows and run them through the same comparison. The other slots
 * look at the table as a whole and expect empty lists of offenders.
 */
#include "constant/translationsMap/ScreenTextChecks.h"

#include <QtTest>

namespace {

const char* const kJaFile = "ja.json";

// The literals stay plain UTF-8 and become QString only when the test rows are built. A few keys,
// such as 删除, 所有类型4 and 所有类型-podv, also occur in kFamilies, so a change of their wording has to be
// made in both arrays.
const std::pair<const char*, const char*> kJaGivenRows[] = {
    // side menu, inventory tiles, period presets and the other core words
    {"销售", "販売"}, {"未付款订单", "未払い注文"}, {"已付款订单-podv", "支払済み注文"}, {"异常发票", "例外請求書"},
    {"项目", "商品"}, {"商品管理", "商品管理"}, {"小费", "チップ"}, {"值班查询", "当番照会"}, {"库存管理", "在庫"},
    {"设置", "設定"}, {"采购", "購入"}, {"库存调拨", "在庫転送"}, {"商品入库", "倉庫に入る商品"},
    {"商品报损", "製品損傷レポート"}, {"商品报丢", "商品が紛失しました"}, {"库存盘点", "在庫数"},
    {"生产/拆卸", "生産/分解"}, {"供应商", "サプライヤー"}, {"今天", "今日"}, {"本周", "今週"}, {"本月", "今月"},
    {"今年", "今年"}, {"自定义日期", "カスタム日付"}, {"净销售收入1", "純売上"}, {"销售总额", "総売上"},
    {"退款", "返金"}, {"折扣", "割引"}, {"付款类型", "支払方法"}, {"店铺", "店舗"}, {"区域", "エリア"},
    {"类别", "カテゴリ"}, {"员工", "スタッフ"}, {"收据", "レシート"}, {"登录", "ログイン"}, {"密码", "パスワード"},
    {"保存", "保存"}, {"取消", "キャンセル"}, {"删除", "削除"}, {"错误码", "エラーコード"},
    {"网络请求超时", "ネットワークリクエストがタイムアウトしました"}, {"数量", "数量"}, {"名称", "名称"},
    // production filter, report titles and tagged keys
    {"所有类型4", "全タイプ"}, {"生产", "製造"}, {"拆卸2", "分解"}, {"生产2", "生産"},
    {"按折扣销售报告", "割引販売レポート"}, {"价格内", "税込"}, {"价格内-podv", "価格に含む"},
    {"所有类型-podv", "すべての種類"}, {"销售-podv", "販売"}, {"退款-podv", "返金"}, {"赊账-podv", "掛売"},
    {"自助点餐机-podv", "セルフオーダー端末"}, {"网络-podv", "ネット"},
    // prompts, questions, server messages and punctuation
    {"请选择货币", "通貨を選択してください"}, {"请输入商品名称", "商品名を入力してください"},
    {"是否盘点", "棚卸しを行いますか"}, {"您确定删除客服吗？", "本当にカスタマーサービスを削除しますか？"},
    {"订单不存在", "注文が存在しません"}, {"密码不能为空", "パスワードは空にできません"},
    {"Sku is null", "SKUはNULLです"}, {"Error:The shop no longer exists", "エラー：店舗が存在しません"},
    {"token为NULL", "トークンがNULLです"}, {"错误:记录不存在或者已完成", "エラー：記録が存在しないか、完了しています"},
    {"折扣(金额)", "割引（金額）"}, {"添加商品按下(+)按钮-glpc", "商品を追加するには(+)ボタンを押してください"},
    {"密码长度为8-128位", "パスワードは8～128文字で入力してください"},
    {"是否提交采购单", "注文書を送信しますか?"}, {"是否接收", "受け入れますか?"}, {"是否退货", "商品を返品しますか?"},
    // country and currency names
    {"尼日利亚", "ナイジェリア"}, {"韩国", "韓国"}, {"中国大陆", "中国本土"}, {"中国台湾", "中国台湾"},
    {"中国香港", "中国香港"}, {"美属萨摩亚", "米領サモア"}, {"英属处女群岛", "英領バージン諸島"},
    {"所罗门群岛", "ソロモン諸島"}, {"阿森松岛", "アセンション島"}, {"波斯尼亚和黑塞哥维那", "ボスニア・ヘルツェゴビナ"},
    {"开普", "カーボベルデ"}, {"丹麦克朗 (DKK)", "デンマーク・クローネ (DKK)"}, {"美元 (USD)", "米ドル (USD)"},
    {"欧元 (EUR)", "ユーロ (EUR)"}, {"日元 (JPY)", "日本円 (JPY)"}, {"人民币 (CNY)", "人民元 (CNY)"},
    {"英镑 (GBP)", "英ポンド (GBP)"},
};

// One expected text shared by several keys. A base may have more than one entry when its numbers
// read differently: 确定3 is "OK", 确定1 is "確認" and 确定21 is "確定".
struct Family {
    const char* base;
    // An initializer_list does not own its elements. Here the backing arrays live as long as the
    // static kFamilies they initialise; a Family made in a function and returned from it would be
    // left with a dangling list.
    std::initializer_list<const char*> suffixes;
    const char* text;
};

// Keys of one source text, by their number or tag ("" is the bare key).
const Family kFamilies[] = {
    {"确定", {"1", "27", "2", "8", "9", "10", "11", "12", "14", "15", "16", "17", "18", "19", "20"}, "確認"},
    {"确定", {"3", "4", "5", "6", "7"}, "OK"},
    {"确定", {"21", "22", "23", "24", "25", "26", "28", "29", "30", "31", "32", ""}, "確定"},
    {"备注", {"-podv", "", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
              "17", "18", "19"}, "備考"},
    {"操作员", {"-podv", "1", "2", "3", "4", "5"}, "担当者"},
    {"操作员", {""}, "レジ係"},
    {"操作员", {"6", "7"}, "オペレーター"},
    {"总额", {"-podv", "5"}, "合計"},
    {"总额", {"", "1", "2", "3", "4"}, "合計金額"},
    {"所有商品", {""}, "すべての商品"},
    {"所有商品", {"1", "2", "3", "4", "5", "6", "7"}, "全商品"},
    {"所有类型", {"-podv", "1"}, "すべての種類"},
    {"所有类型", {"2", "3", "4"}, "全タイプ"},
    {"删除", {"", "1", "2", "3", "4", "5"}, "削除"},
    {"搜索", {"17", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "-glpc"},
     "検索"},
    {"商品", {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18",
              "19", "20", "21", "22", "23", "24", "25", "26", "27", "28"}, "商品"},
};

}  // namespace

class TestTableJa : public QObject {
    Q_OBJECT

private:
    // Must stay declared before m_texts, because members are initialised in the order of
    // declaration and m_texts is computed from this one.
    const TranslationTable::Rows m_rows = TranslationTable::rows(QString::fromUtf8(kJaFile));
    const ScreenTextChecks::Texts m_texts = TranslationTable::texts(m_rows);

    // The key doubles as the name of the data row, so a failure shows which entry is wrong. The
    // stream operators fill the columns in the order they were added, so key has to come before
    // text.
    static void addRow(const QString& key, const QString& text) { QTest::newRow(qPrintable(key)) << key << text; }

private slots:
    void keySet()
    {
        // The bare 所有类型 is passed as the special case; the arrays above list that key only with
        // the -podv tag and the numbers 1 to 4.
        QCOMPARE(ScreenTextChecks::sortedKeys(m_rows), ScreenTextChecks::expectedKeys({"所有类型"}));
        // With no key listed twice, m_texts holds every row of m_rows, and the checks that use the
        // map miss nothing.
        QCOMPARE(ScreenTextChecks::repeatedKeys(m_rows), QStringList());
    }

    void givenRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const auto& [key, text] : kJaGivenRows)
            addRow(QString::fromUtf8(key), QString::fromUtf8(text));
        // Months with digits, weekdays in full.
        const QStringList months {QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),
                                  QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"),
                                  QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"),
                                  QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
        // The index gives the number: i = 0 maps 一月 to "1月" and i = 11 maps 十二月 to "12月". The keys
        // are spelled out because the last two have numerals of two characters.
        for (int i = 0; i < months.size(); ++i)
            addRow(months[i], QString::number(i + 1) + QStringLiteral("月"));
        const QString weekdays = QStringLiteral("一二三四五六日");
        // Runs parallel to weekdays, character by character, so both strings need the same length
        // and order. For i = 2 the key 周三 gets "水曜日", and for i = 6 the key 周日 gets "日曜日".
        const QString names = QStringLiteral("月火水木金土日");
        for (int i = 0; i < weekdays.size(); ++i)
            addRow(QStringLiteral("周") + weekdays[i], names[i] + QStringLiteral("曜日"));
    }
    void givenRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // Tells a missing key from a wrong text: value() would return an empty string for a key
        // that is not there, and the comparison below would hide the cause.
        QVERIFY2(m_texts.contains(key), qPrintable(key));
        QCOMPARE(m_texts.value(key), text);
    }

    void keyFamilies_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Expands each family into one data row per suffix: base 操作员 with "6" and "7" gives 操作员6
        // and 操作员7, both expected to read "オペレーター". An empty suffix yields the bare key.
        for (const Family& family : kFamilies) {
            for (const char* suffix : family.suffixes)
                addRow(QString::fromUtf8(family.base) + QString::fromUtf8(suffix), QString::fromUtf8(family.text));
        }
    }
    // Called as a plain function, givenRows() fetches from the data row that is current, and that
    // is one from keyFamilies_data. This works only as long as both data functions use the same
    // column names and types.
    void keyFamilies() { givenRows(); }

    void textsAreClean()
    {
        // An empty table would leave the two checks below with nothing to reject, so they would
        // pass without having tested anything.
        QVERIFY(!m_rows.empty());
        QCOMPARE(TranslationTable::badTexts(m_rows), QStringList());
        QCOMPARE(ScreenTextChecks::currencyMismatches(m_rows), QStringList());
    }

    // Every text is Japanese but the five "OK" buttons; punctuation is full-width, SKU is in
    // capitals and token is written トークン.
    void japaneseScriptAndPunctuation()
    {
        // These keys have an ASCII question mark in their expected texts in kJaGivenRows, so only
        // the "?" test is lifted for them; the other marks are still checked.
        const QStringList halfWidthQuestions {QStringLiteral("是否提交采购单"), QStringLiteral("是否接收"),
                                              QStringLiteral("是否退货")};
        // Matches a blank and a three-letter code in ASCII brackets at the end of a text, so that
        // "米ドル (USD)" is judged as "米ドル".
        static const QRegularExpression currencyCode(QStringLiteral(R"( \([A-Z]{3}\)$)"));
        QStringList offending;
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
            const QString& text = it.value();
            // One kana or one ideograph is enough, so "SKUはNULLです" counts as Japanese through its
            // kana.
            const bool japanese = ScreenTextChecks::hasCharIn(text, 0x3040, 0x30FF)
                || ScreenTextChecks::hasCharIn(text, 0x4E00, 0x9FFF);
            const bool ok = text == QStringLiteral("OK");
            QString bare = text;
            // Both removals are needed before the bracket test, which would otherwise report each
            // currency name and the hint that shows the (+) button. They work on a copy, so the
            // report still shows the full text.
            bare.remove(currencyCode).remove(QStringLiteral("(+)"));
            const bool halfWidth = bare.contains(QLatin1Char(',')) || bare.contains(QLatin1Char(':'))
                || bare.contains(QLatin1Char('!')) || bare.contains(QLatin1Char('('))
                || (bare.contains(QLatin1Char('?')) && !halfWidthQuestions.contains(it.key()));
            // "token" is refused in any case, whereas for SKU only the spellings "sku" and "Sku"
            // are, which lets the capitals through.
            const bool latinWords = text.contains(QStringLiteral("token"), Qt::CaseInsensitive)
                || text.contains(QStringLiteral("sku")) || text.contains(QStringLiteral("Sku"));
            // "OK" is excused from the script test only; the punctuation and Latin word tests
            // apply to it like any other text.
            if ((!japanese && !ok) || halfWidth || latinWords)
                offending.append(it.key() + QStringLiteral(" → ") + text);
        }
        QCOMPARE(offending, QStringList());
    }

    void screenComparisonsHold() { QCOMPARE(ScreenTextChecks::comparisonClashes(m_texts), QStringList()); }
};

// No window is created, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTableJa)
#include "tst_table_ja.moc"
