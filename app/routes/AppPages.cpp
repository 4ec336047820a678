#include "routes/AppPages.h"

#include "modules/home/HomeBinding.h"
#include "modules/home/HomeView.h"
#include "modules/loginPage/firstLogin/FirstLoginBinding.h"
#include "modules/loginPage/firstLogin/FirstLoginView.h"
#include "modules/loginPage/login/LoginBinding.h"
#include "modules/loginPage/login/LoginView.h"
#include "modules/selectArea/SelectAreaBinding.h"
#include "modules/selectArea/SelectAreaView.h"
#include "modules/selectShop/SelectShopBinding.h"
#include "modules/selectShop/SelectShopView.h"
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
        page<LoginBinding, LoginView>("/login"),
        page<FirstLoginBinding, FirstLoginView>("/first-login"),
        page<SelectShopBinding, SelectShopView>("/select-shop"),
        page<SelectAreaBinding, SelectAreaView>("/select-area"),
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
