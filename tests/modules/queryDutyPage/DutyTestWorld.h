#pragma once

// A window with the shift-record routes (the real bindings and views) and a signed-in owner,
// the client pointed at the fake service; one per test case.

#include "constant/Messages.h"
#include "modules/queryDutyPage/dutyDetail/DutyDetailBinding.h"
#include "modules/queryDutyPage/dutyDetail/DutyDetailView.h"
#include "modules/queryDutyPage/queryDuty/QueryDutyBinding.h"
#include "modules/queryDutyPage/queryDuty/QueryDutyView.h"
#include "modules/queryDutyPage/staffDuty/StaffDutyBinding.h"
#include "modules/queryDutyPage/staffDuty/StaffDutyView.h"
#include "modules/queryDutyPage/widget/DutyRow.h"
#include "modules/selectArea/SelectAreaBinding.h"
#include "modules/selectArea/SelectAreaView.h"
#include "support/ScreenWorld.h"
#include "toolkit/ListContainer.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/ListPageLoadGate.h"
#include "widget/LoadRetryIcon.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace dutytest {

using Json = nlohmann::ordered_json;

struct DutyWorld {
    testsupport::ScreenWorld screens;

    explicit DutyWorld(FakeBackOffice& server) : screens(server, testsupport::ownerJson())
    {
        screens.window.resize(430, 800);
        screens.pageHost->resize(430, 800);
        screens.overlay->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        testsupport::ScreenWorld::home()->setDutyAreaId(-1);
        screens.open({testsupport::blankScreen("/sale"), testsupport::screen<QueryDutyBinding, QueryDutyView>("/query-duty"),
                      testsupport::screen<SelectAreaBinding, SelectAreaView>("/select-area"),
                      testsupport::screen<StaffDutyBinding, StaffDutyView>("/staff-duty"),
                      testsupport::screen<DutyDetailBinding, DutyDetailView>("/duty-detail")},
                     QStringLiteral("/sale"));
    }
    ~DutyWorld()
    {
        testsupport::waitForRequestsToEnd();  // late answers of this case stay in this case
        toolkit::Registry::instance().resetForTests();
    }

    QWidget* page() const { return screens.page(); }
    toolkit::LoadingOverlay* overlay() const { return screens.overlay; }

    // Saves the window as a picture when VELMORA_SCREENSHOT_DIR is set, for a person to look at.
    void screenshot(const QString& name)
    {
        if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOT_DIR"))
            return;
        screens.saveScreenshot(name);  // once the page has slid in and come to rest
    }
};

inline void setUpCase()
{
    qputenv("TZ", "UTC");
    tzset();
    Messages::install();
    toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
}

// The rows of the current page's lists that are laid out, in order.
template <class Row>
QList<Row*> shown(QWidget* page)
{
    QList<Row*> out;
    if (!page)
        return out;
    for (Row* row : page->findChildren<Row*>())
        if (row->isVisible())
            out << row;
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    return out;
}

inline ListPageLoadGate::Showing gateOf(QWidget* page)
{
    auto* gate = page ? page->findChild<ListPageLoadGate*>() : nullptr;
    return gate ? gate->showing() : ListPageLoadGate::Showing::Loading;
}

// `widget` as drawn is one colour all over: it shows nothing, no row and no picture.
inline bool drawsNothing(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// The list of `page` is on screen with room for rows, holds none and draws nothing in their place.
inline bool listShowsBlank(QWidget* page)
{
    auto* list = page ? page->findChild<toolkit::ListContainer*>() : nullptr;
    return list && list->isVisible() && list->rowCount() == 0 && list->height() > 100 && drawsNothing(list);
}

// A label's text fits its width: nothing of it is cut off.
inline bool fits(const QLabel* label)
{
    if (label->wordWrap())
        return label->height() >= label->heightForWidth(label->width());
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width();
}

}  // namespace dutytest
