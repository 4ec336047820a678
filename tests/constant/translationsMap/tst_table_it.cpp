/*
 * Checks the Italian texts of it.json against a list of fixed wordings and against writing
 * conventions that apply to the table as a whole. The constructor hands the file name, three keys
 * and the fixed rows to MessageTableTest, and the slots then read the key and text pairs back
 * through rows(). Apart from the okina check, which looks at a single character, each slot here
 * compares a list of offenders with an empty list, so one run covers the whole table instead of
 * stopping at the first bad row. No slot needs another to have run before it.
 */
#include "support/MessageTableTest.h"

namespace {

// Rows whose wording is fixed: the side menu and tiles, the core vocabulary, the tagged keys that
// read differently from screen to screen, the Italian words that English writes alike and the examples of the table's conventions.
const std::vector<MessageTableTest::Row> kItGivenRows {
    {"销售", "Vendite"},
    {"未付款订单", "Ordini non pagati"},
    {"已付款订单-podv", "Ordini pagati"},
    {"异常发票", "Fattura eccezionale"},
    {"项目", "Articolo"},
    {"商品管理", "Gestione articoli"},
    {"小费", "Mancia"},
    {"值班查询", "Ricerca turni"},
    {"库存管理", "Inventario"},
    {"设置", "Impostazioni"},
    {"采购", "Acquisto"},
    {"库存调拨", "Trasferimento inventario"},
    {"商品入库", "Merci in entrata nel magazzino"},
    {"商品报损", "Rapporto sui danni al prodotto"},
    {"商品报丢", "Prodotto perso"},
    {"库存盘点", "Conteggio inventario"},
    {"生产/拆卸", "Produzione/Smontaggio"},
    {"供应商", "Fornitore"},
    {"今天", "Oggi"},
    {"本周", "Questa settimana"},
    {"本月", "Questo mese"},
    {"今年", "Quest'anno"},
    {"自定义日期", "Data personalizzata"},
    {"净销售收入1", "Vendite nette"},
    {"销售总额", "Vendite totali"},
    {"退款", "Rimborso"},
    {"折扣", "Sconto"},
    {"付款类型", "Tipo di pagamento"},
    {"店铺", "Negozio"},
    {"区域", "Area"},
    {"类别", "Categoria"},
    {"员工", "Dipendente"},
    {"收据", "Ricevute"},
    {"登录", "Accedi"},
    {"密码", "Password"},
    {"保存", "Salva"},
    {"取消", "Annulla"},
    {"删除", "Elimina"},
    {"错误码", "Codice errore"},
    {"网络请求超时", "Timeout richiesta di rete"},
    {"确定1", "Conferma"},
    {"确定27", "Conferma"},
    {"确定2", "Conferma"},
    {"确定8", "Conferma"},
    {"确定9", "Conferma"},
    {"确定10", "Conferma"},
    {"确定11", "Conferma"},
    {"确定12", "Conferma"},
    {"确定14", "Conferma"},
    {"确定15", "Conferma"},
    {"确定16", "Conferma"},
    {"确定17", "Conferma"},
    {"确定18", "Conferma"},
    {"确定19", "Conferma"},
    {"确定20", "Conferma"},
    {"确定21", "Conferma"},
    {"确定22", "Conferma"},
    {"确定23", "Conferma"},
    {"确定24", "Conferma"},
    {"确定25", "Conferma"},
    {"确定26", "Conferma"},
    {"确定28", "Conferma"},
    {"确定29", "Conferma"},
    {"确定30", "Conferma"},
    {"确定31", "Conferma"},
    {"确定32", "Conferma"},
    {"确定", "Conferma"},
    {"确定3", "OK"},
    {"确定4", "OK"},
    {"确定5", "OK"},
    {"确定6", "OK"},
    {"确定7", "OK"},
    {"备注-podv", "Osservazioni"},
    {"备注1", "Osservazioni"},
    {"备注2", "Osservazioni"},
    {"备注3", "Osservazioni"},
    {"备注", "Nota"},
    {"备注4", "Nota"},
    {"备注5", "Nota"},
    {"备注6", "Nota"},
    {"备注7", "Nota"},
    {"备注8", "Nota"},
    {"备注9", "Nota"},
    {"备注10", "Nota"},
    {"备注11", "Nota"},
    {"备注12", "Nota"},
    {"备注13", "Nota"},
    {"备注14", "Nota"},
    {"备注15", "Nota"},
    {"备注16", "Nota"},
    {"备注17", "Nota"},
    {"备注18", "Nota"},
    {"备注19", "Nota"},
    {"操作员-podv", "Operatore"},
    {"操作员1", "Operatore"},
    {"操作员2", "Operatore"},
    {"操作员3", "Operatore"},
    {"操作员4", "Operatore"},
    {"操作员5", "Operatore"},
    {"操作员6", "Operatore"},
    {"操作员7", "Operatore"},
    {"操作员", "Cassiere"},
    {"总额-podv", "Totale"},
    {"总额", "Totale"},
    {"总额1", "Importo totale"},
    {"总额2", "Importo totale"},
    {"总额3", "Importo totale"},
    {"总额4", "Importo totale"},
    {"总额5", "Importo totale"},
    {"所有商品", "Tutti i beni"},
    {"所有商品1", "Tutti gli articoli"},
    {"所有商品2", "Tutti gli articoli"},
    {"所有商品3", "Tutti gli articoli"},
    {"所有商品4", "Tutti gli articoli"},
    {"所有商品5", "Tutti gli articoli"},
    {"所有商品6", "Tutti gli articoli"},
    {"所有商品7", "Tutti gli articoli"},
    {"所有类型-podv", "Tutti i tipi"},
    {"所有类型1", "Tutti i tipi"},
    {"所有类型2", "Tutti i tipi"},
    {"所有类型3", "Tutti i tipi"},
    {"所有类型4", "Tutti i tipi"},
    {"删除1", "Elimina"},
    {"删除3", "Elimina"},
    {"删除4", "Elimina"},
    {"删除5", "Elimina"},
    {"搜索17", "Cerca"},
    {"搜索1", "Cerca"},
    {"搜索2", "Cerca"},
    {"搜索3", "Cerca"},
    {"搜索4", "Cerca"},
    {"搜索5", "Cerca"},
    {"搜索6", "Cerca"},
    {"搜索7", "Cerca"},
    {"搜索8", "Cerca"},
    {"搜索9", "Cerca"},
    {"搜索10", "Cerca"},
    {"搜索11", "Cerca"},
    {"搜索12", "Cerca"},
    {"搜索13", "Cerca"},
    {"搜索14", "Cerca"},
    {"搜索15", "Cerca"},
    {"搜索16", "Cerca"},
    {"搜索-glpc", "Cerca"},
    {"商品", "Merci"},
    {"商品1", "Merci"},
    {"商品2", "Merci"},
    {"商品3", "Merci"},
    {"商品4", "Articolo"},
    {"商品5", "Articolo"},
    {"商品6", "Articolo"},
    {"商品7", "Articolo"},
    {"商品8", "Articolo"},
    {"商品9", "Articolo"},
    {"商品10", "Articolo"},
    {"商品11", "Articolo"},
    {"商品12", "Articolo"},
    {"商品13", "Articolo"},
    {"商品14", "Articolo"},
    {"商品15", "Articolo"},
    {"商品16", "Articolo"},
    {"商品17", "Articolo"},
    {"商品18", "Articolo"},
    {"商品19", "Articolo"},
    {"商品20", "Articolo"},
    {"商品21", "Articolo"},
    {"商品22", "Articolo"},
    {"商品23", "Articolo"},
    {"商品24", "Articolo"},
    {"商品25", "Articolo"},
    {"商品26", "Articolo"},
    {"商品27", "Articolo"},
    {"商品28", "Articolo"},
    {"Error:The shop no longer exists", "Errore: il negozio non esiste più"},
    {"请输入密码", "Inserisci la password"},
    {"请选择货币", "Seleziona la valuta"},
    {"您确定要删除商品？", "Sei sicuro di voler eliminare l'articolo?"},
    {"是否删除该供应商", "Eliminare questo fornitore?"},
    {"邮编", "CAP"},
    {"≥1日", "≥1 giorno"},
    {"≥2日", "≥2 giorni"},
    {"≥7日", "≥7 giorni"},
    {"《用户协议》", "\"Accordo utente\""},
    {"《隐私政策》", "\"Informativa sulla privacy\""},
    {"数量最大为999999", "La quantità massima è 999999"},
    {"密码长度为8-128位", "La password deve essere lunga 8-128 caratteri"},
    {"按类别销售报告", "Rapporto vendite per categoria"},
    {"国家/地区/代码", "Paese/Regione/Codice"},
    {"订单不存在", "Ordine inesistente"},
    {"账号重复", "Account duplicato"},
    {"区号有误", "Prefisso errato"},
    {"token为NULL", "token è NULL"},
    {"pin_code is error", "pin_code errato"},
    {"Sku重复", "SKU duplicato"},
    {"此二维码已失效", "Questo QR code è scaduto"},
    {"德国", "Germania"},
    {"瑞士", "Svizzera"},
    {"英国", "Regno Unito"},
    {"荷兰", "Paesi Bassi"},
    {"科特迪瓦", "Costa d'Avorio"},
    {"加拿大", "Canada"},
    {"尼日利亚", "Nigeria"},
    {"马恩岛", "Isola di Man"},
    {"开曼群岛", "Isole Cayman"},
    {"中国台湾", "Taiwan, Cina"},
    {"中国澳门", "Macao, Cina"},
    {"中国香港", "Hong Kong, Cina"},
    {"中国大陆", "Cina continentale"},
    {"库拉索", "Curaçao"},
    {"圣多美和普林西比", "São Tomé e Príncipe"},
    {"奥兰群岛", "Isole Åland"},
    {"秘鲁", "Perù"},
    {"斯威士兰", "eSwatini"},
    {"美元 (USD)", "Dollaro statunitense (USD)"},
    {"港元 (HKD)", "Dollaro di Hong Kong (HKD)"},
    {"丹麦克朗 (DKK)", "Corona Danese (DKK)"},
    {"东加勒比元 (XCD)", "Dollaro dei Caraibi Orientali (XCD)"},
    {"波兰兹罗提 (PLN)", "Złoty polacco (PLN)"},
    {"委内瑞拉玻利瓦尔 (VEF)", "Bolívar venezuelano (VEF)"},
    {"汤加潘加 (TOP)", "Paʻanga tongano (TOP)"},
    {"人民币 (CNY)", "Renminbi (CNY)"},
    {"欧元 (EUR)", "Euro (EUR)"},
    {"生产2", "Produzione"},
    {"账号", "Account"},
};

}  // namespace

// A new convention for Italian belongs here as a further private slot, since QtTest finds the
// tests through the meta-object and calls private slots that take no arguments. A wording that is
// settled for one key goes into kItGivenRows instead.
class TestTableIt : public MessageTableTest {
    Q_OBJECT

public:
    // The second argument names keys for which kItGivenRows has no row: it holds 生产2 but not 生产,
    // 所有类型1 to 所有类型4 and the -podv key but not the bare 所有类型, and 删除1 and 删除3 but not 删除2. Check
    // both lists when one of these keys changes. kItGivenRows is a namespace-scope vector, so it
    // is already built when main creates this object.
    TestTableIt()
        : MessageTableTest(QStringLiteral("it.json"), {QStringLiteral("生产"), QStringLiteral("所有类型"), QStringLiteral("删除2")}, kItGivenRows)
    {
    }

private slots:
    // The Tongan currency is exempt because its okina does not belong to the Latin script. That
    // row gets its own check in tonganCurrencyKeepsTheOkina, so the exemption does not leave the
    // character untested.
    void writtenInTheLatinScript() { QCOMPARE(textsOutsideScript(QChar::Script_Latin, {QStringLiteral("汤加潘加 (TOP)")}), QStringList()); }

    // ASCII punctuation throughout; the sign of the day filter ("≥1 giorno") is the one exception.
    void punctuationIsAsciiButForTheAtLeastSign() { QCOMPARE(textsWithMarksOutside(QStringLiteral("≥")), QStringList()); }

    // Sentence case: only abbreviations ("OK", "SKU") are written wholly in capitals.
    void buttonsAndTitlesInOrdinaryCase() { QCOMPARE(textsInCapitals(), QStringList()); }

    // "Paʻanga" keeps the okina U+02BB, a letter of the common script, not an apostrophe.
    void tonganCurrencyKeepsTheOkina()
    {
        // Index 2 is the third character: P is 0, a is 1 and the okina is 2. The row has to exist
        // and hold at least three characters, because value() gives an empty string for a missing
        // key and at() needs a valid index. Comparing the code point tells U+02BB from the ASCII
        // apostrophe and from curly quotes, which look much the same on screen.
        QCOMPARE(TranslationTable::texts(rows()).value(QStringLiteral("汤加潘加 (TOP)")).at(2), QChar(0x02BB));
    }

    // A colon is followed by a blank and a lower-case word, also where the key has no blank.
    void colonsLeadIntoLowerCase()
    {
        // The negative lookahead makes the pattern match a colon that breaks the rule. In "Errore:
        // il negozio non esiste più" the colon is followed by a blank and "i", so nothing matches;
        // "Errore:il" and "Errore: Il" would both match. A colon at the very end of a text matches
        // too, as nothing follows it.
        static const QRegularExpression colon(QStringLiteral(":(?! \\p{Ll})"),
                                              QRegularExpression::UseUnicodePropertiesOption);
        // Holds keys, not texts, so a failing entry can be looked up in the table directly.
        QStringList wrong;
        // Goes over the rows and not over a map made from them, so if a key were listed twice,
        // both of its texts would be tested.
        for (const auto& [key, text] : rows()) {
            if (colon.match(text).hasMatch())
                wrong.append(key);
        }
        QCOMPARE(wrong, QStringList());
    }

    // The user is addressed as "tu": no courtesy form of address.
    void addressesTheUserInformally()
    {
        // The match is case-sensitive on purpose: the courtesy forms are capitalised, while a
        // lower-case "suo" or "sua" is an ordinary possessive and passes. The word boundaries keep
        // longer words out, and with Unicode properties an accented letter counts as part of a
        // word. "Sei sicuro di voler eliminare l'articolo?" passes, since "Sei" is the informal
        // verb. A sentence that merely begins with "Sua" is reported as well, so such a text has
        // to be worded differently.
        static const QRegularExpression courtesy(QStringLiteral(R"(\b(Lei|La preghiamo|Suo|Sua|Suoi|Sue)\b)"),
                                                 QRegularExpression::UseUnicodePropertiesOption);
        QStringList formal;
        // A text is reported once however many courtesy forms it contains, because hasMatch() only
        // asks whether there is one.
        for (const auto& [key, text] : rows()) {
            if (courtesy.match(text).hasMatch())
                formal.append(key);
        }
        QCOMPARE(formal, QStringList());
    }
};

// The guiless main creates a QCoreApplication, which is enough for string checks and lets the test
// run without a display. The .moc include has to follow because the Q_OBJECT class is declared in
// this .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestTableIt)
#include "tst_table_it.moc"
