/*
 * Reads a production document in three steps: the inherited head, the plain fields through a
 * table, then the goods lines. A value of the wrong kind in the table or the lines throws, and no
 * document is returned.
 */
#include "model/ProduceDetailModel.h"

#include "model/JsonFields.h"

namespace {

const JsonFields::Table<ProduceDetailModel> produceFields {
    {"type", &ProduceDetailModel::type}, {"totalNum", &ProduceDetailModel::totalNum}, {"memo", &ProduceDetailModel::memo}, {"createTime", &ProduceDetailModel::createTime}, {"setAreaName", &ProduceDetailModel::setAreaName},
};

}  // namespace

ProduceDetailModel ProduceDetailModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    ProduceDetailModel m;
    m.readHead(json);
    JsonFields::read(json, m, produceFields);
    // A missing or null list leaves detailList empty.
    if (auto lines = list(json, "detailList")) {
        for (const Json& entry : *lines) {
            if (!entry.is_object())
                throw ParseError("not a map: detailList entry");
            InventoryLine line;
            line.goodsName = text(entry, "goodsName");
            line.goodsSkuName = text(entry, "goodsSkuName");
            line.sku = text(entry, "sku");
            // The keys differ from the members: an entry with cost 2 and totalNum 3 gives price 2
            // and changeNum 3, while oldNum stays absent.
            line.price = real(entry, "cost");
            line.changeNum = real(entry, "totalNum");
            line.totalAmount = real(entry, "totalAmount");
            m.detailList.push_back(std::move(line));
        }
    }
    return m;
}
