#pragma once

#include <string>
#include <vector>

// The demo tenant's one catalogue: categories, goods with their SKUs, taxes, discounts and
// modifier groups. The sales figures, the item stock, the goods screens and the stock operations
// of the demo all read it, so a goods item has the same name, price and SKUs everywhere.
namespace DemoCatalogue {

struct Category {
    long long typeId = 0;
    std::string typeName;
    int orderNum = 0;
    int color = 1;            // 1-based position among the 8 category colours
    double salesShare = 0;    // share of the sales amount in the sales breakdown
};

struct Sku {
    long long id = 0;
    std::string name;         // the variant's own name; the goods name for single goods
    std::string sku;
    std::string barCode;
    double price = 0;
    double cost = 0;
    double stock = 0;
    double minNum = 0;
    bool forSale = true;
};

struct Goods {
    long long id = 0;
    std::string name;
    long long typeId = 0;     // 0: no category
    int type = 1;             // 1 one SKU, 2 several SKUs, 3 cost kept by the service
    int unit = 1;             // 1 counted, 2 weighed
    int showType = 1;         // 1 colour, 2 picture
    int color = 1;
    std::string memo;
    std::vector<Sku> skus;
    std::vector<long long> taxIds;
    std::vector<long long> batchingIds;
    std::vector<long long> discountIds;
    bool stockTracked = true;
    double salesShare = 0;    // the best sellers carry their share of the sales amount
};

struct Tax {
    long long id = 0;
    std::string name;
    double taxRate = 0;
};

struct Discount {
    long long id = 0;
    std::string name;
    double rate = 0;
    int type = 1;  // 1 a percentage, 2 an amount
};

struct BatchingOption {
    long long id = 0;
    std::string name;
    double price = 0;
};

// A modifier group: a named set of options with prices that goods items offer.
struct Batching {
    long long id = 0;
    std::string name;
    std::vector<BatchingOption> options;  // empty: a group whose options are still to come
    bool forSale = true;                  // available for sale in the demo shops
};

const std::vector<Category>& categories();
// About a hundred goods in a stable order, best sellers first.
const std::vector<Goods>& goods();
const std::vector<Tax>& taxes();
const std::vector<Discount>& discounts();
const std::vector<Batching>& batchings();

// The goods with a sales share, in the order of the sales breakdown.
std::vector<Goods> bestSellers();
const Goods* findGoods(long long id);

// The path of a goods picture on the demo service ("/demo-images/goods-1004.bmp"); the
// picture itself is made by picture().
std::string picturePath(long long goodsId);
// A small picture (an uncompressed BMP) for a goods item: a coloured plate on a light ground.
std::string picture(long long goodsId);

}  // namespace DemoCatalogue
