/*
 * Builds the application's route table, tying each path to the binding that registers a screen's
 * dependencies and to the view that shows it. routes() builds the table on its first call, and
 * later calls read the same one. An entry holds callbacks rather than a screen: opening a route
 * runs its guard, its binding and its page factory, as the navigator calls them. A screen joins
 * the application with its two includes and one line in the table, and the loop after the table
 * gives it the guard.
 */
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
#include "modules/feePage/fee/FeeBinding.h"
#include "modules/feePage/fee/FeeView.h"
#include "modules/feePage/feeStaff/FeeStaffBinding.h"
#include "modules/feePage/feeStaff/FeeStaffView.h"
#include "modules/feePage/feeType/FeeTypeBinding.h"
#include "modules/feePage/feeType/FeeTypeView.h"
#include "modules/queryDutyPage/dutyDetail/DutyDetailBinding.h"
#include "modules/queryDutyPage/dutyDetail/DutyDetailView.h"
#include "modules/queryDutyPage/queryDuty/QueryDutyBinding.h"
#include "modules/queryDutyPage/queryDuty/QueryDutyView.h"
#include "modules/queryDutyPage/staffDuty/StaffDutyBinding.h"
#include "modules/queryDutyPage/staffDuty/StaffDutyView.h"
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
#include "modules/inventoryPage/inventroy/InventroyBinding.h"
#include "modules/inventoryPage/inventroy/InventroyView.h"
#include "modules/goodsManagement/categoryM/categoryListPage/bindings/CategoryListPageBinding.h"
#include "modules/goodsManagement/categoryM/categoryListPage/views/CategoryListPageView.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/bindings/EditCategoryPageBinding.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/views/EditCategoryPageView.h"
#include "modules/goodsManagement/editGoodsPage/bindings/EditGoodsPageBinding.h"
#include "modules/goodsManagement/editGoodsPage/views/EditGoodsPageView.h"
#include "modules/goodsManagement/editGoodsPricePage/bindings/EditGoodsPricePageBinding.h"
#include "modules/goodsManagement/editGoodsPricePage/views/EditGoodsPricePageView.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/bindings/EditIngredientPageBinding.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/views/EditIngredientPageView.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/bindings/IngredientListPageBinding.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/views/IngredientListPageView.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/losePage/lose/LoseBinding.h"
#include "modules/inventoryPage/losePage/lose/LoseView.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddBinding.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddView.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailBinding.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailView.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddBinding.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddView.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapBinding.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapView.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddView.h"
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailBinding.h"
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailView.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundView.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingView.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousingDetail/WarehousingDetailBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingDetail/WarehousingDetailView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailView.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierBinding.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierView.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddBinding.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddView.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailBinding.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailView.h"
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
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailBinding.h"
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailView.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListBinding.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListView.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailBinding.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailView.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailBinding.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailView.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListBinding.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListView.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailBinding.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailView.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListBinding.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"
#include "modules/start/StartBinding.h"
#include "modules/start/StartView.h"
#include "modules/termsOfService/TermsOfServiceBinding.h"
#include "modules/termsOfService/TermsOfServiceView.h"
#include "routes/RoutePage.h"
#include "routes/ZorvRouteMiddleware.h"

namespace AppPages {

namespace {

// Makes a fresh table on each call, with new binding and guard objects, which is why routes()
// keeps the result instead of calling this again. Every binding is constructed here, before its
// route is opened, so a binding's constructor should stay light and leave the registration work to
// dependencies(). No view is constructed yet. For "/login" the entry holds one LoginBinding, a
// callback that runs its dependencies(), and a callback that returns a new LoginView at each call.
// The transition is Default where the second argument is left out; "/register", "/select-country"
// and "/check-phone" pass None.
std::vector<toolkit::GetPage> build()
{
    // In the order of the route table; screens still to come are added in their place.
    std::vector<toolkit::GetPage> table = {
        routePage<HomeBinding, HomeView>("/home"),
        routePage<LoginBinding, LoginView>("/login"),
        routePage<ResetPasswordBinding, ResetPasswordView>("/reset-password"),
        routePage<SaleBinding, SaleView>("/sale"),
        routePage<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"),
        routePage<PaidOrderDetailBinding, PaidOrderDetailView>("/paid-order-detail"),
        routePage<NoPayOrderListBinding, NoPayOrderListView>("/no-pay-order-list"),
        routePage<NoPayOrderDetailBinding, NoPayOrderDetailView>("/no-pay-order-detail"),
        routePage<NoPayGoodDetailBinding, NoPayGoodDetailView>("/no-pay-good-detail"),
        routePage<ExceptionalInvoiceListBinding, ExceptionalInvoiceListView>("/exceptional-invoice-list"),
        routePage<ExceptionalInvoiceDetailBinding, ExceptionalInvoiceDetailView>("/exceptional-invoice-detail"),
        routePage<SettingBinding, SettingView>("/setting"),
        routePage<AccountBinding, AccountView>("/account"),
        routePage<ItemBinding, ItemView>("/item"),
        routePage<SelectShopBinding, SelectShopView>("/select-shop"),
        routePage<QueryDutyBinding, QueryDutyView>("/query-duty"),
        routePage<SelectAreaBinding, SelectAreaView>("/select-area"),
        routePage<StaffDutyBinding, StaffDutyView>("/staff-duty"),
        routePage<DutyDetailBinding, DutyDetailView>("/duty-detail"),
        routePage<StartBinding, StartView>("/start"),
        routePage<GoodsBinding, GoodsView>("/goods"),
        routePage<CategoryBinding, CategoryView>("/category"),
        routePage<StaffBinding, StaffView>("/staff"),
        routePage<FirstLoginBinding, FirstLoginView>("/first-login"),
        routePage<ServiceBinding, ServiceView>("/service"),
        routePage<ServiceAddOrChangeBinding, ServiceAddOrChangeView>("/service-add-or-change"),
        routePage<ServiceCommentBinding, ServiceCommentView>("/service-comment"),
        routePage<ServiceCommentAddBinding, ServiceCommentAddView>("/service-comment-add"),
        routePage<SoftwareInformationBinding, SoftwareInformationView>("/software-information"),
        routePage<TermsOfServiceBinding, TermsOfServiceView>("/terms-of-service"),
        routePage<RegisterBinding, RegisterView>("/register", toolkit::Transition::None),
        routePage<SelectCountryBinding, SelectCountryView>("/select-country", toolkit::Transition::None),
        routePage<CheckPhoneBinding, CheckPhoneView>("/check-phone", toolkit::Transition::None),
        routePage<FeeBinding, FeeView>("/fee"),
        routePage<FeeStaffBinding, FeeStaffView>("/fee-staff"),
        routePage<FeeTypeBinding, FeeTypeView>("/fee-type"),
        routePage<DiscountBinding, DiscountView>("/discount"),
        routePage<InventroyBinding, InventroyView>("/inventroy"),
        routePage<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
        routePage<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"),
        routePage<EditGoodsPageBinding, EditGoodsPageView>("/edit-goods-page"),
        routePage<EditGoodsPricePageBinding, EditGoodsPricePageView>("/edit-goods-price-page"),
        routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
        routePage<PurchaseBinding, PurchaseView>("/purchase"),
        routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
        routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
        routePage<PurchaseAcceptBinding, PurchaseAcceptView>("/purchase-accept"),
        routePage<PurchaseRefundBinding, PurchaseRefundView>("/purchase-refund"),
        routePage<WarehousingBinding, WarehousingView>("/warehousing"),
        routePage<WarehousingAddBinding, WarehousingAddView>("/warehousing-add"),
        routePage<WarehousingDetailBinding, WarehousingDetailView>("/warehousing-detail"),
        routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add"),
        routePage<LoseBinding, LoseView>("/lose"),
        routePage<LoseAddBinding, LoseAddView>("/lose-add"),
        routePage<LoseGoodAddBinding, LoseGoodAddView>("/lose-good-add"),
        routePage<LoseDetailBinding, LoseDetailView>("/lose-detail"),
        routePage<ScrapBinding, ScrapView>("/scrap"),
        routePage<ScrapAddBinding, ScrapAddView>("/scrap-add"),
        routePage<ScrapGoodAddBinding, ScrapGoodAddView>("/scrap-good-add"),
        routePage<ScrapGoodDetailBinding, ScrapGoodDetailView>("/scrap-good-detail"),
        routePage<ScrapDetailBinding, ScrapDetailView>("/scrap-detail"),
        routePage<StocktakingBinding, StocktakingView>("/stocktaking"),
        routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add"),
        routePage<StocktakingAddBinding, StocktakingAddView>("/stocktaking-add"),
        routePage<StocktakingDetailBinding, StocktakingDetailView>("/stocktaking-detail"),
        routePage<SupplierBinding, SupplierView>("/supplier"),
        routePage<SupplierAddBinding, SupplierAddView>("/supplier-add"),
        routePage<SupplierDetailBinding, SupplierDetailView>("/supplier-detail"),
        routePage<CategoryListPageBinding, CategoryListPageView>("/category-list-page"),
        routePage<EditCategoryPageBinding, EditCategoryPageView>("/edit-category-page"),
        routePage<IngredientListPageBinding, IngredientListPageView>("/ingredient-list-page"),
        routePage<EditIngredientPageBinding, EditIngredientPageView>("/edit-ingredient-page"),
    };
    // The guard is attached in one pass over the finished table, so a newly added line cannot be
    // left without it. The loop must take each entry by reference: with a copy, the push_back
    // would change a temporary and the stored routes would stay unguarded. routePage adds no
    // middleware itself, so after this loop each entry has exactly one, and a middleware put on an
    // entry earlier would stand in front of the guard. Each route gets its own ZorvRouteMiddleware
    // object, though the class has no fields and looks up the session at the time of the call.
    for (auto& entry : table)
        entry.middlewares.push_back(std::make_shared<ZorvRouteMiddleware>());
    // Returned by value: the local vector is moved or built in place, so the entries with their
    // callbacks and guards go to the caller without a second copy.
    return table;
}

}  // namespace

// Hands out a reference to the single table, which lives until the program ends, so callers may
// keep the reference or pointers to its entries. The const result means that routes cannot be
// added or changed at run time; a change belongs in build(). Paths are plain text with no check
// here for duplicates or misspellings, so a new path must differ from the others and must be
// spelled the same wherever it is opened: the inventory screen, for example, is reached as
// "/inventroy", and initialRoute needs its "/login" entry here.
const std::vector<toolkit::GetPage>& routes()
{
    // The function-local static is initialised on the first call, and the language makes other
    // threads wait until that is done. Should build() throw, the static stays uninitialised and
    // the next call tries again. Code that runs inside build(), such as a binding's constructor,
    // must not call routes(), because entering this initialisation again from within is undefined
    // behaviour.
    static const std::vector<toolkit::GetPage> table = build();
    return table;
}

}  // namespace AppPages
