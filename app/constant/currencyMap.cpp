/*
 * Turns a constant table of currencies into JSON rows with translated names, and offers a lookup
 * by id and a list sorted by code. The constructor does all the translating, so the rows keep the
 * language of that moment and a language switch needs a new object. The two methods work on
 * currencyRows alone and not on the constant table. That vector is public, so rows changed from
 * outside must keep the same keys and value types for the methods to work.
 */
#include "constant/currencyMap.h"

#include "toolkit/Translations.h"

#include <algorithm>

namespace {

// Holds plain pointers to string literals, which live as long as the program and let the whole
// table be a compile-time constant. The texts have to be UTF-8, because the constructor decodes
// the names as such and JSON texts are UTF-8 too.
struct Currency {
    // A stored identifier, not a position: the table skips 95, so id 94 stands at index 93 but id
    // 96 at index 94. Existing ids must not be renumbered.
    int id;
    // Not a unique key, as "SYP" appears under two ids; use the id to tell rows apart.
    const char* code;
    // Handed to tr_() exactly as written, so a change here, even to the space before the
    // parenthesis, has to be made in the message tables as well.
    const char* nameKey;  // a message key: the Chinese name and the code in parentheses
    // Many rows share a symbol, "$" for CAD, MXN and USD among them, so it cannot identify a
    // currency. CNY has the ordinary yen sign and JPY the full-width one, which compare as
    // different texts.
    const char* symbol;
};

// The order here becomes the order of currencyRows. The array's length follows from its entries,
// so a new currency needs only a new line with an unused id and a name key that the message tables
// hold.
constexpr Currency kCurrencies[] = {
    {1, "BTN", "不丹努尔特鲁姆 (BTN)", "Nu."},
    {2, "XCD", "东加勒比元 (XCD)", "EC$"},
    {3, "XAF", "中非法郎 (XAF)", "FCFA"},
    {4, "DKK", "丹麦克朗 (DKK)", "kr."},
    {5, "UZS", "乌兹别克斯坦苏姆 (UZS)", "UZS"},
    {6, "UGX", "乌干达先令 (UGX)", "USh"},
    {7, "UYU", "乌拉圭比索 (UYU)", "$U"},
    {8, "YER", "也门里亚尔 (YER)", "YER"},
    {9, "AMD", "亚美尼亚德拉姆 (AMD)", "AMD"},
    {10, "CNY", "人民币 (CNY)", "¥"},
    {11, "ILS", "以色列新谢克尔 (ILS)", "₪"},
    {12, "IQD", "伊拉克第纳尔 (IQD)", "IQD"},
    {13, "BZD", "伯利兹元 (BZD)", "BZ$"},
    {14, "CVE", "佛得角埃斯库多 (CVE)", "$"},
    {15, "BGN", "保加利亚列弗 (BGN)", "лв"},
    {16, "HRK", "克罗地亚库纳 (HRK)", "kn"},
    {17, "GMD", "冈比亚达拉西 (GMD)", "D"},
    {18, "ISK", "冰岛克朗 (ISK)", "kr"},
    {19, "GNF", "几内亚法郎 (GNF)", "FG"},
    {20, "CDF", "刚果法郎 (CDF)", "FC"},
    {21, "LYD", "利比亚第纳尔 (LYD)", "LD"},
    {22, "LRD", "利比里亚元 (LRD)", "$"},
    {23, "CAD", "加拿大元 (CAD)", "$"},
    {24, "GHS", "加纳塞地 (GHS)", "GH¢"},
    {25, "HUF", "匈牙利福林 (HUF)", "Ft"},
    {26, "ZAR", "南非兰特 (ZAR)", "R"},
    {27, "BWP", "博茨瓦纳普拉 (BWP)", "P"},
    {28, "QAR", "卡塔尔里亚尔 (QAR)", "QR"},
    {29, "RWF", "卢旺达法郎 (RWF)", "R₣"},
    {30, "INR", "印度卢比 (INR)", "₹"},
    {31, "IDR", "印度尼西亚盾 (IDR)", "Rp"},
    {32, "GTQ", "危地马拉格查尔 (GTQ)", "Q"},
    {33, "ERN", "厄立特里亚纳克法 (ERN)", "Nkf"},
    {34, "CUP", "古巴比索 (CUP)", "₱"},
    {35, "KGS", "吉尔吉斯斯坦索姆 (KGS)", "KGS"},
    {36, "DJF", "吉布提法郎 (DJF)", "Fdj"},
    {37, "KZT", "哈萨克斯坦坚戈 (KZT)", "₸"},
    {38, "COP", "哥伦比亚比索 (COP)", "$"},
    {39, "CRC", "哥斯达黎加科朗 (CRC)", "₡"},
    {40, "TMT", "土库曼斯坦马纳特 (TMT)", "T"},
    {41, "TRY", "土耳其里拉 (TRY)", "₺"},
    {42, "STN", "圣多美和普林西比多布拉 (STN)", "Db"},
    {43, "SHP", "圣赫勒拿群岛磅 (SHP)", "£"},
    {44, "GYD", "圭亚那元 (GYD)", "$"},
    {45, "TZS", "坦桑尼亚先令 (TZS)", "TSh"},
    {46, "EGP", "埃及镑 (EGP)", "EGP"},
    {47, "ETB", "埃塞俄比亚比尔 (ETB)", "Br"},
    {48, "TJS", "塔吉克斯坦索莫尼 (TJS)", "SM"},
    {49, "RSD", "塞尔维亚第纳尔 (RSD)", "РСД"},
    {50, "SLL", "塞拉利昂利昂 (SLL)", "Le"},
    {51, "SCR", "塞舌尔卢比 (SCR)", "Rs"},
    {52, "MXN", "墨西哥比索 (MXN)", "$"},
    {53, "DOP", "多米尼加比索 (DOP)", "$"},
    {54, "XPF", "太平洋法郎 (XPF)", "₣"},
    {55, "VEF", "委内瑞拉玻利瓦尔 (VEF)", "Bs"},
    {56, "VES", "委内瑞拉玻利瓦尔索贝拉诺 (VES)", "Bs.S"},
    {57, "BDT", "孟加拉塔卡 (BDT)", "Tk"},
    {58, "AOA", "安哥拉宽扎 (AOA)", "Kz"},
    {59, "NIO", "尼加拉瓜科多巴 (NIO)", "C$"},
    {60, "NGN", "尼日利亚奈拉 (NGN)", "₦"},
    {61, "NPR", "尼泊尔卢比 (NPR)", "Rs"},
    {62, "BSD", "巴哈马元 (BSD)", "B$"},
    {63, "PKR", "巴基斯坦卢比 (PKR)", "Rs"},
    {64, "BBD", "巴巴多斯元 (BBD)", "$"},
    {65, "PGK", "巴布亚新几内亚基那 (PGK)", "K"},
    {66, "PYG", "巴拉圭瓜拉尼 (PYG)", "₲"},
    {67, "PAB", "巴拿马巴波亚 (PAB)", "B/."},
    {68, "BHD", "巴林第纳尔 (BHD)", "BD"},
    {69, "BRL", "巴西雷亚尔 (BRL)", "R$"},
    {70, "BIF", "布隆迪法郎 (BIF)", "FBu"},
    {71, "KYD", "开曼元 (KYD)", "$"},
    {72, "SBD", "所罗门群岛元 (SBD)", "SI$"},
    {73, "NOK", "挪威克朗 (NOK)", "kr"},
    {74, "CZK", "捷克克朗 (CZK)", "Kč"},
    {75, "MDL", "摩尔多瓦列伊 (MDL)", "lei"},
    {76, "MAD", "摩洛哥迪拉姆 (MAD)", "DH"},
    {77, "BND", "文莱元 (BND)", "$"},
    {78, "FJD", "斐济元 (FJD)", "$"},
    {79, "SZL", "斯威士兰里兰吉尼 (SZL)", "E"},
    {80, "LKR", "斯里兰卡卢比 (LKR)", "Rs"},
    {81, "SGD", "新加坡元 (SGD)", "$"},
    {82, "TWD", "新台币 (TWD)", "NT$"},
    {83, "NZD", "新西兰元 (NZD)", "$"},
    {84, "JPY", "日元 (JPY)", "￥"},
    {85, "CLP", "智利比索 (CLP)", "$"},
    {86, "KHR", "柬埔寨瑞尔 (KHR)", "KHR"},
    {87, "GEL", "格鲁吉亚拉里 (GEL)", "₾"},
    {88, "EUR", "欧元 (EUR)", "€"},
    {89, "MRU", "毛里塔尼亚乌吉亚 (MRU)", "UM"},
    {90, "MUR", "毛里求斯卢比 (MUR)", "Rs"},
    {91, "TOP", "汤加潘加 (TOP)", "T$"},
    {92, "SAR", "沙特里亚尔 (SAR)", "SAR"},
    {93, "PLN", "波兰兹罗提 (PLN)", "zł"},
    {94, "USD", "美元 (USD)", "$"},
    {96, "BAM", "波斯尼亚马克 (BAM)", "KM"},
    {97, "RON", "罗马尼亚列伊 (RON)", "lei"},
    {98, "AZN", "阿塞拜疆马纳特 (AZN)", "₼"},
    {99, "AWG", "阿鲁巴弗罗林 (AWG)", "ƒ"},
    {100, "AUD", "澳大利亚元 (AUD)", "A$"},
    {101, "ARS", "阿根廷比索 (ARS)", "$"},
    {102, "ALL", "阿尔巴尼亚列克 (ALL)", "L"},
    {103, "AFN", "阿富汗尼 (AFN)", "؋"},
    {104, "AED", "阿联酋迪拉姆 (AED)", "د.إ"},
    {105, "BOB", "玻利维亚诺 (BOB)", "Bs."},
    {106, "BMD", "百慕大元 (BMD)", "$"},
    {107, "SOS", "索马里先令 (SOS)", "Sh"},
    {108, "XOF", "西非法郎 (XOF)", "Fr"},
    {109, "SKK", "斯洛伐克克朗 (SKK)", "Sk"},
    {110, "BYN", "白俄罗斯卢布 (BYN)", "Br"},
    {111, "SEK", "瑞典克朗 (SEK)", "kr"},
    {112, "SDG", "苏丹镑 (SDG)", "£"},
    {113, "ANG", "阿鲁巴弗罗林 (ANG)", "ƒ"},
    {114, "THB", "泰铢 (THB)", "฿"},
    {115, "CHF", "瑞士法郎 (CHF)", "Fr"},
    {116, "HKD", "港元 (HKD)", "HK$"},
    {117, "IRR", "伊朗里亚尔 (IRR)", "﷼"},
    {118, "JOD", "约旦第纳尔 (JOD)", "JD"},
    {119, "KES", "肯尼亚先令 (KES)", "KSh"},
    {120, "KWD", "科威特第纳尔 (KWD)", "د.ك"},
    {121, "MGA", "马达加斯加阿里亚里 (MGA)", "Ar"},
    {122, "MKD", "北马其顿代纳尔 (MKD)", "ден"},
    {123, "MMK", "缅甸元 (MMK)", "K"},
    {124, "MNT", "蒙古图格里克 (MNT)", "₮"},
    {125, "MOP", "澳门币 (MOP)", "MOP$"},
    {126, "MVR", "马尔代夫拉菲亚 (MVR)", "Rf"},
    {127, "MWK", "马拉维克瓦查 (MWK)", "MK"},
    {128, "MYR", "马来西亚林吉特 (MYR)", "RM"},
    {129, "PEN", "秘鲁新索尔 (PEN)", "S/"},
    {130, "PHP", "菲律宾比索 (PHP)", "₱"},
    {131, "VND", "越南盾 (VND)", "₫"},
    {132, "UAH", "乌克兰格里夫纳 (UAH)", "₴"},
    {133, "ZMW", "赞比亚克瓦查 (ZMW)", "ZK"},
    {134, "GBP", "英镑 (GBP)", "£"},
    {135, "KRW", "韩元 (KRW)", "₩"},
    {136, "DZD", "阿尔及利亚第纳尔 (DZD)", "د.ج"},
    {137, "SYP", "叙利亚镑 (SYP)", "£"},
    {138, "TND", "突尼斯第纳尔 (TND)", "د.ت"},
    {139, "OMR", "阿曼里亚尔 (OMR)", "ر.ع."},
    {140, "SYP", "叙利亚镑 (SYP)", "£"},
    {141, "SSP", "南苏丹镑 (SSP)", "£"},
    {142, "TTD", "特立尼达和多巴哥元 (TTD)", "TT$"},
    {143, "LSL", "莱索托洛蒂 (LSL)", "L"},
    {144, "ZWL", "津巴布韦元 (ZWL)", "Z$"},
    {145, "WST", "萨摩亚塔拉 (WST)", "T"},
    {146, "VUV", "瓦努阿图瓦图 (VUV)", "VT"},
    {147, "SRD", "苏里南元 (SRD)", "$"},
    {148, "NAD", "纳米比亚元 (NAD)", "N$"},
    {149, "MZN", "莫桑比克梅蒂卡尔 (MZN)", "MT"},
    {150, "LBP", "黎巴嫩镑 (LBP)", "ل.ل"},
    {151, "LAK", "老挝基普 (LAK)", "₭"},
    {152, "KMF", "科摩罗法郎 (KMF)", "CF"},
    {153, "JMD", "牙买加元 (JMD)", "J$"},
    {154, "HTG", "海地古德 (HTG)", "G"},
    {155, "HNL", "洪都拉斯伦皮拉 (HNL)", "L"},
    {156, "GIP", "直布罗陀镑 (GIP)", "£"},
};

}  // namespace

// Translates the name of each entry, so building an object costs one lookup per currency; keep one
// for repeated use rather than building it for each query.
currencyMap::currencyMap()
{
    currencyRows.reserve(std::size(kCurrencies));
    for (const Currency& c : kCurrencies) {
        // The nested braces become a JSON object because each inner pair starts with a text. The
        // first entry gives id 1, code "BTN", its translated name and symbol "Nu.". The character
        // pointers are stored as JSON strings, which the sort and the name lookup rely on.
        currencyRows.push_back(Json {{"id", c.id},
                                     {"code", c.code},
                                     {"name", tr_(QString::fromUtf8(c.nameKey)).toStdString()},
                                     {"symbol", c.symbol}});
    }
}

std::vector<Json> currencyMap::sortByCodeList() const
{
    // Sorts a copy, so currencyRows stays in table order; the caller owns the result.
    std::vector<Json> sorted = currencyRows;
    // A stable sort keeps rows of equal code in table order: of the two "SYP" rows, 137 stays
    // ahead of 140.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json& a, const Json& b) {
        // Compares by reference, which avoids copying two strings per comparison. The codes are
        // all upper-case ASCII, so comparing bytes gives alphabetical order. A code that is not a
        // string would make get_ref throw.
        return a["code"].get_ref<const std::string&>() < b["code"].get_ref<const std::string&>();
    });
    return sorted;
}

QString currencyMap::getCurrencyName(int id) const
{
    // Compares ids one by one because the gap in the ids rules out computing a position: id 96 is
    // found at index 94, while id 95 runs through all rows and ends in the empty text. With a
    // repeated id the first row would win.
    for (const Json& row : currencyRows) {
        if (row["id"].get<int>() == id)
            return QString::fromStdString(row["name"].get<std::string>());
    }
    return QString();
}
