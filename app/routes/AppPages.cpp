#include "routes/AppPages.h"

#include "modules/home/HomeBinding.h"
#include "modules/home/HomeView.h"
#include "modules/loginPage/firstLogin/FirstLoginBinding.h"
#include "modules/loginPage/firstLogin/FirstLoginView.h"
#include "modules/loginPage/login/LoginBinding.h"
#include "modules/loginPage/login/LoginView.h"
#include "modules/loginPage/checkPhone/CheckPhoneBinding.h"
#include "modules/loginPage/checkPhone/CheckPhoneView.h"
#include "modules/loginPage/register/RegisterBinding.h"
#include "modules/loginPage/register/RegisterView.h"
#include "modules/loginPage/resetPassword/ResetPasswordBinding.h"
#include "modules/loginPage/resetPassword/ResetPasswordView.h"
#include "modules/loginPage/selectCountry/SelectCountryBinding.h"
#include "modules/loginPage/selectCountry/SelectCountryView.h"
#include "modules/selectArea/SelectAreaBinding.h"
#include "modules/selectArea/SelectAreaView.h"
#include "modules/selectShop/SelectShopBinding.h"
#include "modules/selectShop/SelectShopView.h"
#include "modules/settingPage/account/AccountBinding.h"
#include "modules/settingPage/account/AccountView.h"
#include "modules/settingPage/service/ServiceBinding.h"
#include "modules/settingPage/service/ServiceView.h"
#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeBinding.h"
#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeView.h"
#include "modules/settingPage/serviceComment/ServiceCommentBinding.h"
#include "modules/settingPage/serviceComment/ServiceCommentView.h"
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddBinding.h"
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddView.h"
#include "modules/settingPage/setting/SettingBinding.h"
#include "modules/settingPage/setting/SettingView.h"
#include "modules/settingPage/softwareInformation/SoftwareInformationBinding.h"
#include "modules/settingPage/softwareInformation/SoftwareInformationView.h"
#include "modules/item/ItemBinding.h"
#include "modules/item/ItemView.h"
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
#include "modules/termsOfService/TermsOfServiceBinding.h"
#include "modules/termsOfService/TermsOfServiceView.h"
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
    // In the order of the route table; screens still to come are added in their place.
    std::vector<toolkit::GetPage> table = {
        page<HomeBinding, HomeView>("/home"),
        page<LoginBinding, LoginView>("/login"),
        page<ResetPasswordBinding, ResetPasswordView>("/reset-password"),
        page<SaleBinding, SaleView>("/sale"),
        page<SettingBinding, SettingView>("/setting"),
        page<AccountBinding, AccountView>("/account"),
        page<ItemBinding, ItemView>("/item"),
        page<SelectShopBinding, SelectShopView>("/select-shop"),
        page<SelectAreaBinding, SelectAreaView>("/select-area"),
        page<StartBinding, StartView>("/start"),
        page<GoodsBinding, GoodsView>("/goods"),
        page<CategoryBinding, CategoryView>("/category"),
        page<StaffBinding, StaffView>("/staff"),
        page<FirstLoginBinding, FirstLoginView>("/first-login"),
        page<ServiceBinding, ServiceView>("/service"),
        page<ServiceAddOrChangeBinding, ServiceAddOrChangeView>("/service-add-or-change"),
        page<ServiceCommentBinding, ServiceCommentView>("/service-comment"),
        page<ServiceCommentAddBinding, ServiceCommentAddView>("/service-comment-add"),
        page<SoftwareInformationBinding, SoftwareInformationView>("/software-information"),
        page<TermsOfServiceBinding, TermsOfServiceView>("/terms-of-service"),
        page<RegisterBinding, RegisterView>("/register", toolkit::Transition::None),
        page<SelectCountryBinding, SelectCountryView>("/select-country", toolkit::Transition::None),
        page<CheckPhoneBinding, CheckPhoneView>("/check-phone", toolkit::Transition::None),
        page<DiscountBinding, DiscountView>("/discount"),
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
