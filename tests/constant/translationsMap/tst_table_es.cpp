/*
 * Checks the Spanish table es.json with the shared checks of FullTableTest, fed with the rows
 * listed here, and with three more for Spanish wording and punctuation. The constructor passes the
 * file name and both row lists to the base, which reads the table once; after that the tests only
 * read it, so none depends on another having run. The three language checks gather offending keys
 * or texts from those same rows and fail when the result is not the expected one. balanced()
 * supplies the sign-by-sign test behind the punctuation check.
 */
#include "constant/translationsMap/FullTable.h"

#include <QtTest>

namespace {

// Walks the text as nested pairs of an opening and a closing sign; true when every opening sign
// comes before its closing one and none is left over.
bool balanced(const QString& text, QChar open, QChar close)
{
    // Counts the openings still waiting for their closing sign. "¿Ya estás registrado?" takes it
    // from 0 to 1 and back to 0 and passes; a text with neither sign, the empty one included,
    // stays at 0 and passes too.
    int depth = 0;
    // The early return catches a closing sign with nothing open: "Hola?" takes the depth to -1.
    // Comparing totals at the end would not do, since "?Hola¿" has one sign of each kind and is
    // still wrong. The two signs must be different characters, or the closing branch would never
    // be reached.
    for (const QChar c : text) {
        if (c == open)
            ++depth;
        else if (c == close && --depth < 0)
            return false;
    }
    // Anything above 0 here is an opening left without its closing sign, as in "¿Hola", which ends
    // at 1. Two questions in a row, "¿A? ¿B?", go 1, 0, 1, 0 and pass.
    return depth == 0;
}

}  // namespace

// Qt Test runs the private slots a class inherits as well as its own, so the checks of
// FullTableTest run here without being named. A new check has to be a private slot without
// parameters to be picked up as a test. The base keeps its rows private and hands them out
// read-only through rows().
class TestTableEs : public FullTableTest {
    Q_OBJECT

public:
    TestTableEs()
        : FullTableTest(QStringLiteral("es.json"),
                        {{"生产", "Production"}, {"所有类型", "所有类型"}},
                        // Side menu and tiles, tagged keys that read differently from screen to
                        // screen, rows left in English and the examples of the table's conventions.
                        {
                            {"销售", "Venta"},
                            {"未付款订单", "Cuentas abiertas"},
                            {"已付款订单-podv", "Órdenes pagadas"},
                            {"异常发票", "Factura excepcional"},
                            {"项目", "Elementos"},
                            {"商品管理", "Artículo"},
                            {"小费", "Propina"},
                            {"值班查询", "Consulta de turnos"},
                            {"库存管理", "Inventario"},
                            {"设置", "Configuración"},
                            {"采购", "Compra"},
                            {"库存调拨", "Transferir"},
                            {"商品入库", "Recibir"},
                            {"商品报损", "Daño"},
                            {"商品报丢", "Pérdida"},
                            {"库存盘点", "Contar"},
                            {"生产/拆卸", "Fabricación/Desmontaje"},
                            {"供应商", "Proveedor"},
                            {"今天", "Hoy"},
                            {"本周", "Esta semana"},
                            {"本月", "Este mes"},
                            {"今年", "Este año"},
                            {"自定义日期", "Periodo personalizado"},
                            {"净销售收入1", "Las ventas netas"},
                            {"销售总额", "Ventas brutas"},
                            {"退款", "Reembolso"},
                            {"折扣", "Descuento"},
                            {"付款类型", "Forma de pago"},
                            {"店铺", "Tienda"},
                            {"区域", "Área"},
                            {"类别", "Categoría"},
                            {"员工", "Empleado"},
                            {"收据", "Ingresos"},
                            {"登录", "Conectarse"},
                            {"密码", "Contraseña"},
                            {"保存", "Guardar"},
                            {"取消", "Cancelar"},
                            {"删除", "Eliminar"},
                            {"错误码", "Código de error"},
                            {"网络请求超时", "Tiempo de solicitud de red expirado"},
                            {"确定", "Confirmar"},
                            {"确定2", "Confirmar"},
                            {"确定9", "Confirmar"},
                            {"确定10", "Confirmar"},
                            {"确定11", "Confirmar"},
                            {"确定12", "Confirmar"},
                            {"确定14", "Confirmar"},
                            {"确定15", "Confirmar"},
                            {"确定16", "Confirmar"},
                            {"确定17", "Confirmar"},
                            {"确定18", "Confirmar"},
                            {"确定19", "Confirmar"},
                            {"确定20", "Confirmar"},
                            {"确定21", "Confirmar"},
                            {"确定22", "Confirmar"},
                            {"确定23", "Confirmar"},
                            {"确定24", "Confirmar"},
                            {"确定25", "Confirmar"},
                            {"确定26", "Confirmar"},
                            {"确定27", "Confirmar"},
                            {"确定1", "Aplicar"},
                            {"确定3", "Guardar"},
                            {"确定4", "Guardar"},
                            {"确定5", "Guardar"},
                            {"确定6", "Guardar"},
                            {"确定7", "Guardar"},
                            {"确定8", "Guardar"},
                            {"确定28", "Guardar"},
                            {"确定29", "Guardar"},
                            {"确定30", "Guardar"},
                            {"确定31", "Guardar"},
                            {"确定32", "Guardar"},
                            {"备注", "Observaciones"},
                            {"备注1", "Observaciones"},
                            {"备注2", "Observaciones"},
                            {"备注3", "Observaciones"},
                            {"备注-podv", "Observaciones"},
                            {"备注10", "Observaciones"},
                            {"备注11", "Observaciones"},
                            {"备注12", "Observaciones"},
                            {"备注13", "Observaciones"},
                            {"备注14", "Observaciones"},
                            {"备注15", "Observaciones"},
                            {"备注16", "Observaciones"},
                            {"备注17", "Observaciones"},
                            {"备注18", "Observaciones"},
                            {"备注19", "Observaciones"},
                            {"备注4", "Comentario"},
                            {"备注5", "Notas"},
                            {"备注6", "Notas"},
                            {"备注7", "Notas"},
                            {"备注8", "Notas"},
                            {"备注9", "Notas"},
                            {"操作员", "Cajero"},
                            {"操作员-podv", "Operador"},
                            {"操作员1", "Operador"},
                            {"操作员2", "Operador"},
                            {"操作员3", "Operador"},
                            {"操作员4", "Operador"},
                            {"操作员5", "Operador"},
                            {"操作员6", "Operador"},
                            {"操作员7", "Operador"},
                            {"总额", "Total"},
                            {"总额-podv", "Total"},
                            {"总额1", "Total"},
                            {"总额2", "Precio Total"},
                            {"总额3", "Monto Total"},
                            {"总额4", "Monto Total"},
                            {"总额5", "Monto Total"},
                            {"所有商品", "Todos los artículos"},
                            {"所有商品7", "Todos los artículos"},
                            {"所有商品1", "Todos los Bienes"},
                            {"所有商品3", "Todos los Bienes"},
                            {"所有商品5", "Todos los Bienes"},
                            {"所有商品6", "Todos los Bienes"},
                            {"所有商品2", "Todos los Productos"},
                            {"所有商品4", "Todos los Productos"},
                            {"所有类型-podv", "Todos los tipos"},
                            {"所有类型1", "Todo"},
                            {"所有类型2", "Todos los Tipos"},
                            {"所有类型3", "Todos los Tipos"},
                            {"所有类型4", "Todos los Tipos"},
                            {"删除", "Eliminar"},
                            {"删除1", "Eliminar"},
                            {"删除5", "Eliminar"},
                            {"删除2", "BORRAR"},
                            {"删除3", "BORRAR"},
                            {"删除4", "BORRAR"},
                            {"搜索-glpc", "Buscar"},
                            {"搜索1", "Buscar"},
                            {"搜索2", "Buscar"},
                            {"搜索3", "Buscar"},
                            {"搜索4", "Buscar"},
                            {"搜索5", "Buscar"},
                            {"搜索6", "Buscar"},
                            {"搜索7", "Buscar"},
                            {"搜索8", "Buscar"},
                            {"搜索9", "Buscar"},
                            {"搜索10", "Buscar"},
                            {"搜索11", "Buscar"},
                            {"搜索12", "Buscar"},
                            {"搜索13", "Buscar"},
                            {"搜索14", "Buscar"},
                            {"搜索15", "Buscar"},
                            {"搜索16", "Buscar"},
                            {"搜索17", "Buscar"},
                            {"商品", "Artículo"},
                            {"商品1", "Artículo"},
                            {"商品2", "Artículo"},
                            {"商品3", "Artículo"},
                            {"商品24", "Artículo"},
                            {"商品25", "Artículo"},
                            {"商品26", "Artículo"},
                            {"商品27", "Artículo"},
                            {"商品28", "Artículo"},
                            {"商品4", "Productos"},
                            {"商品9", "Productos"},
                            {"商品10", "Productos"},
                            {"商品11", "Productos"},
                            {"商品15", "Productos"},
                            {"商品16", "Productos"},
                            {"商品17", "Productos"},
                            {"商品18", "Productos"},
                            {"商品5", "Bienes"},
                            {"商品6", "Bienes"},
                            {"商品7", "Bienes"},
                            {"商品8", "Bienes"},
                            {"商品12", "Bienes"},
                            {"商品13", "Bienes"},
                            {"商品14", "Bienes"},
                            {"商品19", "Bienes"},
                            {"商品20", "Bienes"},
                            {"商品21", "Bienes"},
                            {"商品22", "Bienes"},
                            {"商品23", "Bienes"},
                            {"角色", "Role"},
                            {"斯威士兰里兰吉尼 (SZL)", "Swazi Lilangeni (SZL)"},
                            {"汤加潘加 (TOP)", "Tongan Pa'anga (TOP)"},
                            {"德国", "Alemania"},
                            {"美国", "Estados Unidos"},
                            {"斯里兰卡", "Sri Lanka"},
                            {"美元 (USD)", "Dólar estadounidense (USD)"},
                            {"Error:The shop no longer exists", "Error: La tienda ya no existe"},
                            {"源门店", "Tienda de Origen"},
                            {"新用户注册", "Registro de Nuevo Usuario"},
                            {"按商品销售报告", "Informe de ventas por producto"},
                            {"未保存的更改", "SALIDA"},
                            {"放弃变更", "SALIDA"},
                            {"已经注册？", "¿Ya estás registrado?"},
                            {"请输入密码", "Por favor, ingresa una contraseña"},
                            {"请输入商品名称", "Por favor ingrese el nombre"},
                            {"《用户协议》", "《Acuerdo del Usuario》"},
                            {"《隐私政策》", "《Política de Privacidad》"},
                            {"最大折扣金额", "≤"},
                            {"拆卸2", "Desensamblar"},
                            {"生产2", "Producción"},
                        })
    {
    }

private slots:
    // The table asks for input as "Por favor ingrese" and says "computadora"; so do the texts the
    // client adds to it, never in the forms of Spain.
    void everyTextIsInTheTablesVariant()
    {
        // Words match whole and in any case: "Ordenador" is found, "ordenadores" is not, so a
        // plural or another verb form needs an entry of its own. The words go into a regular
        // expression unescaped, so a dot or a parenthesis in an entry would be read as pattern
        // syntax. A failure names the key with the word found, and a text holding two of the words
        // is listed twice.
        EXPECT_NO_KEYS(keysWithWords({QStringLiteral("introduzca"), QStringLiteral("ordenador"), QStringLiteral("equipo"),
                                      QStringLiteral("compruebe"), QStringLiteral("empezar por")}));
    }
    // Spanish opens a question with ¿ and an exclamation with ¡, so a text that has just the
    // closing sign fails. The check covers the whole table rather than the fixed rows, which holds
    // a newly added text to it at once. A ? that ends no question, as in a web address, would fail
    // as well.
    void questionsAndExclamationsOpenInverted()
    {
        // Collects the failing keys instead of stopping at the first, so that one run lists them
        // together.
        QStringList unbalanced;
        // The two pairs are counted apart, so "¡¿Seguro?!" passes, each pair going from 0 to 1 and
        // back. A text that fails both is still listed once, because of the ||. Only the plain ?
        // and ! close a pair; the full-width ？ in a key such as "已经注册？" plays no part, as keys are
        // not examined.
        for (const auto& [key, text] : rows()) {
            if (!balanced(text, u'¿', u'?') || !balanced(text, u'¡', u'!'))
                unbalanced.append(key);
        }
        EXPECT_NO_KEYS(unbalanced);
    }

    // Compares texts, not keys: the fixed rows hold BORRAR under three keys and SALIDA under two,
    // and the set keeps one of each. capitalTexts() passes over texts of three letters or fewer,
    // so "≤", which has no letter at all, need not be listed.
    void capitalsOnlyOnTheDeleteAndExitButtons()
    {
        // Set equality works both ways: a further text in capitals fails, and so does the loss of
        // either word from the table. A deliberate change of one has to be made here and in the
        // fixed rows. The parentheses around the set keep the preprocessor from taking the comma
        // between its entries for one between macro arguments, which braces alone do not prevent.
        QCOMPARE(capitalTexts(), (QSet<QString> {QStringLiteral("BORRAR"), QStringLiteral("SALIDA")}));
    }
};

// Creates the application object before the test object, so es.json is read with an application in
// place, and starts no GUI, as the checks just compare strings. The moc output has to follow the
// class because it needs the complete definition.
QTEST_GUILESS_MAIN(TestTableEs)
#include "moc_FullTable.cpp"
#include "tst_table_es.moc"
