#include "routes/AppPages.h"

#include "modules/home/HomeBinding.h"
#include "modules/home/HomeView.h"
#include "modules/sales/category/CategoryBinding.h"
#include "modules/sales/category/CategoryView.h"
#include "modules/sales/discount/DiscountBinding.h"
#include "modules/sales/discount/DiscountView.h"
#include "modules/sales/goods/GoodsBinding.h"
#include "modules/sales/goods/GoodsView.h"
#include "modules/sales/sale/SaleBinding.h"
#include "modules/sales/sale/SaleView.h"
#include "modules/sales/staff/StaffBinding.h"
#include "modules/sales/staff/StaffView.h"
#include "modules/start/StartBinding.h"
#include "modules/start/StartView.h"
#include "routes/ZorvRouteMiddleware.h"

namespace AppPages {

namespace {

template <class Binding, class View>
toolkit::GetPage page(const char* name, toolkit::Transition transition = toolkit::Transition::Default)
{
    toolkit::GetPage p;
    p.name = QString::fromLatin1(name);
    auto binding = std::make_shared<Binding>();
    p.binding = [binding] { binding->dependencies(); };
    p.page = [] { return new View; };
    p.transition = transition;
    return p;
}

std::vector<toolkit::GetPage> build()
{
    std::vector<toolkit::GetPage> table = {
        page<HomeBinding, HomeView>("/home"),
        page<StartBinding, StartView>("/start"),
        page<SaleBinding, SaleView>("/sale"),
        page<CategoryBinding, CategoryView>("/category"),
        page<DiscountBinding, DiscountView>("/discount"),
        page<GoodsBinding, GoodsView>("/goods"),
        page<StaffBinding, StaffView>("/staff"),
    };
    for (auto& entry : table)
        entry.middlewares.push_back(std::make_shared<ZorvRouteMiddleware>());
    return table;
}

}  // namespace

const std::vector<toolkit::GetPage>& routes()
{
    static const std::vector<toolkit::GetPage> table = build();
    return table;
}

}  // namespace AppPages
