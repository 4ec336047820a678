/*
 * Checks ko.json, where a short list of texts is Korean and the others are English. The class only
 * supplies data: its constructor passes the file name, the Korean rows, a few English rows and the
 * Hangul range to EnglishBasedTableTest, which does the checking.
 */
#include "constant/translationsMap/EnglishBasedTable.h"

#include <QtTest>

namespace {

// Hangul syllables.
constexpr EnglishBasedTableTest::Script kKorean {0xAC00, 0xD7A3};

}  // namespace

// Adds no slot of its own, so what runs is inherited; QtTest also calls the private slots of base
// classes.
class TestTableKo : public EnglishBasedTableTest {
    Q_OBJECT

public:
    // A newly translated text has to be added to the first list, under its full key with number or
    // tag. The Korean decimal hint keeps the point and the example 2.5, so it must not be copied
    // from a table that uses the comma. "≥1일" contains a Hangul syllable and so lies within the
    // range given as the last argument, although the rest of it is a sign and a digit.
    TestTableKo()
        : EnglishBasedTableTest(QStringLiteral("ko.json"),
                                // The texts a Korean user sees in Korean; every other text is English.
                                {
    {"小费", "팁"},
    {"项目1", "항목"},
    {"异常发票", "예외 송장"},
    {"已付款订单-podv", "결제 완료 주문"},
    {"On credit-podv", "외상"},
    {"≥1日", "≥1일"},
    {"≥2日", "≥2일"},
    {"≥7日", "≥7일"},
    {"销售", "매출"},
    {"未付款订单", "미결제 주문"},
    {"搜索17", "검색"},
    {"日期1", "날짜"},
    {"订单", "영수증"},
    {"操作员", "캐셔"},
    {"桌号", "테이블"},
    {"备注", "메모"},
    {"总额", "합계"},
    {"收费付款总额", "지불 총액"},
    {"保存", "저장"},
    {"多规格", "옵션"},
    {"项目", "상품"},
    {"值班查询", "근무 조회"},
    {"设置", "설정"},
    {"库存管理", "재고"},
    {"数据未加载完成，请重试-sty7", "데이터를 불러오지 못했습니다. 다시 시도해 주세요"},
    {"数据未加载完成，请重试-lat5", "데이터를 불러오지 못했습니다. 다시 시도해 주세요"},
    {"数据未加载完成，请重试-sat6", "데이터를 불러오지 못했습니다. 다시 시도해 주세요"},
    {"数据未加载完成，请重试-pat4", "데이터를 불러오지 못했습니다. 다시 시도해 주세요"},
    {"商品管理", "상품 관리"},
    {"只能输入数字和一个小数点", "숫자와 소수점 한 개까지만 입력할 수 있습니다"},
    {"只能输入整数", "정수만 입력할 수 있습니다"},
    {"只能有一个小数点", "소수점은 한 개만 입력할 수 있습니다"},
    {"最多两位小数", "소수점 이하 2자리까지만 입력할 수 있습니다"},
    {"数字位数过多", "자릿수가 너무 많습니다"},
    {"不能输入负数", "음수는 입력할 수 없습니다"},
    {"数字不能以00开头", "숫자는 00으로 시작할 수 없습니다"},
    {"数量已降至该行上限", "이 행에서 허용하는 최대 수량으로 줄였습니다"},
    {"保存可能已成功，请查看列表", "저장되었을 수 있습니다. 목록을 확인하세요"},
    {"之前的版本已保存，之后的修改未保存", "이전 버전은 저장되었고 이후 변경 사항은 저장되지 않았습니다"},
    {"账号可能已创建，请尝试用它登录", "계정이 생성되었을 수 있습니다. 해당 계정으로 로그인해 보세요"},
    {"密码可能已修改，请用新密码登录", "비밀번호가 변경되었을 수 있습니다. 새 비밀번호로 로그인하세요"},
    {"加载中", "불러오는 중"},
    {"菜单", "메뉴"},
    {"上一时段", "이전 기간"},
    {"下一时段", "다음 기간"},
    {"输入有误", "잘못된 입력"},
    {"无法保存登录信息，下次需要重新登录", "로그인 정보를 저장할 수 없습니다. 다음에 다시 로그인해야 합니다"},
    {"小数点请用“.”：2.5", "소수점은 \".\"을 사용하세요: 2.5"},
    {"标红的输入框里的内容不是数字或已被截短，请先更正", "빨간색으로 표시된 칸에 숫자가 아닌 내용이 있거나 내용이 잘렸습니다. 먼저 수정하세요"},
    {"显示密码", "비밀번호 표시"},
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
                                kKorean)
    {
    }
};

// The include of the base's moc output supplies its meta-object, without which the inherited slots
// could not be found or the program linked.
QTEST_GUILESS_MAIN(TestTableKo)
#include "moc_EnglishBasedTable.cpp"
#include "tst_table_ko.moc"
