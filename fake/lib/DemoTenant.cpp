#include "DemoTenant.h"

namespace DemoTenant {

FakeBackOffice::Json menuTree()
{
    using Json = FakeBackOffice::Json;
    auto node = [](int id, Json children = Json::array()) {
        Json n = Json::object();
        n["id"] = id;
        n["menuDtoList"] = std::move(children);
        return n;
    };
    Json sales = node(143, Json::array({node(144), node(148)}));
    Json orders = node(142, Json::array({node(145), node(146), node(147)}));
    Json staff = node(141, Json::array({node(149), node(150)}));
    Json stock = node(140, Json::array({node(139), node(151)}));
    return Json::array({sales, orders, staff, stock, node(152)});
}

void install(FakeBackOffice& server)
{
    (void)server;
}

}  // namespace DemoTenant
