/*
 * Builds the demo's fixed catalogue and draws its goods pictures. The tables of sections and
 * variants pass once through build(), on the first goods() call, which adds ids, SKUs, stock,
 * taxes, modifiers and discounts. Ids follow from the position in the tables and much else from
 * the ids, so a line inserted in the middle changes the goods after it. The lists are
 * function-local statics, so references and pointers into them stay valid while the program runs.
 */
#include "DemoCatalogue.h"

#include "DemoKit.h"

#include <cmath>
#include <cstdint>

namespace DemoCatalogue {

namespace {

struct Line {
    const char* name;
    double price;
    // Zero for goods outside the sales breakdown; a positive share makes the item a best seller.
    double salesShare = 0;
};

// A run of goods of one category. A category may have several runs, because the best sellers come
// first in sales order and the rest follows.
struct Section {
    long long typeId;
    std::vector<Line> lines;
};

// Best sellers first, in the order of the sales breakdown; then the rest of each category.
const std::vector<Section>& sections()
{
    static const std::vector<Section> list = {
        {1, {{"Flat white", 4.5, 0.16}, {"Cappuccino", 4.2, 0.14}}},
        {2, {{"Jasmine green tea", 3.8, 0.08}, {"Iced lemon tea", 4.0, 0.07}}},
        {3, {{"Croissant", 3.2, 0.09}, {"Almond croissant", 3.9, 0.06}}},
        {4, {{"Chicken club sandwich", 9.5, 0.12}, {"Tomato basil soup", 6.8, 0.07}}},
        {3, {{"Blueberry muffin", 3.5, 0.05}}},
        {5, {{"Cheesecake slice", 5.6, 0.06}, {"Seasonal fruit cup", 4.9, 0.04}}},
        {6, {{"Sparkling water", 2.2, 0.03}}},
        {1, {{"Espresso", 2.8}, {"Double espresso", 3.4}, {"Americano", 3.6}, {"Long black", 3.6}, {"Latte", 4.4},
             {"Mocha", 4.8}, {"Macchiato", 3.2}, {"Cortado", 3.6}, {"Iced latte", 4.6}, {"Cold brew", 4.5},
             {"Affogato", 5.2}, {"Decaf latte", 4.4}, {"Vanilla latte", 4.9}, {"Caramel macchiato", 4.9},
             {"Hazelnut mocha", 5.1}}},
        {2, {{"English breakfast tea", 3.2}, {"Earl grey", 3.2}, {"Peppermint tea", 3.0}, {"Chamomile tea", 3.0},
             {"Chai latte", 4.3}, {"Matcha latte", 4.6}, {"Rooibos tea", 3.1}, {"Oolong tea", 3.6},
             {"Iced peach tea", 3.9}, {"Hot chocolate", 4.1}}},
        {3, {{"Pain au chocolat", 3.4}, {"Cinnamon roll", 3.6}, {"Sourdough loaf", 5.5}, {"Baguette", 2.9},
             {"Bagel with cream cheese", 4.2}, {"Banana bread", 3.3}, {"Scone with jam", 3.5}, {"Cheese twist", 3.1},
             {"Focaccia slice", 3.8}, {"Brioche bun", 2.6}, {"Rye bread", 4.9}, {"Pretzel", 2.9}}},
        {4, {{"Avocado toast", 8.5}, {"Eggs benedict", 10.5}, {"Halloumi wrap", 8.9}, {"Falafel bowl", 9.8},
             {"Caesar salad", 9.2}, {"Greek salad", 8.8}, {"Mushroom risotto", 11.5}, {"Beef lasagne", 12.0},
             {"Veggie burger", 10.9}, {"Fish and chips", 12.5}, {"Pea and ham soup", 6.5}, {"Quiche lorraine", 7.9},
             {"Margherita flatbread", 9.0}, {"Chicken noodle soup", 6.9}, {"Porridge with berries", 5.8},
             {"Granola bowl", 6.2}}},
        {5, {{"Chocolate brownie", 3.9}, {"Carrot cake", 4.8}, {"Lemon tart", 4.6}, {"Tiramisu", 5.4},
             {"Apple crumble", 5.2}, {"Raspberry macaron", 1.9}, {"Panna cotta", 5.0}, {"Sticky toffee pudding", 5.6},
             {"Eclair", 3.8}, {"Vanilla ice cream", 3.5}, {"Chocolate chip cookie", 2.2}, {"Pistachio cannoli", 3.7}}},
        {6, {{"Still water", 1.8}, {"Orange juice", 3.5}, {"Apple juice", 3.3}, {"Cola", 2.5}, {"Lemonade", 3.2},
             {"Ginger beer", 3.4}, {"Kombucha", 3.9}, {"Berry smoothie", 5.2}, {"Mango lassi", 4.5},
             {"Coconut water", 3.6}, {"Iced americano", 3.9}}},
        {7, {{"House blend beans", 24.0}, {"Decaf beans", 26.0}, {"Loose leaf green tea", 32.0}, {"Reusable cup", 12.0},
             {"Travel mug", 18.0}, {"Cafetiere", 22.0}, {"Gift card", 25.0}, {"Honey jar", 7.5}, {"Granola pack", 6.5},
             {"Chocolate bar", 3.2}}},
        {0, {{"Paper bag", 0.1}, {"Oat milk carton", 2.8}, {"Extra shot", 0.6}}},
    };
    return list;
}

struct Variants {
    const char* goods;
    std::vector<std::pair<const char*, double>> names;  // name and price step from the base price
};

// The goods names must match those in sections() exactly; an entry that matches none has no
// effect.
const std::vector<Variants>& variantTable()
{
    static const std::vector<Variants> list = {
        {"Flat white", {{"Regular", 0}, {"Large", 0.6}}},
        {"Iced lemon tea", {{"Regular", 0}, {"Large", 0.7}}},
        {"Latte", {{"Small", -0.4}, {"Regular", 0}, {"Large", 0.6}}},
        {"Americano", {{"Regular", 0}, {"Large", 0.5}}},
        {"Berry smoothie", {{"Regular", 0}, {"Large", 1.0}}},
        {"Reusable cup", {{"Black", 0}, {"Red", 0}, {"Blue", 0}}},
        {"Travel mug", {{"Graphite", 0}, {"Sand", 0}}},
        {"Gift card", {{"25", 0}, {"50", 25.0}}},
    };
    return list;
}

const Variants* variantsOf(const std::string& name)
{
    for (const Variants& v : variantTable())
        if (name == v.goods)
            return &v;
    return nullptr;
}

// Makes a 13-digit EAN code from the SKU id: "50", ten digits, then the check digit. The twelve
// digits are weighted 1, 3, 1, 3 and so on from the left, and the check digit fills the sum up to
// a multiple of 10. For 501000000000 the sum is 5 + 1 = 6, so the digit is 4. The outer % 10 turns
// a 10 into 0 when the sum is already a multiple.
std::string barCodeFor(long long skuId)
{
    std::string digits = "50" + std::to_string(1000000000LL + (DemoKit::mix(static_cast<unsigned long long>(skuId)) % 899999999));
    digits = digits.substr(0, 12);
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
    return digits + char('0' + (10 - sum % 10) % 10);
}

std::vector<Goods> build()
{
    std::vector<Goods> out;
    long long nextId = 1001;
    int skuCounter = 0;
    int index = 0;
    for (const Section& section : sections()) {
        for (const Line& line : section.lines) {
            Goods g;
            // Numbered in table order, so Flat white is 1001 and Cappuccino 1002.
            g.id = nextId++;
            g.name = line.name;
            g.typeId = section.typeId;
            g.salesShare = line.salesShare;
            g.memo = section.typeId == 4 ? "Made to order in the shop kitchen" : "";
            // Goods with typeId 0 match no category and keep the default colour 1.
            for (const Category& c : categories())
                if (c.typeId == g.typeId)
                    g.color = c.color;
            const bool weighed = g.name.find("beans") != std::string::npos || g.name == "Loose leaf green tea";
            g.unit = weighed ? 2 : 1;
            // The third of every four goods shows a picture, starting with Jasmine green tea at
            // index 2.
            g.showType = index % 4 == 2 ? 2 : 1;
            g.type = (g.name == "Paper bag" || g.name == "Honey jar") ? 3 : 1;
            const Variants* variants = variantsOf(g.name);
            if (variants)
                g.type = 2;
            auto makeSku = [&](const std::string& skuName, double price) {
                Sku s;
                // The goods id followed by the SKU's position: Flat white has 10011 for Regular
                // and 10012 for Large. The size is read before the push below. Ids stay unique up
                // to ten SKUs; an eleventh would get the first id of the next goods.
                s.id = g.id * 10 + static_cast<long long>(g.skus.size()) + 1;
                s.name = skuName;
                s.sku = std::to_string(10001 + skuCounter++);
                // Kitchen dishes are made in the shop and carry no bar code.
                s.barCode = section.typeId == 4 ? "" : barCodeFor(s.id);
                s.price = DemoKit::round2(price);
                s.cost = DemoKit::round2(price * 0.35);
                const unsigned r = DemoKit::mix(static_cast<unsigned long long>(s.id));
                // Derived from the id, so that the list shows varied stock: 0 to 39.9 in tenths
                // for weighed goods, 0 to 59 for counted ones. Ids divisible by 7, such as 10031,
                // lose 3 when counted and can go below zero.
                s.stock = weighed ? DemoKit::round2((r % 400) / 10.0) : static_cast<double>(r % 60) - (s.id % 7 == 0 ? 3.0 : 0.0);
                // Overrides the figure above, so some goods are out of stock, such as Cappuccino
                // with SKU 10021.
                if (s.id % 11 == 0)
                    s.stock = 0;
                s.minNum = weighed ? 2.5 : 5;
                // Keeps a few SKUs off sale, such as Cheesecake slice with 10101 = 13 * 777.
                s.forSale = s.id % 13 != 0;
                g.skus.push_back(s);
            };
            if (variants) {
                // The step is added to the base price: Latte at 4.4 gives Small 4.0, Regular 4.4
                // and Large 5.0.
                for (const auto& [name, step] : variants->names)
                    makeSku(name, line.price + step);
            } else {
                makeSku(g.name, line.price);
            }
            // These ids refer to the entries of taxes(), batchings() and discounts() and must be
            // kept in step with them. Drinks, Retail and goods without a category get the default.
            switch (section.typeId) {
            case 1:
                g.taxIds = {1};
                g.batchingIds = {1, 2};
                g.discountIds = {1};
                break;
            case 2:
                g.taxIds = {1};
                g.batchingIds = {1};
                g.discountIds = {1};
                break;
            case 3:
                g.taxIds = {2};
                break;
            case 4:
                g.taxIds = {2, 3};
                g.batchingIds = {3};
                break;
            case 5:
                g.taxIds = {2};
                g.batchingIds = {4};
                break;
            default:
                g.taxIds = {1};
                break;
            }
            // Best sellers get discount 2 on top of their category's: Flat white ends with 1 and
            // 2, Croissant with 2 alone.
            if (g.salesShare > 0)
                g.discountIds.push_back(2);
            g.stockTracked = g.name != "Gift card";
            out.push_back(std::move(g));
            ++index;
        }
    }
    return out;
}

// Low byte first, as the BMP format requires: 24 becomes 18 00 in hex.
void put16(std::string& out, unsigned v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void put32(std::string& out, unsigned v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

const std::vector<Category>& categories()
{
    // The shares are entered by hand, not summed from the goods, so a change in sections() has to
    // be repeated here. Coffee's 0.30 is 0.16 + 0.14 there. No goods belong to Seasonal, which
    // makes it an empty category.
    static const std::vector<Category> list = {
        {1, "Coffee", 1, 4, 0.30}, {2, "Tea", 2, 6, 0.15},    {3, "Bakery", 3, 5, 0.20}, {4, "Kitchen", 4, 2, 0.19},
        {5, "Desserts", 5, 3, 0.11}, {6, "Drinks", 6, 7, 0}, {7, "Retail", 7, 8, 0},
        {8, "Seasonal", 8, 1, 0},
    };
    return list;
}

const std::vector<Goods>& goods()
{
    // Built on the first call and never changed. build() must not call goods() itself, as that
    // would re-enter this initialisation.
    static const std::vector<Goods> list = build();
    return list;
}

const std::vector<Tax>& taxes()
{
    static const std::vector<Tax> list = {{1, "VAT standard", 20}, {2, "VAT reduced", 5}, {3, "Takeaway levy", 2.5}};
    return list;
}

const std::vector<Discount>& discounts()
{
    // Staff meal has type 2, so its 2 is an amount taken off, while 10 and 5 are percentages.
    static const std::vector<Discount> list = {{1, "Happy hour", 10, 1}, {2, "Loyalty card", 5, 1}, {3, "Staff meal", 2, 2}};
    return list;
}

const std::vector<Batching>& batchings()
{
    static const std::vector<Batching> list = {
        {1, "Milk options", {{101, "Oat", 0.5}, {102, "Soy", 0.5}, {103, "Almond", 0.8}}},
        {2, "Extra shot", {{201, "Single", 0.9}, {202, "Double", 1.6}}},
        {3, "Sauces", {{301, "Ketchup", 0}, {302, "Mayonnaise", 0}, {303, "Chilli", 0.3}}},
        {4, "Toppings", {}, false},
        {5, "Sweetness", {{501, "No sugar", 0}, {502, "Half sugar", 0}, {503, "Full sugar", 0}}},
        {6, "Cup size", {{601, "Regular", 0}, {602, "Large", 0.7}, {603, "Extra large", 1.2}}},
    };
    return list;
}

// Returns copies, so the caller may change them without touching the catalogue.
std::vector<Goods> bestSellers()
{
    std::vector<Goods> out;
    for (const Goods& g : goods())
        if (g.salesShare > 0)
            out.push_back(g);
    return out;
}

// Null for an unknown id. The pointer leads into the static list, so the caller must not delete
// it.
const Goods* findGoods(long long id)
{
    for (const Goods& g : goods())
        if (g.id == id)
            return &g;
    return nullptr;
}

std::string picturePath(long long goodsId)
{
    return "/demo-images/goods-" + std::to_string(goodsId) + ".bmp";
}

// Writes the whole file into a string: a 14-byte file header, a 40-byte info header, then the
// pixels. The order of the put calls is the format. An unknown id still gives a valid picture, in
// the first palette colour.
std::string picture(long long goodsId)
{
    static const unsigned palette[] = {0xF1F3F4, 0xF34336, 0xE81F63, 0xFF9702, 0xCDDC3B, 0x4CB050, 0x2196F3, 0x9B29B2};
    const Goods* g = findGoods(goodsId);
    // Turns the 1-based colour into an index from 0 to 7; adding 8 before the modulo keeps a
    // colour of 0 from giving a negative index.
    const unsigned colour = palette[((g ? g->color : 1) - 1 + 8) % 8];
    const unsigned r = DemoKit::mix(static_cast<unsigned long long>(goodsId));
    const int edge = 96;
    // BMP rows must fill whole groups of 4 bytes. 96 * 3 = 288 does, so no padding is written;
    // another edge length may need it.
    const int rowBytes = edge * 3;  // a multiple of 4
    std::string bmp;
    bmp += "BM";
    // The file size: 54 header bytes + 288 * 96 = 27702.
    put32(bmp, 54 + rowBytes * edge);
    put32(bmp, 0);
    put32(bmp, 54);
    put32(bmp, 40);
    put32(bmp, edge);
    // A positive height means that rows are stored from the bottom up, so y = 0 below is the
    // lowest row.
    put32(bmp, edge);
    put16(bmp, 1);
    put16(bmp, 24);
    put32(bmp, 0);
    put32(bmp, rowBytes * edge);
    // Pixels per metre, about 72 DPI.
    put32(bmp, 2835);
    put32(bmp, 2835);
    put32(bmp, 0);
    put32(bmp, 0);
    // Moves the plate's centre by up to 4 pixels each way, to between 44 and 52, so that goods of
    // one colour do not all look alike.
    const double cx = 48 + int(r % 9) - 4, cy = 48 + int((r >> 4) % 9) - 4;
    for (int y = 0; y < edge; ++y) {
        for (int x = 0; x < edge; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            double k;  // how much of the goods colour: a light ground, a plate, and the goods on it
            // The disc has a paler spot of radius 6, 7 pixels left of and above the centre,
            // because y grows upwards here.
            if (d < 22)
                k = 1.0 - (std::hypot(x - cx + 7, y - cy - 7) < 6 ? 0.45 : 0.0);
            else if (d < 34)
                k = 0.06;
            else if (d < 36)
                k = 0.25;
            else
                k = 0.18;
            // Mixes one channel with white: k = 1 gives the full colour, k = 0 white. A channel of
            // 33 at k = 0.06 becomes 255 - 13.32, rounded to 242. The result stays between the
            // channel and 255, so it fits a byte.
            auto channel = [&](int shift) {
                const double c = (colour >> shift) & 0xFF;
                return char(static_cast<int>(std::lround(255 + (c - 255) * k)));
            };
            // BMP stores blue, green, red, while the palette values hold red in the highest byte.
            bmp += channel(0);
            bmp += channel(8);
            bmp += channel(16);
        }
    }
    return bmp;
}

}  // namespace DemoCatalogue
