#pragma once

// The three supplier routes on the fake service, opened from the list as a user would.

#include "../InventoryTestWorld.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierBinding.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierController.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierView.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddBinding.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddController.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddView.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailBinding.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailController.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailView.h"
#include "constant/countryMap.h"
#include "platform/VelmoraFormFactor.h"
#include "support/DisplayLanguage.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "toolkit/TextField.h"
#include "widget/LoadingSpinner.h"

#include <algorithm>

namespace suppliertest {

using namespace inventorytest;

inline const std::string listPath = "/m/app/stockSupplier/list";
inline const std::string savePath = "/m/app/stockSupplier/save";
inline const std::string getOnePath = "/m/app/stockSupplier/getOne";

// A list of suppliers 1 .. count.
inline void scriptList(FakeBackOffice& server, int count = 6)
{
    server.on("GET", listPath, [count](const FakeBackOffice::Request&) {
        Json list = Json::array();
        for (int i = 1; i <= count; ++i)
            list.push_back(Json {{"id", i}, {"name", "Supplier " + std::to_string(i)}});
        return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", Json {{"list", list}, {"total", count}}));
    });
}

inline std::vector<toolkit::RouteEntry> supplierRoutes()
{
    return {routePage<SupplierBinding, SupplierView>("/supplier"), routePage<SupplierAddBinding, SupplierAddView>("/supplier-add"),
            routePage<SupplierDetailBinding, SupplierDetailView>("/supplier-detail")};
}

struct SupplierWorld : InventoryWorld {
    explicit SupplierWorld(FakeBackOffice& server) : InventoryWorld(server, supplierRoutes(), QStringLiteral("/supplier")) {}

    template <class T = QWidget>
    T* find(const char* name) const
    {
        return screen.find<T>(name);
    }
    toolkit::TextField* field(const char* labelKey) const
    {
        const QString name = QStringLiteral("supplierField_") + QString::fromUtf8(labelKey);
        for (auto* w : screen.window.findChildren<toolkit::TextField*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // The display language switched to `language` and the list opened anew in it, loaded and
    // settled; false when it did not come.
    bool showListIn(const QString& language)
    {
        if (!testsupport::useDisplayLanguage(language))
            return false;
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/supplier"));
        return QTest::qWaitFor([] { return toolkit::find<SupplierController>() && !toolkit::find<SupplierController>()->isLoading(); }, testsupport::waitMs(20000))
            && settled();
    }
    // Whether a loading spinner shows anywhere in the window.
    bool spinnerShown() const
    {
        const auto spinners = screen.window.findChildren<LoadingSpinner*>();
        return std::any_of(spinners.begin(), spinners.end(), [](LoadingSpinner* s) { return s->isVisible(); });
    }
    // Types into the field as a user would (clicks it first).
    void type(const char* labelKey, const QString& text) const
    {
        toolkit::TextField* f = field(labelKey);
        QVERIFY(f);
        QTest::mouseClick(f, Qt::LeftButton);
        QTest::keyClicks(f, text);
    }
    // Chooses the entry with this text in a menu as the user's pick does.
    // Chooses the entry `text` as the form keeps it (the list may draw it with direction marks).
    static void choose(toolkit::DropDown* menu, const QString& text)
    {
        QVERIFY(menu);
        const int index = menu->findData(text);
        QVERIFY2(index >= 0, qPrintable(text));
        menu->setCurrentIndex(index);
        emit menu->activated(index);
    }
    void click(const char* name) const
    {
        QWidget* w = find(name);
        QVERIFY2(w, name);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // The window `width` wide: the app picks its layouts anew, as on a resize of the main window.
    void resizeTo(int width, int height = 800)
    {
        screen.window.resize(width, height);
        screen.pageHost->resize(width, height);
        const QSizeF window(width, height);
        toolkit::ScreenAdapter::instance().update(VelmoraFormFactor::isPadSize(window) ? QSizeF(1194, 834) : QSizeF(375, 812), window);
        toolkit::Navigator::instance().rebuildAll();
    }
};

}  // namespace suppliertest
