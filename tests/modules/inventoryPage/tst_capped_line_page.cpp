// The capped-line page of the kit (purchase receiving, purchase return, transfer receiving): the
// lines with quantity fields capped at what remains, the check, the submission and the closing.

#include "InventoryTestWorld.h"
#include "support/NumberEntry.h"
#include "modules/inventoryPage/kit/CappedLinePageController.h"
#include "modules/inventoryPage/kit/CappedLinePageView.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/LoadRetryIcon.h"
#include "widget/QuantityField.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>

using namespace inventorytest;
using namespace testsupport;

namespace {

// The fake service is scripted and its request log queried by these two paths. Both kinds below
// repeat them as literals, so a changed path has to be changed in all three places, or the page
// asks for something the scripts don't answer.
const std::string cappedLinePageLoadPath = "/m/app/capped/list";
const std::string cappedLinePageSubmitPath = "/m/app/capped/add";

// The remaining quantity is total minus received: Rice with 8.0 and 3.0 gives 5.0. It is not
// clamped here, so 2.0 and 3.0 give -1.0, and negativeRestSettlesAtZero relies on that reaching
// the page. A missing key throws out of at(), which the load has to turn into a failure.
CappedLine readLine(const Json& element)
{
    CappedLine line;
    line.source = element;
    line.label = QString::fromStdString(element.at("goodsName").get<std::string>());
    const Json& total = element.at("totalNum");
    const Json& received = element.at("receiveNum");
    // at() proves that the keys exist, not what they hold. Text or null in either quantity ends
    // the load with an exception instead of giving a wrong cap.
    if (!total.is_number() || !received.is_number())
        throw std::runtime_error("quantities are not numbers");
    line.remaining = total.get<double>() - received.get<double>();
    // The unit is optional: when it is absent or not an integer, the line keeps the default of
    // CappedLine and the load goes on.
    if (auto unit = element.find("unit"); unit != element.end() && unit->is_number_integer())
        line.unit = unit->get<long long>();
    return line;
}

// As the purchase receiving: prefilled, a value that reads as zero is not given, no guard, a set as result.
const CappedLineKind prefilledKind {
    .loadPath = "/m/app/capped/list",
    .submitPath = "/m/app/capped/add",
    .readLine = &readLine,
    .prefill = CappedLineKind::Prefill::Remaining,
    .given = CappedLineKind::Given::NonZeroValue,
    .wholeCapForUnitTwo = false,
    .titleKey = "接收",
    .saveKey = "确定5",
    .itemKey = "商品1",
    .quantityKey = "数量1",
    .memoLabelKey = "备注2",
    .dialogTitleKey = "是否接收",
    .dialogTextKey = "库存数量将会被更改",
    .dialogCancelKey = "取消3",
    .dialogConfirmKey = "确定6",
    .noneGivenKey = "接收数量不能为空或",
    .confirmGuarded = false,
    .resultIsSet = true,
};

// As the transfer receiving: empty fields with the remaining quantity as hint, "0" alone is not
// given, the second stage of the cap, code 1007 with its own toast.
const CappedLineKind emptyKind {
    .loadPath = "/m/app/capped/list",
    .submitPath = "/m/app/capped/add",
    .readLine = &readLine,
    .prefill = CappedLineKind::Prefill::Empty,
    .given = CappedLineKind::Given::NotExactlyZero,
    .wholeCapForUnitTwo = true,
    .titleKey = "接收3",
    .saveKey = "确定11",
    .itemKey = "商品7",
    .quantityKey = "数量4",
    .memoLabelKey = "备注7",
    .dialogTitleKey = "是否接收1",
    .dialogTextKey = "商品库存数量将会被改变",
    .dialogCancelKey = "取消7",
    .dialogConfirmKey = "确定11",
    .noneGivenKey = "接收数量不能为空或0",
    .confirmGuarded = true,
    .refusalCode = 1007,
    .refusalKey = "商品接收数大于可以接收的数量",
};

// A template over the kind makes two distinct controller types, so the registry can hold and find
// each by its type. A reference parameter needs an object with static storage, which is why the
// kinds stay at namespace scope.
template <const CappedLineKind& Kind>
class CappedLineTestController : public CappedLinePageController {
public:
    CappedLineTestController() : CappedLinePageController(Kind) {}
    void onInit() override
    {
        // The id has to be read before load(), because loadParams() puts it into the request. An
        // argument without "id" gives 0.
        docId = toolkit::Navigator::instance().arguments().value<Json>().value("id", 0);
        load();
    }
    long long docId = 0;

protected:
    Json loadParams() const override { return Json {{"docId", docId}}; }
    // The line's id comes from the JSON row kept in source, the number and the text from the
    // entry. refusalKeepsEverything compares the dumped body with a literal, so a key added,
    // renamed or moved here has to follow there.
    Json submitBody(const std::vector<GivenLine>& given) const override
    {
        Json lines = Json::array();
        for (const GivenLine& g : given)
            lines.push_back(Json {{"id", g.line->source.at("id")}, {"num", g.value}, {"text", g.text.toStdString()}});
        return Json {{"detailList", lines}, {"memo", memoController.text().toStdString()}, {"docId", docId}};
    }
};
template <const CappedLineKind& Kind>
struct PageBinding {
    void dependencies()
    {
        // PageView finds the controller by this same type in its constructor, so the registration
        // has to come before the view is built.
        toolkit::Registry::instance().lazyPut<CappedLineTestController<Kind>>([] { return new CappedLineTestController<Kind>; });
    }
};
template <const CappedLineKind& Kind>
class PageView : public CappedLinePageView {
public:
    // The lookup runs while the base class is being constructed, so the controller exists before
    // the base view lays anything out.
    PageView() : CappedLinePageView(toolkit::find<CappedLineTestController<Kind>>()) {}
};

Json line(long long id, const char* name, double total, double received, int unit = 1)
{
    return Json {{"id", id}, {"goodsName", name}, {"totalNum", total}, {"receiveNum", received}, {"unit", unit}};
}

// Rice: 5 remaining; Salt: 2.5 remaining (unit 2 pieces); Oil: fully received.
Json threeLines()
{
    return Json::array({line(1, "Rice", 8.0, 3.0), line(2, "Salt", 4.0, 1.5, 2), line(3, "Oil", 2.0, 2.0)});
}

FakeBackOffice::Response cappedLinePageLinesAnswer(const Json& data)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", data));
}

}  // namespace

// Tests share one running service, while the window world is rebuilt for each opened page and
// dropped in cleanup(). Time for the tap guard comes from the member now, so a test decides when a
// second tap counts as a new one.
class TestCappedLinePage : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    // Declared after the service, so that it is destroyed first: the pages go before the service
    // they talk to.
    std::unique_ptr<InventoryWorld> world;
    // Starts an hour ahead of the system clock and then moves by hand, 10 seconds per test and 1
    // second per advance(). Two taps without an advance between them carry the same time.
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 3600'000;
    // Becomes ready when the opened page closes and then holds the page's result, which
    // givenLines() compares per kind.
    Future<QVariant> closed;

    // Returns as soon as the page is pushed, before its lines have arrived, so callers wait for
    // isLoaded() first. The id 41 passed here is what the tests look for in the load's parameters
    // and in the submitted docId.
    template <const CappedLineKind& Kind>
    CappedLineTestController<Kind>* open()
    {
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<PageBinding<Kind>, PageView<Kind>>("/capped")}, QString());
        closed = toolkit::Navigator::instance().toNamed(QStringLiteral("/capped"), QVariant::fromValue(json(R"({"id":41})")));
        auto* c = toolkit::find<CappedLineTestController<Kind>>();
        return c;
    }
    // Tests index this list by row, so the fields have to be created in line order: 0 is Rice, 1
    // is Salt, 2 is Oil.
    QList<QuantityField*> fields() const { return world->page()->findChildren<QuantityField*>(); }
    // Searches from the window rather than the page, so that a dialog's buttons are found as well
    // as the page's own. Hidden widgets of the same name are passed over, and of several visible
    // ones the last is clicked. A failed check here leaves this helper but not the calling test.
    void tap(const char* name) const
    {
        QWidget* w = nullptr;
        for (QWidget* candidate : world->page()->window()->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (candidate->isVisible())
                w = candidate;
        QVERIFY2(w, name);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // The old text is removed first, since a prefilled "5.00" would otherwise be added to. With an
    // empty text the field is simply left empty, which givenLines() uses.
    void type(QuantityField* field, const QString& text) const
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Parsed bodies of the submissions in the order the service recorded them, so index 1 is the
    // second attempt.
    std::vector<Json> sent() const
    {
        std::vector<Json> out;
        for (const auto& r : server.requestsTo(cappedLinePageSubmitPath))
            out.push_back(r.json());
        return out;
    }
    void advance() { now += 1000; }

private slots:
    void initTestCase()
    {
        installEnglish();
        // The guard reads the member through the captured this, so no real waiting is needed
        // between taps.
        DoubleTapGuard::clockMs() = [this] { return now; };
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        // Keeps the first tap of a test clear of the last guarded tap of the test or data row
        // before it.
        now += 10'000;
        server.clearScripts();
    }
    void cleanup()
    {
        // Running requests have to end while the page that waits for them still exists; after that
        // the world can go.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
    }

    // The load asks for the document's lines; prefilled fields hold what remains, with two decimals.
    void prefilledWithWhatRemains()
    {
        server.on("GET", cappedLinePageLoadPath, [](const FakeBackOffice::Request&) { return cappedLinePageLinesAnswer(threeLines()); });
        auto* c = open<prefilledKind>();
        QTRY_VERIFY(c->isLoaded());
        QVERIFY(world->settled());
        const auto asked = server.requestsTo(cappedLinePageLoadPath);
        QCOMPARE(asked.size(), size_t(1));
        // The id travels as a query parameter and so arrives as text. A 0 here would mean that
        // load() ran before the id was read.
        QCOMPARE(asked[0].params.at("docId"), std::string("41"));
        QStringList texts;
        for (QuantityField* f : fields())
            texts << f->text();
        QCOMPARE(texts, (QStringList {"5.00", "2.50", "0.00"}));
        // A label whose text is wider than itself would be drawn cut off, so the text is measured
        // in the label's own font.
        for (QLabel* label : world->page()->findChildren<QLabel*>(QStringLiteral("cappedLineLabel")))
            QVERIFY(label->isVisible() && label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        world->shot(QStringLiteral("capped_line_page"));
    }

    // What a user types is kept within what remains of the line.
    void typedQuantitiesAreCapped_data()
    {
        QTest::addColumn<bool>("prefilled");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above the rest") << true << 0 << "7" << "5.00";
        // A value equal to the rest stays as typed, "5" and not "5.00": the cap rewrites what lies
        // above the rest and leaves other entries alone.
        QTest::newRow("equal stays") << true << 0 << "5" << "5";
        QTest::newRow("below stays") << true << 0 << "3.5" << "3.5";
        QTest::newRow("leading zero dropped") << true << 0 << "05" << "5";
        // Salt has 4.0 - 1.5 = 2.5 left, so 3 is replaced by the cap, written with two decimals.
        QTest::newRow("decimal rest") << true << 1 << "3" << "2.50";
        QTest::newRow("fully received") << true << 2 << "1" << "0.00";
        QTest::newRow("empty field: above the rest") << false << 0 << "7" << "5.00";
        // The key for the third decimal is dropped and the text is not rounded, so 1.255 leaves
        // 1.25 rather than 1.26.
        QTest::newRow("empty field: third decimal refused") << false << 0 << "1.255" << "1.25";
        QTest::newRow("empty field: fully received") << false << 2 << "4" << "0.00";
    }
    void typedQuantitiesAreCapped()
    {
        QFETCH(bool, prefilled);
        QFETCH(int, row);
        QFETCH(QString, typed);
        server.on("GET", cappedLinePageLoadPath, [](const FakeBackOffice::Request&) { return cappedLinePageLinesAnswer(threeLines()); });
        // The two kinds give unrelated controller types, so one branch is cast to the common base
        // to give the conditional a type.
        CappedLinePageController* c = prefilled ? static_cast<CappedLinePageController*>(open<prefilledKind>()) : open<emptyKind>();
        QTRY_VERIFY(c->isLoaded());
        QVERIFY(world->settled());
        QuantityField* field = fields()[row];
        if (!prefilled) {
            QVERIFY(field->text().isEmpty());
            // The cap of an empty field is shown as its hint, so the user sees the limit without a
            // value being entered for them.
            QCOMPARE(field->placeholderText(), QStringList({"5.00", "2.50", "0.00"})[row]);
        }
        type(field, typed);
        // The expected column is written with a point and has to be turned into the mark the field
        // displays before comparing, so it is read raw here instead of through QTEST.
        QCOMPARE(field->text(), testsupport::inDisplayMark(*static_cast<QString*>(QTest::qData("shown", qMetaTypeId<QString>()))));
        // The controller's text is what the submission works from, so a cap applied to the field
        // alone would show one number and send another. The cursor is checked too: after a rewrite
        // it stands at the end.
        QCOMPARE(c->numControllers[size_t(row)]->text(), field->text());
        QCOMPARE(field->cursorPosition(), field->text().size());
    }

    // The quantity received or returned is the number meant, in English, German and Arabic: the
    // language's decimal mark is the point, Arabic digits are digits; a paste that cannot be taken whole keeps the
    // field's text; a quantity lowered to what remains says so at the field. The body carries
    // what the field shows.
    void readsTheNumberMeant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("prefilled");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("sent");
        for (const char* language : {"en", "de", "ar"}) {
            // Puts the language in as the first column and hands back the row, so the lines below
            // fill in the other seven columns. Five cases in three languages make fifteen rows.
            const auto row = [language](const char* name) -> QTestData& { return QTest::addRow("%s %s", language, name) << QString::fromLatin1(language); };
            // Each language's own decimal mark: the other one is a thousands separator there, refused.
            const QString point = QLatin1String(language) == QLatin1String("de") ? QStringLiteral(",") : QStringLiteral(".");
            row("1 point 5 of 2.50 stays 1.5") << true << 1 << "typed" << QString(QStringLiteral("1") + point + QStringLiteral("5")) << "1.5" << "" << 1.5;
            row("0 point 5 pasted") << true << 1 << "pasted" << QString(QStringLiteral("0") + point + QStringLiteral("5")) << "0.5" << "" << 0.5;
            row("Arabic digits") << true << 1 << "typed" << QString::fromUtf8("١٫٥") << "1.5" << "" << 1.5;
            // "1.5.0", or "1,5,0" in German, has no single meaning, so the paste leaves the
            // prefilled "2.50" and the notice names the reason.
            row("second point refused") << true << 1 << "pasted" << QString(QStringLiteral("1") + point + QStringLiteral("5") + point + QStringLiteral("0"))
                                        << "2.50" << "只能有一个小数点" << 2.5;
            row("above the rest lowered, said") << false << 0 << "typed" << "7" << "5.00" << "数量已降至该行上限" << 5.0;
        }
    }
    void readsTheNumberMeant()
    {
        QFETCH(QString, language);
        QFETCH(bool, prefilled);
        QFETCH(int, row);
        QFETCH(QString, mode);
        QFETCH(QString, input);
        QFETCH(QString, message);
        QFETCH(double, sent);
        toolkit::Translations::instance().setLocale(QLocale(language));
        server.on("GET", cappedLinePageLoadPath, [](const FakeBackOffice::Request&) { return cappedLinePageLinesAnswer(threeLines()); });
        server.onEnvelope("POST", cappedLinePageSubmitPath, 200, "success");
        // The count of submissions below has to cover this data row alone.
        server.clearRequests();
        CappedLinePageController* c = prefilled ? static_cast<CappedLinePageController*>(open<prefilledKind>()) : open<emptyKind>();
        QTRY_VERIFY(c->isLoaded());
        QVERIFY(world->settled());
        QuantityField* field = fields()[row];
        field->setFocus();
        replaceNumber(field, input, mode == QLatin1String("pasted"));
        QCOMPARE(field->text(), testsupport::inDisplayMark(*static_cast<QString*>(QTest::qData("shown", qMetaTypeId<QString>()))));
        const QString expected = message.isEmpty() ? QString() : tr_(message);
        QCOMPARE(field->notice(), expected);
        QCOMPARE(field->noticeLabel() ? field->noticeLabel()->text() : QString(), expected);
        tap("cappedSave");
        // Whether the save is held depends on the field's own state, not on a column. When it is
        // held, no dialog opens and nothing is sent; otherwise the flow runs through to the closed
        // page.
        if (field->typingRefused()) {
            // A field that kept less than was typed holds the save and takes the keyboard.
            QTRY_COMPARE(world->toast(), T("标红的输入框里的内容不是数字或已被截短，请先更正"));
            QVERIFY(field->hasFocus());
            QVERIFY(!toolkit::Navigator::instance().isPopupOpen());
            // The fetched column named sent hides the method of the same name, hence this->.
            QCOMPARE(this->sent().size(), size_t(0));
            // The locale is shared by the whole process, so it is put back on this early way out
            // as well as at the end.
            toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
            return;
        }
        QTRY_VERIFY(toolkit::Navigator::instance().isPopupOpen());
        tap("dialogConfirm");
        QTRY_VERIFY(closed.isReady());
        QCOMPARE(this->sent().size(), size_t(1));
        // Stays empty when the line is missing from the body, so an unsent line can't pass for a
        // sent 0. Line ids are the row plus one: row 1 is Salt with id 2.
        std::optional<double> num;
        const Json body = this->sent()[0];
        for (const Json& l : body["detailList"])
            if (l["id"] == Json(row + 1))
                num = l["num"].get<double>();
        QVERIFY(num);
        QCOMPARE(*num, sent);
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }

    // A line whose received quantity passed what was sent caps at zero and settles.
    void negativeRestSettlesAtZero()
    {
        // 2.0 sent and 3.0 received leave -1.0. Capping at that would put a negative number in the
        // field, so the typed 3 has to end at 0.00.
        server.on("GET", cappedLinePageLoadPath, [](const FakeBackOffice::Request&) { return cappedLinePageLinesAnswer(Json::array({line(1, "Rice", 2.0, 3.0)})); });
        auto* c = open<emptyKind>();
        QTRY_VERIFY(c->isLoaded());
        QVERIFY(world->settled());
        type(fields()[0], QStringLiteral("3"));
        QCOMPARE(fields()[0]->text(), testsupport::inDisplayMark(QStringLiteral("0.00")));
    }

    // Which lines are sent, in line order, and the toast when none is.
    void givenLines_data()
    {
        QTest::addColumn<bool>("prefilled");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("sentIds");
        // "0." reads as zero and the empty field has no value, so of three lines the first alone
        // is sent.
        QTest::newRow("prefilled: zero values left out") << true << QStringList {"1.5", "", "0."} << "1";
        QTest::newRow("prefilled: as prefilled") << true << QStringList {"5.00", "2.50", "0.00"} << "1,2";
        QTest::newRow("prefilled: nothing") << true << QStringList {"", "0.00", "0"} << "";
        QTest::newRow("empty: 0.00 is given") << false << QStringList {"0", "", "0.00"} << "3";
        QTest::newRow("empty: nothing") << false << QStringList {"0", "", ""} << "";
    }
    void givenLines()
    {
        QFETCH(bool, prefilled);
        QFETCH(QStringList, typed);
        QFETCH(QString, sentIds);
        server.on("GET", cappedLinePageLoadPath, [](const FakeBackOffice::Request&) { return cappedLinePageLinesAnswer(threeLines()); });
        server.onEnvelope("POST", cappedLinePageSubmitPath, 200, "success");
        CappedLinePageController* c = prefilled ? static_cast<CappedLinePageController*>(open<prefilledKind>()) : open<emptyKind>();
        QTRY_VERIFY(c->isLoaded());
        QVERIFY(world->settled());
        for (int i = 0; i < typed.size(); ++i)
            type(fields()[i], typed[i]);
        tap("cappedSave");
        // The dialog opens whatever was entered; the check for given lines runs on its confirm.
        // That is why the toast for an empty submission appears with the dialog still open.
        QTRY_VERIFY(toolkit::Navigator::instance().isPopupOpen());
        tap("dialogConfirm");
        if (sentIds.isEmpty()) {
            QTRY_COMPARE(world->toast(), T(prefilled ? "接收数量不能为空或" : "接收数量不能为空或0"));
            QVERIFY(toolkit::Navigator::instance().isPopupOpen());
            QVERIFY(sent().empty());
            return;
        }
        QTRY_VERIFY(closed.isReady());
        const std::vector<Json> bodies = sent();
        QCOMPARE(bodies.size(), size_t(1));
        QStringList ids;
        for (const Json& l : bodies[0]["detailList"])
            ids << QString::number(l["id"].get<long long>());
        QCOMPARE(ids.join(','), sentIds);
        // The two kinds close with different result types: a list holding "refreshData" when
        // resultIsSet is true, the bare text otherwise. The page that opened this one has to read
        // the matching form.
        if (prefilled)
            QCOMPARE(closed.result().toStringList(), QStringList {"refreshData"});
        else
            QCOMPARE(closed.result().toString(), QStringLiteral("refreshData"));
        QVERIFY(!toolkit::Navigator::instance().isPopupOpen());
    }

    // A refused submission keeps the dialog and the entries; the next confirm sends again.
    void refusalKeepsEverything_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("toast");
        QTest::newRow("1007: its own text") << 1007 << T("商品接收数大于可以接收的数量");
        // The expected toast is built from the same code and message the service answers with, so
        // the test does not repeat the wording of the failure text.
        const Json busy = FakeBackOffice::envelope(500, "busy");
        QTest::newRow("other: the coded failure") << 500 << ZorvRequestResult::failureMessage(busy);
    }
    void refusalKeepsEverything()
    {
        QFETCH(int, code);
        server.on("GET", cappedLinePageLoadPath, [](const FakeBackOffice::Request&) { return cappedLinePageLinesAnswer(threeLines()); });
        int answered = 0;
        // The first submission gets the refusal and the later ones succeed, so one script serves
        // both confirms.
        server.on("POST", cappedLinePageSubmitPath, [code, &answered](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(answered++ == 0 ? FakeBackOffice::envelope(code, "busy") : FakeBackOffice::envelope(200, "success"));
        });
        auto* c = open<emptyKind>();
        QTRY_VERIFY(c->isLoaded());
        QVERIFY(world->settled());
        type(fields()[0], QStringLiteral("2"));
        c->memoController.setText(QStringLiteral("late van"));
        tap("cappedSave");
        QTRY_VERIFY(toolkit::Navigator::instance().isPopupOpen());
        tap("dialogConfirm");
        QFETCH(QString, toast);
        QTRY_COMPARE(world->toast(), toast);
        // A submit while the first is still running does nothing, so the second confirm has to
        // wait until the page is no longer busy.
        QTRY_VERIFY(!c->isBusy);
        QVERIFY(toolkit::Navigator::instance().isPopupOpen());
        QCOMPARE(fields()[0]->text(), QStringLiteral("2"));
        world->overlay()->dismiss();
        // This kind guards its confirm against double taps; without the extra second the next tap
        // could be swallowed.
        advance();
        tap("dialogConfirm");
        QTRY_VERIFY(closed.isReady());
        QCOMPARE(sent().size(), size_t(2));
        // The second body carries the same entries as before the refusal. The number goes out as
        // 2.0 and the typed text as "2", side by side.
        QCOMPARE(sent()[1].dump(), json(R"({"detailList":[{"id":1,"num":2.0,"text":"2"}],"memo":"late van","docId":41})").dump());
    }

    // A confirm while the first submission is on its way sends nothing more, even past the tap guard.
    void secondConfirmWhileSendingDoesNothing()
    {
        server.on("GET", cappedLinePageLoadPath, [](const FakeBackOffice::Request&) { return cappedLinePageLinesAnswer(threeLines()); });
        server.on("POST", cappedLinePageSubmitPath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"));
        });
        // Keeps the answer back until release(), so the second submit surely falls into the time
        // when the first is on its way.
        server.hold(cappedLinePageSubmitPath);
        auto* c = open<emptyKind>();
        QTRY_VERIFY(c->isLoaded());
        QVERIFY(world->settled());
        type(fields()[0], QStringLiteral("1"));
        // submit() is called directly, past the dialog and its tap guard, so what is tested is the
        // controller's own protection.
        Future<bool> first = c->submit();
        QVERIFY(world->overlay()->isShowingLoading());
        QTRY_COMPARE(server.heldCount(cappedLinePageSubmitPath), 1);
        advance();
        Future<bool> second = c->submit();
        // The second call is answered at once with false, without a request. The spinner belongs
        // to the first call and has to survive the second.
        QVERIFY(second.isReady() && !second.result());
        QVERIFY(world->overlay()->isShowingLoading());
        server.release(cappedLinePageSubmitPath);
        QVERIFY(waitFor(first));
        QVERIFY(first.result());
        QVERIFY(!world->overlay()->isShowingLoading());
        QCOMPARE(sent().size(), size_t(1));
    }

    // A load that fails shows the failure toast and the retry icon; the retry loads the lines.
    void failedLoadRetries_data()
    {
        // Three ways to fail: a refusing code, a data value of the wrong shape, and a line without
        // quantities, where readLine throws out of at().
        QTest::addColumn<QString>("answer");
        QTest::newRow("service error") << R"({"code":500,"msg":"busy"})";
        QTest::newRow("data not a list") << R"({"code":200,"msg":"success","data":{}})";
        QTest::newRow("line without quantities") << R"({"code":200,"msg":"success","data":[{"id":1,"goodsName":"Rice"}]})";
    }
    void failedLoadRetries()
    {
        QFETCH(QString, answer);
        int asked = 0;
        const Json bad = Json::parse(answer.toStdString());
        // The first load gets the bad answer and the next one good lines, so the page can recover
        // through the retry icon alone.
        server.on("GET", cappedLinePageLoadPath, [&asked, bad](const FakeBackOffice::Request&) {
            return asked++ == 0 ? FakeBackOffice::json(bad) : cappedLinePageLinesAnswer(threeLines());
        });
        auto* c = open<prefilledKind>();
        QTRY_VERIFY(c->loadFailed());
        QVERIFY(!world->toast().isEmpty());
        QVERIFY(world->settled());
        world->overlay()->dismiss();
        advance();
        auto* retry = world->page()->findChild<LoadRetryIcon*>();
        QTRY_VERIFY(retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(c->isLoaded());
        QCOMPARE(fields().size(), 3);
        QTRY_VERIFY(fields()[0]->isVisible());
    }
};

// The test class is defined in a .cpp file, so its moc output has to be included below the class,
// under this file's own name.
QTEST_MAIN(TestCappedLinePage)
#include "tst_capped_line_page.moc"
