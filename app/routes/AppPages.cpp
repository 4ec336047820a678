#include "routes/AppPages.h"

#include "modules/home/HomeBinding.h"
#include "modules/home/HomeView.h"
#include "modules/loginPage/checkPhone/CheckPhoneBinding.h"
#include "modules/loginPage/checkPhone/CheckPhoneView.h"
#include "modules/loginPage/register/RegisterBinding.h"
#include "modules/loginPage/register/RegisterView.h"
#include "modules/loginPage/resetPassword/ResetPasswordBinding.h"
#include "modules/loginPage/resetPassword/ResetPasswordView.h"
#include "modules/loginPage/selectCountry/SelectCountryBinding.h"
#include "modules/loginPage/selectCountry/SelectCountryView.h"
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
    std::vector<toolkit::GetPage> table = {
        page<HomeBinding, HomeView>("/home"),
        page<StartBinding, StartView>("/start"),
        page<SaleBinding, SaleView>("/sale"),
        page<CategoryBinding, CategoryView>("/category"),
        page<DiscountBinding, DiscountView>("/discount"),
        page<GoodsBinding, GoodsView>("/goods"),
        page<StaffBinding, StaffView>("/staff"),
        page<ItemBinding, ItemView>("/item"),
        page<SettingBinding, SettingView>("/setting"),
        page<AccountBinding, AccountView>("/account"),
        page<SoftwareInformationBinding, SoftwareInformationView>("/software-information"),
        page<ServiceBinding, ServiceView>("/service"),
        page<ServiceAddOrChangeBinding, ServiceAddOrChangeView>("/service-add-or-change"),
        page<ServiceCommentBinding, ServiceCommentView>("/service-comment"),
        page<ServiceCommentAddBinding, ServiceCommentAddView>("/service-comment-add"),
        page<TermsOfServiceBinding, TermsOfServiceView>("/terms-of-service"),
        page<ResetPasswordBinding, ResetPasswordView>("/reset-password"),
        page<RegisterBinding, RegisterView>("/register", toolkit::Transition::None),
        page<SelectCountryBinding, SelectCountryView>("/select-country", toolkit::Transition::None),
        page<CheckPhoneBinding, CheckPhoneView>("/check-phone", toolkit::Transition::None),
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
