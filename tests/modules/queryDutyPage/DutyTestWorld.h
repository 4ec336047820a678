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
#include "routes/RoutePage.h"
#include "support/SessionTestSupport.h"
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
    std::unique_ptr<testsupport::SessionWorld> session;

    explicit DutyWorld(FakeBackOffice& server)
    {
        session = std::make_unique<testsupport::SessionWorld>(server);
        session->window.resize(430, 800);
        session->pageHost->resize(430, 800);
        session->overlay->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        toolkit::Navigator::instance().setRoutes({
            blankRoutePage("/sale"),
            routePage<QueryDutyBinding, QueryDutyView>("/query-duty"),
            routePage<SelectAreaBinding, SelectAreaView>("/select-area"),
            routePage<StaffDutyBinding, StaffDutyView>("/staff-duty"),
            routePage<DutyDetailBinding, DutyDetailView>("/duty-detail"),
        });
        auto* home = testsupport::SessionWorld::home();
        home->token = QStringLiteral("tok");
        home->userDetail = UserDetail::fromJson(Json::parse(R"({"id":17,"sysTenantId":5,"loginName":"owner@demo"})"));
    }
    ~DutyWorld()
    {
        QTest::qWait(50);  // late answers of this case stay in this case
        toolkit::Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        session.reset();
    }

    QWidget* page() const { return toolkit::Navigator::instance().currentPage(); }
    toolkit::LoadingOverlay* overlay() const { return session->overlay; }

    // Saves the window as a picture when VELMORA_SCREENSHOT_DIR is set, for a person to look at.
    void screenshot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(500);  // past the page transition
        if (!dir.isEmpty())
            QVERIFY(session->window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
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

// A label's text fits its width: nothing of it is cut off.
inline bool fits(const QLabel* label)
{
    if (label->wordWrap())
        return label->height() >= label->heightForWidth(label->width());
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width();
}

}  // namespace dutytest
