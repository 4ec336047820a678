/*
 * Checks the Russian table ru.json in two ways: some rows by their exact text, and the whole table
 * by rules of writing. The constructor hands the file name and the fixed rows to the shared base
 * MessageTableTest, and the slots below read the table back through rows() or a helper of that
 * base. Three of the slots gather the offending rows in a list and compare it with an empty one,
 * so a failure reports all of them at once. No slot changes the table, so their order does not
 * matter.
 */
#include "support/MessageTableTest.h"

namespace {

// Rows whose wording is fixed: the side menu and tiles, the core vocabulary, the tagged keys that
// read differently from screen to screen, the rows left in English and the examples of the table's conventions.
const std::vector<MessageTableTest::Row> kRuGivenRows {
    {"销售", "Продажи"},
    {"未付款订单", "Неоплаченные заказы"},
    {"已付款订单-podv", "Оплаченные заказы"},
    {"异常发票", "Исключительный счет"},
    {"项目", "Товар"},
    {"商品管理", "Управление товарами"},
    {"小费", "Чаевые"},
    {"值班查询", "Запрос дежурства"},
    {"库存管理", "Инвентарь"},
    {"设置", "Настройки"},
    {"采购", "Покупка"},
    {"库存调拨", "Перенос инвентаря"},
    {"商品入库", "Товары, поступающие на склад"},
    {"商品报损", "Отчет о повреждении продукта"},
    {"商品报丢", "Товар утерян"},
    {"库存盘点", "Количество инвентаря"},
    {"生产/拆卸", "Производство/Разборка"},
    {"供应商", "Поставщик"},
    {"今天", "Сегодня"},
    {"本周", "На этой неделе"},
    {"本月", "В этом месяце"},
    {"今年", "В этом году"},
    {"自定义日期", "Пользовательская дата"},
    {"净销售收入1", "Чистые продажи"},
    {"销售总额", "Общие продажи"},
    {"退款", "Возврат"},
    {"折扣", "Скидка"},
    {"付款类型", "Тип оплаты"},
    {"店铺", "Магазин"},
    {"区域", "Регион"},
    {"类别", "Категория"},
    {"员工", "Сотрудник"},
    {"收据", "Чеки"},
    {"登录", "Вход"},
    {"密码", "Пароль"},
    {"保存", "Сохранить"},
    {"取消", "Отмена"},
    {"删除", "Удалить"},
    {"错误码", "Код ошибки"},
    {"网络请求超时", "Время ожидания сетевого запроса истекло"},
    {"已完成", "Completed"},
    {"此字段不能为空", "This field is required"},
    {"邮箱格式错误", "Invalid email format"},
    {"这个邮箱已经被注册", "This email is already registered"},
    {"name is replace", "name is replace"},
    {"Error:The shop no longer exists", "Error:The shop no longer exists"},
    {"Error:The list of sku cannot be empty", "Error:The list of sku cannot be empty"},
    {"Sku is Delete", "Sku is Delete"},
    {"Sku is null", "Sku is null"},
    {"Specification parameter is null", "Specification parameter is null"},
    {"Specification is null", "Specification is null"},
    {"Less than two specification parameters", "Less than two specification parameters"},
    {"pin_code is error", "pin_code is error"},
    {"part is empty", "part is empty"},
    {"确定", "Подтвердить"},
    {"确定1", "Подтвердить"},
    {"确定2", "Подтвердить"},
    {"确定8", "Подтвердить"},
    {"确定9", "Подтвердить"},
    {"确定10", "Подтвердить"},
    {"确定11", "Подтвердить"},
    {"确定12", "Подтвердить"},
    {"确定14", "Подтвердить"},
    {"确定15", "Подтвердить"},
    {"确定16", "Подтвердить"},
    {"确定17", "Подтвердить"},
    {"确定18", "Подтвердить"},
    {"确定19", "Подтвердить"},
    {"确定20", "Подтвердить"},
    {"确定21", "Подтвердить"},
    {"确定22", "Подтвердить"},
    {"确定23", "Подтвердить"},
    {"确定24", "Подтвердить"},
    {"确定25", "Подтвердить"},
    {"确定26", "Подтвердить"},
    {"确定27", "Подтвердить"},
    {"确定28", "Подтвердить"},
    {"确定29", "Подтвердить"},
    {"确定30", "Подтвердить"},
    {"确定31", "Подтвердить"},
    {"确定32", "Подтвердить"},
    {"确定3", "ОК"},
    {"确定4", "ОК"},
    {"确定5", "ОК"},
    {"确定6", "ОК"},
    {"确定7", "ОК"},
    {"备注", "Примечание"},
    {"备注4", "Примечание"},
    {"备注5", "Примечание"},
    {"备注6", "Примечание"},
    {"备注7", "Примечание"},
    {"备注8", "Примечание"},
    {"备注9", "Примечание"},
    {"备注10", "Примечание"},
    {"备注11", "Примечание"},
    {"备注12", "Примечание"},
    {"备注13", "Примечание"},
    {"备注14", "Примечание"},
    {"备注15", "Примечание"},
    {"备注16", "Примечание"},
    {"备注17", "Примечание"},
    {"备注18", "Примечание"},
    {"备注19", "Примечание"},
    {"备注1", "Примечания"},
    {"备注2", "Примечания"},
    {"备注3", "Примечания"},
    {"备注-podv", "Примечания"},
    {"操作员", "Кассир"},
    {"操作员1", "Оператор"},
    {"操作员2", "Оператор"},
    {"操作员3", "Оператор"},
    {"操作员4", "Оператор"},
    {"操作员5", "Оператор"},
    {"操作员6", "Оператор"},
    {"操作员7", "Оператор"},
    {"操作员-podv", "Оператор"},
    {"总额", "Общая сумма"},
    {"总额1", "Общая сумма"},
    {"总额2", "Общая сумма"},
    {"总额3", "Общая сумма"},
    {"总额4", "Общая сумма"},
    {"总额5", "Общая сумма"},
    {"总额-podv", "Итого"},
    {"所有商品", "Все товары"},
    {"所有商品1", "Все товары"},
    {"所有商品2", "Все товары"},
    {"所有商品3", "Все товары"},
    {"所有商品4", "Все товары"},
    {"所有商品5", "Все товары"},
    {"所有商品6", "Все товары"},
    {"所有商品7", "Все товары"},
    {"所有类型1", "Все типы"},
    {"所有类型2", "Все типы"},
    {"所有类型3", "Все типы"},
    {"所有类型4", "Все типы"},
    {"所有类型-podv", "Все типы"},
    {"删除1", "Удалить"},
    {"删除2", "Удалить"},
    {"删除3", "Удалить"},
    {"删除4", "Удалить"},
    {"删除5", "Удалить"},
    {"搜索1", "Поиск"},
    {"搜索2", "Поиск"},
    {"搜索3", "Поиск"},
    {"搜索4", "Поиск"},
    {"搜索5", "Поиск"},
    {"搜索6", "Поиск"},
    {"搜索7", "Поиск"},
    {"搜索8", "Поиск"},
    {"搜索9", "Поиск"},
    {"搜索10", "Поиск"},
    {"搜索11", "Поиск"},
    {"搜索12", "Поиск"},
    {"搜索13", "Поиск"},
    {"搜索14", "Поиск"},
    {"搜索15", "Поиск"},
    {"搜索16", "Поиск"},
    {"搜索17", "Поиск"},
    {"搜索-glpc", "Поиск"},
    {"商品", "Товары"},
    {"商品2", "Товары"},
    {"商品3", "Товары"},
    {"商品1", "Товар"},
    {"商品4", "Товар"},
    {"商品5", "Товар"},
    {"商品6", "Товар"},
    {"商品7", "Товар"},
    {"商品8", "Товар"},
    {"商品9", "Товар"},
    {"商品10", "Товар"},
    {"商品11", "Товар"},
    {"商品12", "Товар"},
    {"商品13", "Товар"},
    {"商品14", "Товар"},
    {"商品15", "Товар"},
    {"商品16", "Товар"},
    {"商品17", "Товар"},
    {"商品18", "Товар"},
    {"商品19", "Товар"},
    {"商品20", "Товар"},
    {"商品21", "Товар"},
    {"商品22", "Товар"},
    {"商品23", "Товар"},
    {"商品24", "Товар"},
    {"商品25", "Товар"},
    {"商品26", "Товар"},
    {"商品27", "Товар"},
    {"商品28", "Товар"},
    {"美国", "США"},
    {"中国大陆", "Китай"},
    {"中国台湾", "Тайвань (Китай)"},
    {"中国香港", "Гонконг (Китай)"},
    {"中国澳门", "Макао (Китай)"},
    {"美元 (USD)", "Доллар США (USD)"},
    {"阿鲁巴弗罗林 (ANG)", "Нидерландский антильский гульден (ANG)"},
    {"阿鲁巴弗罗林 (AWG)", "Арубский флорин (AWG)"},
    {"操作失败:汇款已被撤销", "Ошибка операции: перевод был отменен"},
    {"电子邮箱", "Электронная почта"},
    {"请选择货币", "Пожалуйста, выберите валюту"},
    {"请选择采购日期或预期日期", "Выберите дату покупки или ожидаемую дату"},
    {"您确定要删除商品？", "Вы уверены, что хотите удалить товар?"},
    {"《用户协议》", "«Пользовательское соглашение»"},
    {"《隐私政策》", "«Политика конфиденциальности»"},
    {"是否生产", "Производить?"},
    {"是否调拨", "Переводить"},
    {"最多上传三张照片", "Максимум 3 фото"},
};

}  // namespace

// QtTest finds its checks through the meta-object: it calls private slots that return void and
// take no arguments, inherited ones included. A new check has to be declared in that form under
// private slots; as an ordinary member function it would compile and never run.
class TestTableRu : public MessageTableTest {
    Q_OBJECT

public:
    // The base gets the file name, two keys that stand apart and the fixed rows. kRuGivenRows
    // holds neither of the two keys, only relatives such as 生产/拆卸 and 所有类型1, so take care not to
    // add them there as ordinary rows. The vector is a namespace-scope constant of this same file
    // and is built before main creates the test object.
    TestTableRu()
        : MessageTableTest(QStringLiteral("ru.json"), {QStringLiteral("生产"), QStringLiteral("所有类型")}, kRuGivenRows)
    {
    }

private slots:
    // Every text is Russian in Cyrillic letters, except the rows that stay in English.
    void writtenInCyrillic()
    {
        // These are the fourteen rows of kRuGivenRows whose text is English, so both lists have to
        // change together. If 已完成 were translated there and left here, its new text would no
        // longer be held to Cyrillic. The last ten keys are English messages themselves, and their
        // text equals the key, as with "name is replace".
        const QStringList english {
            QStringLiteral("已完成"), QStringLiteral("此字段不能为空"), QStringLiteral("邮箱格式错误"),
            QStringLiteral("这个邮箱已经被注册"), QStringLiteral("name is replace"),
            QStringLiteral("Error:The shop no longer exists"), QStringLiteral("Error:The list of sku cannot be empty"),
            QStringLiteral("Sku is Delete"), QStringLiteral("Sku is null"), QStringLiteral("Specification parameter is null"),
            QStringLiteral("Specification is null"), QStringLiteral("Less than two specification parameters"),
            QStringLiteral("pin_code is error"), QStringLiteral("part is empty")};
        // Cyrillic has to occur in a text but cannot be demanded for every letter, because correct
        // rows mix scripts: "Доллар США (USD)" keeps its Latin currency code and "Максимум 3 фото"
        // has a digit.
        QCOMPARE(textsWithoutScript(QChar::Script_Cyrillic, english), QStringList());
    }

    // Half-width punctuation, titles in guillemets: no full-width or CJK mark, no ASCII double quote.
    void quotesAreGuillemets()
    {
        QStringList wrong;
        for (const auto& [key, text] : rows()) {
            // Only the text is scanned, never the key. The key 您确定要删除商品？ ends in a full-width
            // question mark, U+FF1F, which is fine there, while its Russian text must end in the
            // plain "?".
            for (const QChar c : text) {
                // The first range is the block of CJK punctuation, with 《 at U+300A and 。 at
                // U+3002; the second is the block of full-width and half-width forms, with ， at
                // U+FF0C. Guillemets are U+00AB and U+00BB and lie outside both, so «Политика
                // конфиденциальности» passes, while a title left in 《》 is reported.
                if (c == u'"' || (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF)) {
                    wrong.append(key);
                    // One bad mark is enough; leaving the loop here keeps a text with several of
                    // them from being listed more than once.
                    break;
                }
            }
        }
        QCOMPARE(wrong, QStringList());
    }

    // Prompts open with the courtesy word; one prompt of the purchase editor opens with the verb.
    void promptsSayPlease()
    {
        QStringList bare;
        for (const auto& [key, text] : rows()) {
            // A key counts as a prompt when 请 is its first character; a 请 further inside a key
            // does not count. Keys that begin with 请求 are left out because there the character is
            // part of the word for a request. The text must have the comma and the blank after the
            // courtesy word too: 请选择货币 passes with "Пожалуйста, выберите валюту".
            if (key.startsWith(u'请') && !key.startsWith(QStringLiteral("请求")) && key != QStringLiteral("请选择采购日期或预期日期")
                && !text.startsWith(QStringLiteral("Пожалуйста, ")))
                bare.append(key);
        }
        QCOMPARE(bare, QStringList());
    }

    // Cyrillic ОК and Latin OK look the same on screen, so a wrong pair of letters in the table or
    // in the fixed rows cannot be seen by reading them.
    void shortConfirmationIsCyrillic()
    {
        const auto texts = TranslationTable::texts(rows());
        // The escapes spell out the Cyrillic letters U+041E and U+041A. A Latin "OK" would be
        // U+004F and U+004B and fail here, whatever the fixed row for 确定3 was typed with.
        QCOMPARE(texts.value(QStringLiteral("确定3")), QStringLiteral("\u041E\u041A"));
        // The digit at the end of a key is part of the key: 确定3 to 确定7 have the short form and
        // plain 确定 has "Подтвердить". Equal texts would mean that this distinction was lost.
        QVERIFY(texts.value(QStringLiteral("确定")) != texts.value(QStringLiteral("确定3")));
    }
};

QTEST_GUILESS_MAIN(TestTableRu)
#include "tst_table_ru.moc"
