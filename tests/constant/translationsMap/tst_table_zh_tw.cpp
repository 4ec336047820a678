/*
 * Checks the Traditional Chinese table zh_TW.json against fixed texts, families of related keys
 * and rules for the whole table. The file is read once into m_rows, and m_texts makes a lookup by
 * key from it; duplicates can be seen only in the rows, while most other checks use the lookup.
 * Two data slots turn the arrays and the catalogue keys into key and text pairs, and givenRows
 * compares the pairs of both with m_texts. Two of the arrays also serve as exceptions to the ban
 * on simplified characters, so an entry there both fixes a text and excuses it.
 */
#include "constant/translationsMap/ScreenTextChecks.h"

#include <QtTest>

namespace {

const char* const kZhTwFile = "zh_TW.json";

// Characters that exist only in simplified writing; none belongs in a traditional text.
const QString kSimplifiedOnly = QStringLiteral(
    "们这说对时来会为个国过发经动进现学问间无关点长两让认该设请输选择单数库购货币额删码错误务户账号网络门铺类别汇"
    "总销价态显页实组编辑条规确权图结产华际钱银卖买开见车东乐书双变员听团园场报处备头审导将层岁岛师带帮庆异张录"
    "战扩扫执护担拥损换摄敌断旧暂机杂极构样档检楼欢欧气汉汤没测济热爱独环电画监盘础种积称稳简红约级纪纸线练细织"
    "终给统继续维缩罗联节艺苏药获营蓝虽补装观视觉计订讨训议记讲许论访证评识试话详语读调谈谢负费资赛轮软轻载较边"
    "达迁还远违连递遗邮针钟钢铁链锁键镜闭闲阅队阳阴阶陆险随隐难须顶项顺顾预领频题风飞饭饮马验鱼鸟鸡齐龙");

// Currency names whose text is their key, written in simplified characters.
const char* const kSimplifiedCurrencies[] = {
    "人民币 (CNY)", "欧元 (EUR)", "不丹努尔特鲁姆 (BTN)", "东加勒比元 (XCD)", "丹麦克朗 (DKK)",
    "乌兹别克斯坦苏姆 (UZS)", "乌干达先令 (UGX)", "乌拉圭比索 (UYU)", "也门里亚尔 (YER)", "亚美尼亚德拉姆 (AMD)",
    "以色列新谢克尔 (ILS)", "伊拉克第纳尔 (IQD)", "伯利兹元 (BZD)", "佛得角埃斯库多 (CVE)", "保加利亚列弗 (BGN)",
    "克罗地亚库纳 (HRK)", "冈比亚达拉西 (GMD)", "冰岛克朗 (ISK)", "几内亚法郎 (GNF)", "刚果法郎 (CDF)",
    "利比亚第纳尔 (LYD)", "利比里亚元 (LRD)", "加纳塞地 (GHS)", "南非兰特 (ZAR)", "博茨瓦纳普拉 (BWP)",
    "卡塔尔里亚尔 (QAR)", "卢旺达法郎 (RWF)", "印度卢比 (INR)", "印度尼西亚盾 (IDR)", "危地马拉格查尔 (GTQ)",
    "厄立特里亚纳克法 (ERN)", "吉尔吉斯斯坦索姆 (KGS)", "哈萨克斯坦坚戈 (KZT)", "哥伦比亚比索 (COP)",
    "哥斯达黎加科朗 (CRC)", "土库曼斯坦马纳特 (TMT)", "圣多美和普林西比多布拉 (STN)", "圣赫勒拿群岛磅 (SHP)",
    "圭亚那元 (GYD)", "坦桑尼亚先令 (TZS)", "埃及镑 (EGP)", "埃塞俄比亚比尔 (ETB)", "塞尔维亚第纳尔 (RSD)",
    "塞舌尔卢比 (SCR)", "委内瑞拉玻利瓦尔 (VEF)", "委内瑞拉玻利瓦尔索贝拉诺 (VES)", "安哥拉宽扎 (AOA)",
    "尼日利亚奈拉 (NGN)", "尼泊尔卢比 (NPR)", "巴哈马元 (BSD)", "巴基斯坦卢比 (PKR)", "巴布亚新几内亚基那 (PGK)",
    "巴拿马巴波亚 (PAB)", "巴林第纳尔 (BHD)", "巴西雷亚尔 (BRL)", "开曼元 (KYD)", "所罗门群岛元 (SBD)",
    "摩尔多瓦列伊 (MDL)", "文莱元 (BND)", "斐济元 (FJD)", "斯威士兰里兰吉尼 (SZL)", "斯里兰卡卢比 (LKR)",
    "新台币 (TWD)", "新西兰元 (NZD)", "柬埔寨瑞尔 (KHR)", "格鲁吉亚拉里 (GEL)", "毛里塔尼亚乌吉亚 (MRU)",
    "毛里求斯卢比 (MUR)", "汤加潘加 (TOP)", "沙特里亚尔 (SAR)", "波兰兹罗提 (PLN)",
};

// Server messages that arrive with English keys and are shown as sent.
const char* const kEnglishServerMessages[] = {
    "name is replace", "Error:The shop no longer exists", "Error:The list of sku cannot be empty", "Sku is Delete",
    "Sku is null", "Specification parameter is null", "Specification is null",
    "Less than two specification parameters", "pin_code is error", "part is empty",
};

// Screen texts that keep simplified characters, wholly or in part.
const std::pair<const char*, const char*> kSimplifiedScreenTexts[] = {
    {"是否提交采购单", "你确定要提交采购单吗？"},
    {"接收数量不能为空或", "數量错误"},
    {"商品的退货数量不能为空或", "數量错误"},
    {"您确定要删除此项目？", "您確定要刪除此分类？"},
};

// Wording differs between rows on purpose and cannot be evened out by replacing words: 网络请求超时 has
// 網絡 but 网络-podv has 網路, and 赊账 has 賒賬 but 赊账-podv has 賒帳. Three tagged forms of 所有类型 even have
// three texts: 所有型別, 所有 and 所有類型.
const std::pair<const char*, const char*> kZhTwGivenRows[] = {
    // side menu, inventory tiles, period presets and the other core words
    {"销售", "銷售"}, {"未付款订单", "未付款訂單"}, {"已付款订单-podv", "已付款訂單"}, {"异常发票", "異常發票"},
    {"项目", "商品"}, {"商品管理", "商品"}, {"小费", "小費"}, {"值班查询", "值班查詢"}, {"库存管理", "庫存"},
    {"设置", "設定"}, {"采购", "採購"}, {"库存调拨", "調撥"}, {"商品入库", "入庫"}, {"商品报损", "報損"},
    {"商品报丢", "報丟"}, {"库存盘点", "盤點"}, {"生产/拆卸", "生產/拆卸"}, {"供应商", "供應商"},
    {"今天", "今天"}, {"本周", "本週"}, {"本月", "本月"}, {"今年", "今年"}, {"自定义日期", "自訂日期"},
    {"净销售收入1", "淨銷售"}, {"销售总额", "總銷售"}, {"退款", "退款"}, {"折扣", "折扣"},
    {"付款类型", "付款類型"}, {"店铺", "店鋪"}, {"区域", "區域"}, {"类别", "類別"}, {"员工", "員工"},
    {"收据", "收據"}, {"登录", "登入"}, {"密码", "密碼"}, {"保存", "儲存"}, {"取消", "取消"}, {"删除", "刪除"},
    {"错误码", "錯誤碼"}, {"网络请求超时", "網絡請求超時"},
    // screen texts written word for word, shortened labels, weekdays and prompts
    {"请选择货币", "請選擇貨幣"}, {"商品库存数量将会被改变", "商品庫存數量將會被改變"},
    {"选择日期时间范围", "選擇日期"}, {"周一", "星期一"}, {"一月", "一月"},
    {"数据异常，请尝试同步数据！-egpv", "數據異常，請嘗試同步數據！"}, {"用户协议", "用戶協議"},
    {"请输入手机号", "請輸入手機號"}, {"请选择区号", "請選擇區號"}, {"是否盘点", "是否盤點"},
    {"您确定删除客服吗？", "您確定刪除客服嗎？"}, {"《用户协议》", "《用戶協議》"},
    // server messages in Taiwan wording, Latin words as in the key
    {"没有数据", "沒有資料"}, {"用户被禁用", "使用者已停用"}, {"文件格式不对", "檔案格式不對"},
    {"操作失败:汇入汇出订单未处理", "操作失敗:匯入匯出訂單未處理"}, {"获取失败,请稍后重试", "取得失敗,請稍後重試"},
    {"token为NULL", "token為NULL"}, {"Sku重复", "Sku重複"}, {"barCode或SKU重复", "barCode或SKU重複"},
    {"BOSS授权失败", "BOSS授權失敗"}, {"订单不存在", "訂單不存在"},
    // country and currency names
    {"尼日利亚", "尼日利亞"}, {"新西兰", "新西蘭"}, {"瑙鲁", "諾魯"}, {"图瓦卢", "吐瓦魯"},
    {"安提瓜 和巴布达", "安提瓜 和巴布達"}, {"法属波利尼 西亚", "法屬波利尼 西亞"},
    {"英镑 (GBP)", "英鎊 (GBP)"}, {"港元 (HKD)", "港幣 (HKD)"}, {"澳大利亚元 (AUD)", "澳洲元 (AUD)"},
    {"赞比亚克瓦查 (ZMW)", "尚比亞克瓦查 (ZMW)"}, {"美元 (USD)", "美元 (USD)"}, {"日元 (JPY)", "日元 (JPY)"},
    // tagged keys of one source text that differ
    {"操作员", "收銀員"}, {"操作员-podv", "操作員"}, {"总额-podv", "總金額"}, {"总额", "總額"},
    {"所有类型-podv", "所有型別"}, {"所有类型1", "所有"}, {"所有类型4", "所有類型"},
    {"销售-podv", "銷售"}, {"退款-podv", "退款"}, {"赊账-podv", "賒帳"}, {"自助点餐机-podv", "自助點餐機"},
    {"网络-podv", "網路"}, {"赊账", "賒賬"}, {"生产2", "生產"}, {"拆卸2", "拆卸"},
};

}  // namespace

// QtTest runs all slots on one object, so both members are filled once, when it is constructed,
// and are const from then on.
class TestTableZhTw : public QObject {
    Q_OBJECT

private:
    // Must stay declared before m_texts: members are initialised in the order of declaration, and
    // m_texts is built from this one.
    const TranslationTable::Rows m_rows = TranslationTable::rows(QString::fromUtf8(kZhTwFile));
    const ScreenTextChecks::Texts m_texts = TranslationTable::texts(m_rows);

    // The key serves as the name of the data row as well, so a failure report shows which message
    // is wrong.
    static void addRow(const QString& key, const QString& text) { QTest::newRow(qPrintable(key)) << key << text; }

private slots:
    // Every catalogue key but three, each listed once; the missing two of them show English.
    void keySet()
    {
        // Both sides are compared as key lists, so the order of rows in the file is free. The
        // three keys given are those the table must not contain; adding a row for one of them
        // fails here.
        QCOMPARE(ScreenTextChecks::sortedKeys(m_rows),
                 ScreenTextChecks::expectedKeys({"按折扣销售报告", "生产", "所有类型"}));
        // Asked of the rows, because a lookup by key holds one text per key and would hide a
        // second row.
        QCOMPARE(ScreenTextChecks::repeatedKeys(m_rows), QStringList());
        // 生产 has no row of its own although 生产2 has one with 生產; the English result shows that the
        // lookup does not borrow the text of a related key.
        QCOMPARE(ScreenTextChecks::shown(m_texts, QStringLiteral("生产")), QStringLiteral("Production"));
        QCOMPARE(ScreenTextChecks::shown(m_texts, QStringLiteral("按折扣销售报告")),
                 QStringLiteral("Sales Report by Discount"));
    }

    // QtTest pairs this slot with givenRows by its name and runs givenRows once for each row added
    // here.
    void givenRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const auto& [key, text] : kZhTwGivenRows)
            addRow(QString::fromUtf8(key), QString::fromUtf8(text));
        // These texts are pinned as they stand, simplified characters included, so that a change
        // to one of them is noticed.
        for (const auto& [key, text] : kSimplifiedScreenTexts)
            addRow(QString::fromUtf8(key), QString::fromUtf8(text));
        // Here and in the next loop the key is passed twice, since the expected text is the key
        // itself.
        for (const char* key : kSimplifiedCurrencies)
            addRow(QString::fromUtf8(key), QString::fromUtf8(key));
        for (const char* key : kEnglishServerMessages)
            addRow(QString::fromUtf8(key), QString::fromUtf8(key));
    }
    // Also the body of keyFamilies, so both data slots have to declare the columns "key" and
    // "text", which are fetched by these names.
    void givenRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // A lookup of an absent key gives an empty string, which would look like a wrong text.
        // Testing for the key first tells a missing row from a bad one.
        QVERIFY2(m_texts.contains(key), qPrintable(key));
        QCOMPARE(m_texts.value(key), text);
    }

    // The tagged keys of the source texts with the most keys share one word, except where a
    // screen needs its own ("操作员" is the cashier, "搜索6" and five more keep 搜索).
    void keyFamilies_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        const QStringList keepSearch {QStringLiteral("搜索6"), QStringLiteral("搜索7"), QStringLiteral("搜索10"),
                                      QStringLiteral("搜索11"), QStringLiteral("搜索12"), QStringLiteral("搜索16")};
        // No prefix here begins with another one, so a key falls into one family at most: 所有商品2
        // starts with 所有商品 and not with 商品. A new prefix should keep this true, or one key could
        // get two different expected texts.
        const struct { QString prefix; QString text; } families[] {
            {QStringLiteral("确定"), QStringLiteral("確定")}, {QStringLiteral("备注"), QStringLiteral("備註")},
            {QStringLiteral("操作员"), QStringLiteral("操作員")}, {QStringLiteral("所有商品"), QStringLiteral("所有商品")},
            {QStringLiteral("删除"), QStringLiteral("刪除")}, {QStringLiteral("搜索"), QStringLiteral("搜尋")},
            {QStringLiteral("商品"), QStringLiteral("商品")},
        };
        // What follows the prefix must be nothing, digits or one of two tags. 商品12 leaves "12" and
        // belongs to the family; 商品管理 leaves 管理 and is a different message.
        static const QRegularExpression suffix(QStringLiteral(R"(^(\d+|-podv|-glpc)?$)"));
        // The keys are not taken from m_rows, so a family key that the file lacks still gets a
        // data row and then fails the presence test in givenRows.
        for (const QString& key : TranslationTable::keys()) {
            for (const auto& family : families) {
                if (!key.startsWith(family.prefix) || !suffix.match(key.mid(family.prefix.size())).hasMatch())
                    continue;
                // Its text is 收銀員, which kZhTwGivenRows already fixes; 操作员-podv stays in the
                // family with 操作員.
                if (key == QStringLiteral("操作员"))
                    continue;
                // The six listed keys get their own rows after the loop. Plain 搜索 is left out
                // altogether, so this slot expects nothing of it.
                if (family.prefix == QStringLiteral("搜索") && (keepSearch.contains(key) || key == family.prefix))
                    continue;
                addRow(key, family.text);
            }
        }
        for (const QString& key : keepSearch)
            addRow(key, QStringLiteral("搜索"));
    }
    // The fetches in givenRows read the current row of the running test, which here comes from
    // keyFamilies_data.
    void keyFamilies() { givenRows(); }

    void textsAreClean()
    {
        // An empty table has no bad texts and no mismatches, so the two comparisons below would
        // pass on a file that gave no rows.
        QVERIFY(!m_rows.empty());
        QCOMPARE(TranslationTable::badTexts(m_rows), QStringList());
        QCOMPARE(ScreenTextChecks::currencyMismatches(m_rows), QStringList());
    }

    // Traditional characters throughout, except the rows kept in simplified forms.
    void noSimplifiedCharacters()
    {
        // Exceptions are kept by key, not by character: an excused row may hold any simplified
        // character, and its exact text is held by givenRows instead. The English server messages
        // need no entry, as they have no Chinese characters.
        QSet<QString> kept;
        for (const auto& [key, text] : kSimplifiedScreenTexts)
            kept.insert(QString::fromUtf8(key));
        for (const char* key : kSimplifiedCurrencies)
            kept.insert(QString::fromUtf8(key));
        QStringList offending;
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
            if (kept.contains(it.key()))
                continue;
            for (const QChar c : it.value()) {
                // Only listed characters are found. One that also has a traditional use, such as
                // 后, must not be added to the list, or correct texts would be reported.
                if (kSimplifiedOnly.contains(c)) {
                    offending.append(it.key() + QStringLiteral(" → ") + it.value());
                    break;
                }
            }
        }
        QCOMPARE(offending, QStringList());
    }

    // Of the currency names, 52 are written anew and 102 are their key.
    void currencyNames()
    {
        int asKey = 0;
        int rewritten = 0;
        // Picks out currency names by their ending, a blank and three capitals in brackets, as in
        // "英镑 (GBP)".
        static const QRegularExpression currencyKey(QStringLiteral(R"(^.+ \([A-Z]{3}\)$)"));
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
            // The conditional yields one of the two counters itself, and that one is raised: "美元
            // (USD)" equals its key and counts in asKey, "英鎊 (GBP)" differs from its key and
            // counts in rewritten.
            if (currencyKey.match(it.key()).hasMatch())
                ++(it.key() == it.value() ? asKey : rewritten);
        }
        // The sum is 52 + 102 = 154. Rewriting one more name would give 53 and 101 with the same
        // sum, so both counts below have to be changed together.
        QCOMPARE(asKey + rewritten, ScreenTextChecks::currencyKeyCount());
        QCOMPARE(rewritten, 52);
        QCOMPARE(asKey, 102);
    }

    void screenComparisonsHold() { QCOMPARE(ScreenTextChecks::comparisonClashes(m_texts), QStringList()); }
};

QTEST_GUILESS_MAIN(TestTableZhTw)
#include "tst_table_zh_tw.moc"
