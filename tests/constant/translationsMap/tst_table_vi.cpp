/*
 * Supplies the Vietnamese data for the checks that EnglishBasedTableTest makes on a table that is
 * mostly English. The constructor passes the file name, the rows that are in Vietnamese, a few
 * English rows that need naming and a range of accented letters; the class has no other code.
 */
#include "constant/translationsMap/EnglishBasedTable.h"

#include <QtTest>

namespace {

// Latin letters with Vietnamese marks.
constexpr EnglishBasedTableTest::Script kVietnamese {0x00C0, 0x1EFF};

}  // namespace

// The range given for Vietnamese starts at U+00C0, above the plain letters a to z, so those say
// nothing about the language and only marked letters can tell it from English. "Lưu" has one such
// letter, ư at U+01B0, and "Bàn" has à at U+00E0. A Vietnamese text written without marks would
// have none.
class TestTableVi : public EnglishBasedTableTest {
    Q_OBJECT

public:
    // Vietnamese writes decimals with a comma, so several texts depart from their keys on purpose:
    // the key 小数点请用“.”：2.5 shows 2,5, and the messages about the decimal mark name "," as well.
    // The key itself must keep its point, because it is what the row is looked up by. Texts are
    // compared with their blanks, which is why "Please enter name " ends in one.
    TestTableVi()
        : EnglishBasedTableTest(QStringLiteral("vi.json"),
                                // The texts a Vietnamese user sees in Vietnamese; every other text is English.
                                {
    {"小费", "Tiền boa"},
    {"项目1", "Hạng mục"},
    {"异常发票", "Hóa đơn bất thường"},
    {"已付款订单-podv", "Đơn đã thanh toán"},
    {"On credit-podv", "Bán chịu"},
    {"≥1日", "≥1 ngày"},
    {"≥2日", "≥2 ngày"},
    {"≥7日", "≥7 ngày"},
    {"销售", "Doanh số"},
    {"未付款订单", "Đơn chưa thanh toán"},
    {"搜索17", "Tìm kiếm"},
    {"日期1", "Ngày"},
    {"订单", "Hóa đơn"},
    {"操作员", "Thu ngân"},
    {"桌号", "Bàn"},
    {"备注", "Ghi chú"},
    {"总额", "Tổng cộng"},
    {"收费付款总额", "Tổng số tiền phải trả"},
    {"保存", "Lưu"},
    {"多规格", "Biến thể"},
    {"项目", "Sản phẩm"},
    {"值班查询", "Tra cứu ca làm việc"},
    {"设置", "Cài đặt"},
    {"库存管理", "Tồn kho"},
    {"数据未加载完成，请重试-sty7", "Dữ liệu chưa tải xong, vui lòng thử lại"},
    {"数据未加载完成，请重试-lat5", "Dữ liệu chưa tải xong, vui lòng thử lại"},
    {"数据未加载完成，请重试-sat6", "Dữ liệu chưa tải xong, vui lòng thử lại"},
    {"数据未加载完成，请重试-pat4", "Dữ liệu chưa tải xong, vui lòng thử lại"},
    {"商品管理", "Quản lý sản phẩm"},
    {"只能输入数字和一个小数点", "Chỉ nhập chữ số và tối đa một dấu thập phân \",\""},
    {"只能输入整数", "Chỉ nhập số nguyên"},
    {"只能有一个小数点", "Chỉ được có một dấu thập phân \",\""},
    {"最多两位小数", "Tối đa 2 chữ số thập phân"},
    {"数字位数过多", "Quá nhiều chữ số"},
    {"不能输入负数", "Không được nhập số âm"},
    {"数字不能以00开头", "Số không được bắt đầu bằng 00"},
    {"数量已降至该行上限", "Đã giảm xuống mức tối đa dòng này cho phép"},
    {"保存可能已成功，请查看列表", "Có thể đã lưu: vui lòng kiểm tra danh sách"},
    {"之前的版本已保存，之后的修改未保存", "Phiên bản trước đã được lưu; các thay đổi sau đó chưa được lưu"},
    {"账号可能已创建，请尝试用它登录", "Có thể tài khoản đã được tạo: hãy thử đăng nhập bằng tài khoản đó"},
    {"密码可能已修改，请用新密码登录", "Mật khẩu có thể đã được đổi: hãy đăng nhập bằng mật khẩu mới"},
    {"加载中", "Đang tải"},
    {"菜单", "Trình đơn"},
    {"上一时段", "Kỳ trước"},
    {"下一时段", "Kỳ sau"},
    {"输入有误", "Nhập không hợp lệ"},
    {"无法保存登录信息，下次需要重新登录", "Không thể lưu thông tin đăng nhập, lần sau bạn cần đăng nhập lại"},
    {"小数点请用“.”：2.5", "Dùng \",\" cho phần thập phân: 2,5"},
    {"标红的输入框里的内容不是数字或已被截短，请先更正", "Ô được đánh dấu đỏ chứa nội dung không phải là số hoặc đã bị cắt bớt: hãy sửa trước"},
    {"显示密码", "Hiện mật khẩu"},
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
                                kVietnamese)
    {
    }
};

// The main function made here uses QCoreApplication, so the test runs without a display. The
// includes below bring in the meta-object code of the base class and of this class.
QTEST_GUILESS_MAIN(TestTableVi)
#include "moc_EnglishBasedTable.cpp"
#include "tst_table_vi.moc"
