/*
 * Checks the Burmese texts of my.json, including which of them are meant to stay English. The file
 * is read once into m_rows, which keeps repeated keys, and m_texts is built from it with one text
 * per key. The key tests settle which keys exist and which occur twice, the data-driven test
 * compares fixed wordings, and the script test sorts the table into Burmese and English entries.
 * The English rows and button numbers at the top feed both the wording and the script test, so one
 * edit there changes both.
 */
#include "constant/translationsMap/ScreenTextChecks.h"

#include <QtTest>

namespace {

const char* const kMyFile = "my.json";

// Rows in English inside the Burmese screens, chiefly the stock and purchase dialog buttons.
const std::pair<const char*, const char*> kMyEnglishRows[] = {
    {"确定8", "Confirm"}, {"是否取消", "Cancel"}, {"已取消", "Cancelled"}, {"物品", "Item"}, {"退货", "Return"},
    {"退货1", "Return"}, {"入库", "warehousing"}, {"入库1", "warehousing"}, {"调拨1", "Allocate"},
    {"拆卸2", "Disassemble"}, {"拆卸3", "Disassemble"}, {"本地文件", "Local file"}, {"On credit-podv", "On credit"},
    {"此字段不能为空", "This field is required"}, {"邮箱格式错误", "Invalid email format"},
    {"这个邮箱已经被注册", "This email is already registered"},
    {"velmoraPlayMigrationTitle", "Install from Google Play"},
    {"velmoraPlayMigrationBody", "This app was not installed from Google Play. Install Quilmar Velmora from Google "
                                 "Play to receive updates. Tap OK to open the store."},
    {"太平洋法郎 (XPF)", "Pacific Franc (XPF)"},
};
// Numbers of the 确定 keys that read "OK". The ones left out are tested elsewhere: 确定8 is "Confirm"
// in the rows above, and givenRows_data lists those with Burmese wording.
const int kOkButtons[] = {3, 4, 5, 6, 7, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 22, 23, 24, 26};

const std::pair<const char*, const char*> kMyGivenRows[] = {
    {"小费", "လက်ဆောင်ငွေ"}, {"登录", "လော့ဂ်အင်ဝင်ပါ"}, {"生产", "ထုတ်လုပ်မှု"}, {"月", "လ"}, {"日", "နေ့"},
    {"已收货", "လက်ခံသည်"}, {"接收", "လက်ခံသည်"}, {"接收1", "လက်ခံသည်"}, {"接收2", "လက်ခံသည်"},
    {"接收3", "လက်ခံသည်"}, {"已接收", "လက်ခံသည်"}, {"是否盘点", "စာရင်းယူရန်ရှိမရှိ"},
    {"系统存在异常", "စနစ်တွင်အမှားရှိသည်"}, {"token为NULL", "token သည် NULL ဖြစ်သည်"},
    {"Error:The shop no longer exists", "အမှား: ဆိုင်မရှိတော့ပါ"}, {"name is replace", "နာမည်ကိုအစားထိုးသည်"},
    {"请输入商品SKU", "ကုန်ပစ္စည်း SKU ထည့်ပါ"}, {"二维码点餐已关闭", "QR ကုဒ်ဖြင့်အမှာစာပေးခြင်းကိုပိတ်ထားသည်"},
    {"取消未到货", "Cancel မရောက်သေးဘူး"}, {"注册成功", "အကောင့်ဖွင့်ခြင်းအောင်မြင်ပါသည်"}, {"验证码", "အတည်ပြုကုဒ်"},
    {"验证码已发送，请注意查收", "အတည်ပြုကုဒ်ပို့ပြီးပါပြီ၊ စစ်ဆေးပါ"},
    {"验证码已发送，请注意查收1", "အတည်ပြုကုဒ်ပို့ပြီးပါပြီ၊ စစ်ဆေးပါ"},
    {"《用户协议》", "《အသုံးပြုသူသဘောတူညီချက်》"}, {"《隐私政策》", "《ကိုယ်ရေးအချက်အလက်လုံခြုံရေးမူဝါဒ》"},
    {"QUILMAR VELMORA用户服务协议", "QUILMAR အသုံးပြုသူဝန်ဆောင်မှုသဘောတူညီချက်"},
    {"缅甸", "မြန်မာ"}, {"中国大陆", "တရုတ်ပြည်"}, {"美国", "အမေရိကန်"}, {"泰国", "ထိုင်း"}, {"新加坡", "Singapore"},
    {"英国", "United Kingdom"}, {"科特迪瓦", "Ivory Coast"}, {"安提瓜 和巴布达", "အန်တီဂွာနှင့် ဘာဘူဒါ"},
    {"法属波利尼 西亚", "French Polynesia"}, {"缅甸元 (MMK)", "မြန်မာကျပ် (MMK)"}, {"人民币 (CNY)", "ရင်မင်းဘီ (CNY)"},
    {"美元 (USD)", "ဒေါ်လာ (USD)"},
};

// Keys listed twice with one text; "是否盘点" is the one whose first listing differs.
const char* const kMyRepeatedAlike[] = {"成本", "网络请求超时", "验证码已发送，请注意查收", "获取验证码1", "请输入验证码",
                                      "请输入密码", "叙利亚镑 (SYP)"};

// A single character of the Myanmar block is enough, so the mixed text "Cancel မရောက်သေးဘူး"
// counts as Burmese.
bool isMyanmar(const QString& text) { return ScreenTextChecks::hasCharIn(text, 0x1000, 0x109F); }

}  // namespace

class TestTableMy : public QObject {
    Q_OBJECT

private:
    // Declared before m_texts, which is initialised from it.
    const TranslationTable::Rows m_rows = TranslationTable::rows(QString::fromUtf8(kMyFile));
    const ScreenTextChecks::Texts m_texts = TranslationTable::texts(m_rows);

    static void addRow(const QString& key, const QString& text) { QTest::newRow(qPrintable(key)) << key << text; }

    // Finds what m_texts cannot show: for a key listed twice the map has room for one text only,
    // so the earlier one must be read from the rows. An unknown key gives an empty string.
    QString firstListing(const QString& key) const
    {
        for (const auto& [rowKey, text] : m_rows) {
            if (rowKey == key)
                return text;
        }
        return {};
    }

private slots:
    void keySet()
    {
        QCOMPARE(ScreenTextChecks::sortedKeys(m_rows),
                 ScreenTextChecks::expectedKeys({"所有类型", "无分类1", "请选择国家", "请选择手机区号或国家", "门店"}));
    }

    void repeatedKeys()
    {
        QStringList expected {QStringLiteral("是否盘点")};
        for (const char* key : kMyRepeatedAlike)
            expected.append(QString::fromUtf8(key));
        // The lists are compared element by element, so the expected keys need the sorted order in
        // which they are compared with repeatedKeys().
        expected.sort();
        QCOMPARE(ScreenTextChecks::repeatedKeys(m_rows), expected);
        // Eight keys are expected to repeat, so the rows must outnumber the distinct keys by
        // exactly eight. A third listing of one of them would raise the difference to nine and
        // fail here. The casts give both sides one type, as QCOMPARE requires.
        QCOMPARE(int(m_rows.size()), int(m_texts.size()) + int(expected.size()));
        for (const char* key : kMyRepeatedAlike)
            QCOMPARE(firstListing(QString::fromUtf8(key)), m_texts.value(QString::fromUtf8(key)));
        // givenRows expects a different text for this key from m_texts, so together the two tests
        // fix the order of the listings: the later one is the text that the map returns.
        QCOMPARE(firstListing(QStringLiteral("是否盘点")), QStringLiteral("စာရင်းသွင်းပြီး/မပြီး"));
    }

    void givenRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const auto& [key, text] : kMyGivenRows)
            addRow(QString::fromUtf8(key), QString::fromUtf8(text));
        for (const auto& [key, text] : kMyEnglishRows)
            addRow(QString::fromUtf8(key), QString::fromUtf8(text));
        for (int n : kOkButtons)
            addRow(QStringLiteral("确定%1").arg(n), QStringLiteral("OK"));
        // Only 取消2 to 取消14 are English; the bare key and the numbers 1, 15 and 16 are expected in
        // Burmese further down.
        for (int n = 2; n <= 14; ++n)
            addRow(QStringLiteral("取消%1").arg(n), QStringLiteral("Cancel"));
        for (const char* key : {"确定", "确定1", "确定2", "确定27", "确定28", "确定29", "确定30", "确定31", "确定32"})
            addRow(QString::fromUtf8(key), QStringLiteral("အတည်ပြုပါ"));
        // These three differ from the group above only in the ending of the Burmese word, so they
        // must not be merged with it.
        for (const char* key : {"确定14", "确定21", "确定25"})
            addRow(QString::fromUtf8(key), QStringLiteral("အတည်ပြုရန်"));
        for (const char* key : {"取消", "取消1", "取消15", "取消16"})
            addRow(QString::fromUtf8(key), QStringLiteral("ပယ်ဖျက်ပါ"));
    }
    void givenRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QVERIFY2(m_texts.contains(key), qPrintable(key));
        QCOMPARE(m_texts.value(key), text);
    }

    // Myanmar script everywhere but the English rows above and most country names; digits stay
    // ASCII, so no Myanmar digit appears.
    void myanmarScript()
    {
        // Collects the keys of texts that must contain no Burmese, from the same sources and the
        // same number range as givenRows_data. If the range 2 to 14 changes there, it has to
        // change here too.
        QSet<QString> english;
        for (const auto& [key, text] : kMyEnglishRows)
            english.insert(QString::fromUtf8(key));
        for (int n : kOkButtons)
            english.insert(QStringLiteral("确定%1").arg(n));
        for (int n = 2; n <= 14; ++n)
            english.insert(QStringLiteral("取消%1").arg(n));
        // Takes the 239 keys at positions 922 to 1160, so it depends on the order of keys(): a key
        // inserted before this block shifts the window, and 922 has to be adjusted. mid() shortens
        // a range that runs past the end without reporting it.
        const QStringList countries = TranslationTable::keys().mid(922, 239);
        QStringList offending;
        int burmeseCountries = 0;
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
            // Country names may be in either language, so they are only counted. For the others
            // the two flags must differ: 退货 reads "Return", has no Burmese and is listed as
            // English, so it passes. Equal flags mean either a listed key with Burmese text or an
            // unlisted one without any.
            if (countries.contains(it.key()))
                burmeseCountries += isMyanmar(it.value()) ? 1 : 0;
            else if (isMyanmar(it.value()) == english.contains(it.key()))
                offending.append(it.key() + QStringLiteral(" → ") + it.value());
        }
        QCOMPARE(offending, QStringList());
        // Fixes how many country names are in Burmese, so translating one more means raising this
        // number.
        QCOMPARE(burmeseCountries, 76);
    }

    void textsAreClean()
    {
        QVERIFY(!m_rows.empty());
        QCOMPARE(TranslationTable::badTexts(m_rows), QStringList());
        QCOMPARE(ScreenTextChecks::currencyMismatches(m_rows), QStringList());
        QStringList equalToKey;
        // Looks at the rows, so both listings of a repeated key are tested. A text equal to its
        // key would put the bare key on the screen.
        for (const auto& [key, text] : m_rows) {
            if (key == text)
                equalToKey.append(key);
        }
        QCOMPARE(equalToKey, QStringList());
    }

    void screenComparisonsHold() { QCOMPARE(ScreenTextChecks::comparisonClashes(m_texts), QStringList()); }
};

// The checks need no window, and the class is declared in this .cpp file, so its moc output is
// included right after.
QTEST_GUILESS_MAIN(TestTableMy)
#include "tst_table_my.moc"
