/*
 * Checks the Indonesian table id.json against the wording listed here, the catalogue's keys and
 * the English table. The file is read once into a list that keeps repeated keys, and a map with
 * one text per key is built from it. Tests of the file's make-up, such as which keys stand twice,
 * use the list; tests of what a screen shows use the map. A key repeated in the file, or a text
 * equal to the English one outside the country names, has to be entered in the matching list here
 * or a test fails.
 */
#include "constant/translationsMap/ScreenTextChecks.h"

#include <QtTest>

namespace {

const char* const kIdFile = "id.json";

// The purchase-order detail texts stand twice; the later listing is what the screens show.
struct Repeated {
    const char* key;
    const char* first;
    const char* kept;
};
// The two listings may differ, as for "退货1" with "Pengembalian" and then "Retur", or agree, as for
// "店铺". No key may stand both here and in kIdRepeatedAlike, since repeatedKeys() would then expect
// it twice.
const Repeated kPurchaseOrderBlock[] = {
    {"采购日期1", "Tanggal Pembelian", "Tanggal pembelian"},
    {"预期日期1", "Tanggal yang diharapkan", "Tanggal yang diharapkan"},
    {"店铺", "Toko", "Toko"},
    {"日期2", "Tanggal", "Tanggal"},
    {"操作员1", "Operator", "Operator"},
    {"总金额", "Jumlah Total", "Jumlah total"},
    {"退货1", "Pengembalian", "Retur"},
    {"接收1", "Terima", "Terima"},
    {"备注4", "Keterangan", "Catatan"},
    {"已收货", "Diterima", "Sudah diterima"},
    {"供应商1", "Pemasok", "Pemasok"},
    {"订单信息", "Informasi Pesanan", "Informasi pesanan"},
    {"取消未到货", "Batal belum tiba", "Batalkan barang yang belum diterima"},
    {"商品4", "Barang", "Barang"},
    {"采购数量1", "Jumlah pembelian", "Jumlah pembelian"},
    {"采购成本1", "Biaya pembelian", "Biaya pembelian"},
    {"金额1", "Jumlah", "Jumlah uang"},
    {"已接收", "Diterima", "Sudah diterima"},
    {"已退货", "Dikembalikan", "Sudah diretur"},
    {"接收数量", "Jumlah yang diterima", "Jumlah diterima"},
    {"总计", "Total", "Total"},
    {"确定9", "OK", "Konfirmasi"},
    {"取消5", "Batal", "Batal"},
    {"是否取消", "Batal", "Apakah akan membatalkan"},
    {"是否取消未到货", "Batalkan barang yang belum terkirim?", "Apakah akan membatalkan barang yang belum diterima"},
};
// Listed twice with one text.
const char* const kIdRepeatedAlike[] = {"成本", "网络请求超时", "验证码已发送，请注意查收", "获取验证码1", "请输入验证码",
                                      "请输入密码", "叙利亚镑 (SYP)"};

// Rows whose text is the English table's, besides country names.
const std::pair<const char*, const char*> kIdEnglishRows[] = {
    {"小费", "Tip"}, {"小费-podv", "Tip"}, {"项目1", "Item"}, {"操作员-podv", "Operator"}, {"操作员1", "Operator"},
    {"操作员2", "Operator"}, {"操作员3", "Operator"}, {"操作员4", "Operator"}, {"操作员5", "Operator"},
    {"操作员6", "Operator"}, {"操作员7", "Operator"}, {"总额", "Total"},
    {"总额-podv", "Total"}, {"总额2", "Total"}, {"总额3", "Total"}, {"总额4", "Total"}, {"总额5", "Total"},
    {"总计", "Total"}, {"总计1", "Total"}, {"总计2", "Total"}, {"调拨", "Transfer"}, {"调拨1", "Transfer"}, {"区域", "Area"},
    {"区域1", "Area"}, {"区域2", "Area"}, {"区域3", "Area"}, {"编辑", "Edit"}, {"电子邮箱1", "Email"},
    {"电子邮件", "Email"}, {"On credit-podv", "On credit"}, {"此字段不能为空", "This field is required"},
    {"邮箱格式错误", "Invalid email format"}, {"这个邮箱已经被注册", "This email is already registered"},
    {"菜单", "Menu"}, {"velmoraPlayMigrationTitle", "Install from Google Play"},
    {"velmoraPlayMigrationBody", "This app was not installed from Google Play. Install Quilmar Velmora from Google "
                                 "Play to receive updates. Tap OK to open the store."},
    {"欧元 (EUR)", "Euro (EUR)"},
};

// "泰国" and "印度尼西亚" can stand here with names that read the same in English because
// englishOnlyWhereStated() leaves countries out; other such rows belong in kIdEnglishRows.
const std::pair<const char*, const char*> kIdGivenRows[] = {
    {"盘点", "Stok opname"}, {"是否盘点", "Apakah akan melakukan stok opname"}, {"库存盘点", "Jumlah Inventaris"},
    {"数量最大为999999-sat1", "Jumlah maksimum adalah 999999"}, {"生产/拆卸", "Produksi/Pembongkaran"},
    {"是否生产", "Apakah akan produksi"}, {"错误码", "Kode kesalahan"}, {"月", "Bulan"}, {"日", "Hari"},
    {"门店", "Toko"}, {"生产1", "Produksi"}, {"无分类1", "Tanpa kategori"},
    {"请选择手机区号或国家", "Silakan pilih kode area ponsel"}, {"请选择国家", "Silakan pilih negara"},
    {"系统存在异常", "Sistem mengalami kesalahan"}, {"token为NULL", "token NULL"},
    {"Error:The shop no longer exists", "Error: Toko tidak lagi ada"}, {"name is replace", "nama diganti"},
    {"QUILMAR VELMORA用户服务协议", "Perjanjian Layanan Pengguna QUILMAR"},
    {"《用户协议》", "《Perjanjian Pengguna》"}, {"《隐私政策》", "《Kebijakan Privasi》"},
    {"美国", "Amerika Serikat"}, {"德国", "Jerman"}, {"中国台湾", "Taiwan, Tiongkok"},
    {"中国香港", "Hong Kong, Tiongkok"}, {"泰国", "Thailand"}, {"印度尼西亚", "Indonesia"},
    {"安提瓜 和巴布达", "Antigua dan Barbuda"}, {"法属波利尼 西亚", "Polinesia Prancis"},
    {"美元 (USD)", "Dolar Amerika Serikat (USD)"}, {"印度尼西亚盾 (IDR)", "Rupiah Indonesia (IDR)"},
    {"人民币 (CNY)", "Yuan Tiongkok (CNY)"}, {"汤加潘加 (TOP)", "Paʻanga Tonga (TOP)"},
};

}  // namespace

// Does not derive from FullTableTest, whose key test demands that no key is repeated, while this
// table repeats 32 of them.
class TestTableId : public QObject {
    Q_OBJECT

private:
    // Must be declared before m_texts, which is built from it: members are initialised in order of
    // declaration.
    const TranslationTable::Rows m_rows = TranslationTable::rows(QString::fromUtf8(kIdFile));
    const ScreenTextChecks::Texts m_texts = TranslationTable::texts(m_rows);

    static void addRow(const QString& key, const QString& text) { QTest::newRow(qPrintable(key)) << key << text; }

    // Returns the text of the topmost row with this key, which the map cannot tell once a later
    // row has replaced it. A missing key gives an empty string.
    QString firstListing(const QString& key) const
    {
        for (const auto& [rowKey, text] : m_rows) {
            if (rowKey == key)
                return text;
        }
        return {};
    }

private slots:
    // Every catalogue key but "生产", which shows English, and "所有类型".
    void keySet()
    {
        // Both sides are sorted, so the order of the rows in the file is not checked.
        QCOMPARE(ScreenTextChecks::sortedKeys(m_rows), ScreenTextChecks::expectedKeys({"生产", "所有类型"}));
        QCOMPARE(ScreenTextChecks::shown(m_texts, QStringLiteral("生产")), QStringLiteral("Production"));
    }

    void repeatedKeys()
    {
        QStringList expected;
        for (const Repeated& row : kPurchaseOrderBlock)
            expected.append(QString::fromUtf8(row.key));
        for (const char* key : kIdRepeatedAlike)
            expected.append(QString::fromUtf8(key));
        // repeatedKeys() returns a sorted list, so the expected one needs the same order to
        // compare equal.
        expected.sort();
        QCOMPARE(ScreenTextChecks::repeatedKeys(m_rows), expected);
        // Proves that each repeated key stands exactly twice: 25 keys of the block and 7 alike
        // make 32 rows more than there are distinct keys. A third listing would add a row but no
        // expected key.
        QCOMPARE(int(m_rows.size()), int(m_texts.size()) + int(expected.size()));
        // Relies on the comparisons above, which end the test on failure: for a key missing from
        // the table both sides would be empty and match.
        for (const char* key : kIdRepeatedAlike)
            QCOMPARE(firstListing(QString::fromUtf8(key)), m_texts.value(QString::fromUtf8(key)));
    }

    void purchaseOrderBlock_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("kept");
        for (const Repeated& row : kPurchaseOrderBlock)
            QTest::newRow(row.key) << QString::fromUtf8(row.key) << QString::fromUtf8(row.first)
                                   << QString::fromUtf8(row.kept);
    }
    void purchaseOrderBlock()
    {
        QFETCH(QString, key);
        QFETCH(QString, first);
        QFETCH(QString, kept);
        // The list gives the first text and the map the one that counts, so swapping the two
        // listings in the file fails here.
        QCOMPARE(firstListing(key), first);
        QCOMPARE(m_texts.value(key), kept);
    }

    void givenRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const auto& [key, text] : kIdGivenRows)
            addRow(QString::fromUtf8(key), QString::fromUtf8(text));
        for (const auto& [key, text] : kIdEnglishRows)
            addRow(QString::fromUtf8(key), QString::fromUtf8(text));
        // Confirm buttons say "Konfirmasi" but the five that save, cancel buttons "Batal".
        static const QRegularExpression confirm(QStringLiteral(R"(^确定\d*$)"));
        // Digits alone may follow, so "取消5" is taken but "取消未到货", which has a text of its own, is
        // not.
        static const QRegularExpression cancel(QStringLiteral(R"(^取消\d*$)"));
        const QStringList save {QStringLiteral("确定3"), QStringLiteral("确定4"), QStringLiteral("确定5"),
                                QStringLiteral("确定6"), QStringLiteral("确定7")};
        // Walks the catalogue rather than the table, so a numbered button key that id.json lacks
        // still gets a row and fails.
        for (const QString& key : TranslationTable::keys()) {
            if (confirm.match(key).hasMatch())
                addRow(key, save.contains(key) ? QStringLiteral("OK") : QStringLiteral("Konfirmasi"));
            if (cancel.match(key).hasMatch())
                addRow(key, QStringLiteral("Batal"));
        }
    }
    void givenRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // Names the missing key; value() alone would return an empty string and show up as a wrong
        // text.
        QVERIFY2(m_texts.contains(key), qPrintable(key));
        QCOMPARE(m_texts.value(key), text);
    }

    // Indonesian throughout: apart from country names, only the rows above read as in English.
    void englishOnlyWhereStated()
    {
        QStringList expected;
        for (const auto& [key, text] : kIdEnglishRows)
            expected.append(QString::fromUtf8(key));
        expected.sort();
        // Picks the country names by position, indexes 922 to 1160 of the catalogue. A key added
        // or removed before or within that block shifts it, and these numbers must then follow.
        const QStringList countries = TranslationTable::keys().mid(922, 239);
        QStringList same;
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
            // Uses the map, so a repeated key is judged by its kept text alone.
            if (!countries.contains(it.key()) && ScreenTextChecks::englishTexts().value(it.key()) == it.value())
                same.append(it.key());
        }
        // The map has no fixed order. The comparison works both ways: a row that gets an
        // Indonesian text of its own must also leave kIdEnglishRows.
        same.sort();
        QCOMPARE(same, expected);
    }

    void textsAreClean()
    {
        // Without rows the lists of offenders below would be empty and pass.
        QVERIFY(!m_rows.empty());
        QCOMPARE(TranslationTable::badTexts(m_rows), QStringList());
        QCOMPARE(ScreenTextChecks::currencyMismatches(m_rows), QStringList());
        QStringList offending;
        // Goes through the list, so first listings are checked too. The range is the main block of
        // Chinese characters; the brackets in "《Kebijakan Privasi》" lie outside it and may stay.
        for (const auto& [key, text] : m_rows) {
            if (key == text || ScreenTextChecks::hasCharIn(text, 0x4E00, 0x9FFF))
                offending.append(key);
        }
        QCOMPARE(offending, QStringList());
    }

    void screenComparisonsHold() { QCOMPARE(ScreenTextChecks::comparisonClashes(m_texts), QStringList()); }
};

QTEST_GUILESS_MAIN(TestTableId)
#include "tst_table_id.moc"
