/*
 * Reads a goods receipt or loss document: the shared head, then a table of its own fields, then
 * the lines. The lines are kept as raw maps, so only their outer shape is checked here and their
 * keys are left to whoever reads them.
 */
#include "model/WarehousingListModel.h"

#include "model/JsonFields.h"

namespace {

using JsonFields::Check;
// After the head; the status, kind and amount are checked, not kept.
const JsonFields::Table<WarehousingListModel> warehousingFields {
    {"status", Check::Integer}, {"type", Check::Integer},       {"totalNum", &WarehousingListModel::totalNum}, {"totalAmount", Check::Real},
    {"memo", &WarehousingListModel::memo},         {"createTime", &WarehousingListModel::createTime}, {"setAreaName", &WarehousingListModel::setAreaName},
};

}  // namespace

WarehousingListModel WarehousingListModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    WarehousingListModel m;
    m.readHead(json);
    JsonFields::read(json, m, warehousingFields);
    // When there is no list, changeDetails keeps its default empty array, so it can be iterated
    // either way. A single entry that is not a map fails the whole document.
    if (auto lines = list(json, "changeDetails")) {
        for (const Json& line : *lines)
            if (!line.is_object())
                throw ParseError("not a map: changeDetails entry");
        m.changeDetails = std::move(*lines);
    }
    return m;
}
