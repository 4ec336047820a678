#include "../loginPage/LoginTestSupport.h"
#include "widget/PickerRow.h"

#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;
using Json = nlohmann::ordered_json;

namespace {
const std::string kSelectAreaPath = "/m/zorvApp/employeeFlow/getSetArea";
}

class TestSelectArea : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    std::unique_ptr<SessionWorld> world;
    Future<QVariant> result;

    void openPicker(long long current)
    {
        useWindow(*world, false);
        installRoutes();
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        result = nav.toNamed(QStringLiteral("/select-area"), QVariant::fromValue(Json {{"setAreaId", current}}));
    }
    QList<PickerRow*> rows() { return Navigator::instance().currentPage()->findChildren<PickerRow*>(); }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        setUpClient(&clock);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", kSelectAreaPath, 200, "success",
                          Json::array({Json {{"id", 4}, {"name", "Bar"}}, Json {{"id", 9}, {"name", "Terrace"}, {"extra", true}}}));
        world = std::make_unique<SessionWorld>(server);
        SessionWorld::home()->setToken("T1");
        SessionWorld::home()->userDetail = UserDetail::fromJson(Json::parse(R"({"id":17,"sysTenantId":5})"));
        SessionWorld::home()->setDutyAreaId(4);
    }
    void cleanup()
    {
        world.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void marksAndReturnsTheChosenArea()
    {
        openPicker(9);
        QTRY_COMPARE(rows().size(), 2);
        QCOMPARE(server.requestsTo(kSelectAreaPath)[0].params.at("sysTenantId"), std::string("5"));
        QVERIFY(!rows()[0]->isMarked());
        QVERIFY(rows()[1]->isMarked());
        QTest::mouseClick(rows()[1], Qt::LeftButton);  // already marked: nothing
        QVERIFY(waitForRequestsToEnd());  // what the tap set off has run
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/select-area"));
        QTest::mouseClick(rows()[0], Qt::LeftButton);
        QVERIFY(waitFor(result));
        QCOMPARE(result.result().value<Json>().dump(), std::string(R"({"setAreaId":4})"));
        // The caller stores the duty area, not the picker.
        QCOMPARE(SessionWorld::pref("dutyAreaId"), QString());
    }

    void noneChosenMarksNothing()
    {
        openPicker(-1);
        QTRY_COMPARE(rows().size(), 2);
        QVERIFY(!rows()[0]->isMarked() && !rows()[1]->isMarked());
    }

    void failedListLeavesTheScreenBlank()
    {
        server.onEnvelope("GET", kSelectAreaPath, 500, "x");
        openPicker(4);
        QTRY_VERIFY(!server.requestsTo(kSelectAreaPath).empty());
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(rows().isEmpty());
        QVERIFY(!Navigator::instance().currentPage()->findChild<QWidget*>(QStringLiteral("areaList")));
    }
};

QTEST_MAIN(TestSelectArea)
#include "tst_select_area.moc"
