#pragma once

// The production screens' tests: Ann (tenant 5, id 8, duty 21) on shop 17 "S1" of area 3 "North".

#include "../InventoryTestWorld.h"
#include "toolkit/ListContainer.h"

#include <QApplication>
#include <QPushButton>

namespace producttest {

using inventorytest::json;

inline const Json productShop = Json::parse(R"({"setAreaId":3,"setAreaName":"North","shopId":17,"shopName":"S1"})");
inline const Json user = Json::parse(R"({"id":8,"name":"Ann","sysTenantId":5,"userDutyId":21})");

// A visible widget of the current page (or of any popup when `anywhere`) by object name.
template <class T = QWidget>
T* productShown(const char* name, bool anywhere = false)
{
    QList<T*> found;
    if (anywhere) {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* t = qobject_cast<T*>(w); t && w->objectName() == QLatin1String(name))
                found << t;
    } else if (QWidget* page = toolkit::Navigator::instance().currentPage()) {
        found = page->findChildren<T*>(QString::fromLatin1(name));
    }
    for (T* w : found)
        if (w->isVisible())
            return w;
    return nullptr;
}

inline bool productClickRow(const char* list, int row)
{
    auto* l = productShown<toolkit::ListContainer>(list);
    QWidget* w = l ? l->rowWidget(row) : nullptr;
    if (!w)
        return false;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, w->geometry().center());
    return true;
}

// Whether row `row` of `list` lies inside the window and its texts are drawn whole.
inline bool rowOnScreen(const char* list, int row)
{
    auto* l = productShown<toolkit::ListContainer>(list);
    QWidget* w = l ? l->rowWidget(row) : nullptr;
    if (!w || !w->isVisible())
        return false;
    const QRect inWindow(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return w->window()->rect().contains(inWindow.center()) && w->window()->childAt(inWindow.center()) != nullptr;
}

}  // namespace producttest
