/*
 * Supplies the Thai data for the checks that EnglishBasedTableTest makes on a table that is mostly
 * English. The constructor passes the file name, the rows that are in Thai, a few English rows
 * that need naming and the Unicode range of Thai letters; the class has no other code.
 */
#include "constant/translationsMap/EnglishBasedTable.h"

#include <QtTest>

namespace {

// Thai script.
constexpr EnglishBasedTableTest::Script kThai {0x0E00, 0x0E7F};

}  // namespace

// No slot is declared here. QtTest also runs the private slots a test class inherits, so the
// checks come from the base and this class only parameterises them.
class TestTableTh : public EnglishBasedTableTest {
    Q_OBJECT

public:
    // The order of the two lists matters, as both hold key and text pairs and swapping them would
    // still compile. Keys are matched with their suffix: 项目 and 项目1 have different Thai words,
    // while the four 数据未加载完成 keys share one text. Keep the blank at the end of "Please enter name
    // ", since it is part of the expected text.
    TestTableTh()
        : EnglishBasedTableTest(QStringLiteral("th.json"),
                                // The texts a Thai user sees in Thai; every other text is English.
                                {
    {"小费", "ทิป"},
    {"项目1", "รายการ"},
    {"异常发票", "ใบแจ้งหนี้ผิดปกติ"},
    {"已付款订单-podv", "คำสั่งซื้อที่ชำระแล้ว"},
    {"On credit-podv", "ขายเชื่อ"},
    {"≥1日", "≥1 วัน"},
    {"≥2日", "≥2 วัน"},
    {"≥7日", "≥7 วัน"},
    {"销售", "ยอดขาย"},
    {"未付款订单", "คำสั่งซื้อที่ยังไม่ชำระ"},
    {"搜索17", "ค้นหา"},
    {"日期1", "วันที่"},
    {"订单", "ใบเสร็จ"},
    {"操作员", "แคชเชียร์"},
    {"桌号", "โต๊ะ"},
    {"备注", "หมายเหตุ"},
    {"总额", "ยอดรวม"},
    {"收费付款总额", "ยอดที่ต้องชำระ"},
    {"保存", "บันทึก"},
    {"多规格", "ตัวเลือก"},
    {"项目", "สินค้า"},
    {"值班查询", "ค้นหากะ"},
    {"设置", "การตั้งค่า"},
    {"库存管理", "สินค้าคงคลัง"},
    {"数据未加载完成，请重试-sty7", "โหลดข้อมูลไม่สมบูรณ์ กรุณาลองอีกครั้ง"},
    {"数据未加载完成，请重试-lat5", "โหลดข้อมูลไม่สมบูรณ์ กรุณาลองอีกครั้ง"},
    {"数据未加载完成，请重试-sat6", "โหลดข้อมูลไม่สมบูรณ์ กรุณาลองอีกครั้ง"},
    {"数据未加载完成，请重试-pat4", "โหลดข้อมูลไม่สมบูรณ์ กรุณาลองอีกครั้ง"},
    {"商品管理", "จัดการสินค้า"},
    {"保存可能已成功，请查看列表", "อาจบันทึกสำเร็จแล้ว โปรดตรวจสอบรายการ"},
    {"密码可能已修改，请用新密码登录", "รหัสผ่านอาจถูกเปลี่ยนแล้ว โปรดเข้าสู่ระบบด้วยรหัสผ่านใหม่"},
    {"无法保存登录信息，下次需要重新登录", "ไม่สามารถบันทึกข้อมูลการเข้าสู่ระบบได้ ครั้งหน้าต้องเข้าสู่ระบบอีกครั้ง"},
    {"小数点请用“.”：2.5", "ใช้ \".\" สำหรับทศนิยม: 2.5"},
    {"标红的输入框里的内容不是数字或已被截短，请先更正", "ช่องที่ทำเครื่องหมายสีแดงมีสิ่งที่ไม่ใช่ตัวเลขหรือถูกตัดทอน กรุณาแก้ไขก่อน"},
                                },
                                // Rows no screen shows, a hint with its trailing blank, and the
                                // currency that the currency table lists twice.
                                {
    {"velmoraPlayMigrationTitle", "Install from Google Play"},
    {"velmoraPlayMigrationBody", "This app was not installed from Google Play. Install Quilmar Velmora from Google Play to receive updates. Tap OK to open the store."},
    {"QUILMAR VELMORA用户服务协议", "QUILMAR User Service Agreement"},
    {"请输入商品名称", "Please enter name "},
    {"叙利亚镑 (SYP)", "Syrian Pound (SYP)"},
                                },
                                kThai)
    {
    }
};

// The test needs two moc outputs, one for the base class declared in the header and one for the
// class defined above; the second include must stay below that class.
QTEST_GUILESS_MAIN(TestTableTh)
#include "moc_EnglishBasedTable.cpp"
#include "tst_table_th.moc"
