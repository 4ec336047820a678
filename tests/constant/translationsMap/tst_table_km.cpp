/*
 * Checks km.json, a table in which a short list of texts is Khmer and the remainder follows the
 * English table. The constructor passes the file name, the Khmer rows, a few English rows and the
 * Khmer code range to EnglishBasedTableTest. The counts slot then fixes the size of the table and
 * compares each text without Khmer letters with the English one.
 */
#include "constant/translationsMap/EnglishBasedTable.h"

#include <QtTest>

namespace {

// Khmer script.
constexpr EnglishBasedTableTest::Script kKhmer {0x1780, 0x17FF};

}  // namespace

class TestTableKm : public EnglishBasedTableTest {
    Q_OBJECT

public:
    // Three of the Khmer texts name the comma as the decimal sign, and one of them gives the
    // example "2,5" where its key has 2.5. They have to change together if the sign does. Keys
    // that differ only in their tag, such as the four ending in -sty7, -lat5, -sat6 and -pat4, are
    // separate rows and need an entry each.
    TestTableKm()
        : EnglishBasedTableTest(QStringLiteral("km.json"),
                                // The texts a Khmer user sees in Khmer; every other text is English.
                                {
    {"小费", "ប្រាក់ធីប"},
    {"项目1", "ធាតុ"},
    {"异常发票", "វិក្កយបត្រមិនប្រក្រតី"},
    {"已付款订单-podv", "ការបញ្ជាទិញដែលបានបង់ប្រាក់"},
    {"≥1日", "≥1 ថ្ងៃ"},
    {"≥2日", "≥2 ថ្ងៃ"},
    {"≥7日", "≥7 ថ្ងៃ"},
    {"销售", "ការលក់"},
    {"未付款订单", "ការបញ្ជាទិញមិនទាន់បង់"},
    {"搜索17", "ស្វែងរក"},
    {"日期1", "កាលបរិច្ឆេទ"},
    {"订单", "បង្កាន់ដៃ"},
    {"操作员", "អ្នកទទួលប្រាក់"},
    {"桌号", "តុ"},
    {"备注", "កំណត់ចំណាំ"},
    {"总额", "សរុប"},
    {"收费付款总额", "ចំនួនទឹកប្រាក់ត្រូវបង់"},
    {"保存", "រក្សាទុក"},
    {"多规格", "ជម្រើស"},
    {"项目", "ទំនិញ"},
    {"值班查询", "ពិនិត្យវេនការងារ"},
    {"设置", "ការកំណត់"},
    {"库存管理", "សារពើភ័ណ្ឌ"},
    {"数据未加载完成，请重试-sty7", "ទិន្នន័យមិនទាន់ផ្ទុកបានពេញលេញទេ សូមព្យាយាមម្ដងទៀត"},
    {"数据未加载完成，请重试-lat5", "ទិន្នន័យមិនទាន់ផ្ទុកបានពេញលេញទេ សូមព្យាយាមម្ដងទៀត"},
    {"数据未加载完成，请重试-sat6", "ទិន្នន័យមិនទាន់ផ្ទុកបានពេញលេញទេ សូមព្យាយាមម្ដងទៀត"},
    {"数据未加载完成，请重试-pat4", "ទិន្នន័យមិនទាន់ផ្ទុកបានពេញលេញទេ សូមព្យាយាមម្ដងទៀត"},
    {"商品管理", "ការគ្រប់គ្រងទំនិញ"},
    {"只能输入数字和一个小数点", "បញ្ចូលបានតែលេខ និងសញ្ញាទសភាគ \",\" មិនលើសពីមួយ"},
    {"只能输入整数", "បញ្ចូលបានតែចំនួនគត់"},
    {"只能有一个小数点", "មានសញ្ញាទសភាគ \",\" បានតែមួយ"},
    {"最多两位小数", "ខ្ទង់ទសភាគមិនលើសពី 2"},
    {"数字位数过多", "ខ្ទង់លេខច្រើនពេក"},
    {"不能输入负数", "មិនអាចបញ្ចូលចំនួនអវិជ្ជមានបានទេ"},
    {"数字不能以00开头", "លេខមិនអាចចាប់ផ្ដើមដោយ 00 បានទេ"},
    {"数量已降至该行上限", "បានបន្ថយមកត្រឹមចំនួនអតិបរមាដែលជួរនេះអនុញ្ញាត"},
    {"保存可能已成功，请查看列表", "ប្រហែលជាបានរក្សាទុករួចហើយ សូមពិនិត្យបញ្ជី"},
    {"之前的版本已保存，之后的修改未保存", "កំណែមុនត្រូវបានរក្សាទុក ប៉ុន្តែការកែប្រែក្រោយមិនត្រូវបានរក្សាទុកទេ"},
    {"账号可能已创建，请尝试用它登录", "គណនីប្រហែលជាត្រូវបានបង្កើតរួចហើយ សូមសាកល្បងចូលដោយប្រើគណនីនោះ"},
    {"密码可能已修改，请用新密码登录", "ពាក្យសម្ងាត់ប្រហែលជាត្រូវបានប្ដូរ សូមចូលដោយប្រើពាក្យសម្ងាត់ថ្មី"},
    {"加载中", "កំពុងផ្ទុក"},
    {"菜单", "ម៉ឺនុយ"},
    {"上一时段", "រយៈពេលមុន"},
    {"下一时段", "រយៈពេលបន្ទាប់"},
    {"输入有误", "ការបញ្ចូលមិនត្រឹមត្រូវ"},
    {"无法保存登录信息，下次需要重新登录", "មិនអាចរក្សាទុកព័ត៌មានចូលបានទេ លើកក្រោយត្រូវចូលម្ដងទៀត"},
    {"小数点请用“.”：2.5", "ប្រើ \",\" សម្រាប់ទសភាគ៖ 2,5"},
    {"标红的输入框里的内容不是数字或已被截短，请先更正", "ប្រអប់ដែលសម្គាល់ពណ៌ក្រហមមានអ្វីដែលមិនមែនជាលេខ ឬត្រូវបានកាត់ខ្លី៖ សូមកែវាជាមុនសិន"},
    {"显示密码", "បង្ហាញពាក្យសម្ងាត់"},
                                },
                                // Rows no screen shows, a hint with its trailing blank, and the
                                // currency that the currency table lists twice.
                                {
    {"velmoraPlayMigrationTitle", "Install from Google Play"},
    {"velmoraPlayMigrationBody", "This app was not installed from Google Play. Install Quilmar Velmora from Google Play to receive updates. Tap OK to open the store."},
    {"QUILMAR VELMORA用户服务协议", "QUILMAR User Service Agreement"},
    {"验证码已发送，请注意查收1", "The verification code has been sent, please check your inbox"},
    {"请输入商品名称", "Please enter name "},
    {"叙利亚镑 (SYP)", "Syrian Pound (SYP)"},
                                },
                                kKhmer)
    {
    }

private slots:
    // One pair more than distinct keys, 49 Khmer texts, and every English text the English
    // table's first wording of its key.
    void counts()
    {
        // These totals are exact, so adding or removing a key means updating 1373 here and 1372 in
        // both places below; another Khmer text raises both 49s.
        QCOMPARE(int(rows().size()), 1373);
        QCOMPARE(TranslationTable::keyOrder(rows()).size(), 1372);
        QCOMPARE(textsInScript(rows(), kKhmer), 49);
        QHash<QString, QString> firstEnglish;
        for (const auto& [key, text] : englishTable()) {
            // QHash::insert replaces an existing value, so without this guard a repeated key would
            // end up with its last wording instead of its first.
            if (!firstEnglish.contains(key))
                firstEnglish.insert(key, text);
        }
        // Kept in a local variable because cbegin() and cend() have to come from the same
        // container.
        const auto texts = TranslationTable::texts(rows());
        int englishCount = 0;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            // Wraps the entry in a one-row list to reuse the counter; zero means that the text has
            // no Khmer letter and must be English.
            if (textsInScript({{it.key(), it.value()}}, kKhmer) == 0) {
                // A failed comparison leaves the slot at once, so the total below is reached only
                // when all the English texts agree. A key unknown to the English table gives an
                // empty expected text.
                QCOMPARE(it.value(), firstEnglish.value(it.key()));
                ++englishCount;
            }
        }
        // 1372 distinct keys less 49 Khmer texts leaves 1323.
        QCOMPARE(englishCount, 1372 - 49);
    }
};

// The moc output of the base class is included below as well and may be compiled into the
// executable only once.
QTEST_GUILESS_MAIN(TestTableKm)
#include "moc_EnglishBasedTable.cpp"
#include "tst_table_km.moc"
