// The transfer screens in every language with the demo data: nothing of their texts is cut, and
// in Arabic the rows are mirrored; the goods picker also in its wide layout. Why a line's quantity
// was refused is written whole under that quantity, in every direction and width.
#include "AllocateTestWorld.h"
#include "support/DisplayLanguage.h"
#include "support/FieldNotice.h"
#include "support/NumberEntry.h"
#include "support/TextFit.h"
#include "toolkit/Decimal.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace allocatetest;
using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

class TestAllocateLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    static void resizeTo(InventoryWorld& world, int width)
    {
        world.screen.useWindowSize(width, 800);  // a tablet's design size when wide, as the app does
        world.screen.overlay->resize(width, 800);
        toolkit::Navigator::instance().rebuildAll();
    }

    // From the open transfer editor, its goods picker with the second and fourth goods ticked.
    static bool pickTwoGoods(InventoryWorld& world, AllocateGoodAddController*& picker)
    {
        QTest::mouseClick(world.page()->findChild<QToolButton*>(QStringLiteral("editorAddGoods")), Qt::LeftButton);
        if (toolkit::Navigator::instance().currentRoute() != QLatin1String("/allocate-good-add"))
            return false;
        if (!QTest::qWaitFor([] { return shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3); }, testsupport::waitMs(30000)))
            return false;
        picker = toolkit::find<AllocateGoodAddController>();
        picker->toggle(1);
        picker->toggle(3);
        return true;
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        useTimeZone("UTC");
        installDemo(server);
        QVERIFY(server.start() > 0);
    }

    void screens_data() { addEveryLanguageRow(); }
    void screens()
    {
        QFETCH(QString, language);
        InventoryWorld world(server, allocateRoutes(), QStringLiteral("/sale"), shop(7));
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        nav.offAllNamed(QStringLiteral("/allocate"));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(2));
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-") + language));
        const InventoryListRow first = toolkit::find<AllocateController>()->groups().rowAt(1);

        nav.toNamed(QStringLiteral("/allocate-add"),
                    QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        auto* editor = toolkit::find<AllocateAddController>();
        QTRY_VERIFY(editor->isLoaded());
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-add-") + language));
        editor->chooseShop(10);
        editor->chooseDate(QDate(2026, 3, 9));
        AllocateGoodAddController* picker = nullptr;
        QVERIFY(pickTwoGoods(world, picker));
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-good-add-") + language));
        if (rtl || language == QLatin1String("en")) {
            resizeTo(world, 900);
            QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
            QVERIFY(shown<toolkit::ListContainer>("pickerRows")->property("wideLayout").toBool());
            QVERIFY(world.fits(world.page(), QStringLiteral("allocate-good-add-wide-") + language));
            resizeTo(world, 430);
            QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows"));
        }
        nav.back(QVariant::fromValue(toolkit::find<AllocateGoodAddController>()->result()));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        world.page()->findChildren<QuantityField*>().at(0)->setText(QStringLiteral("2.5"));
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-add-lines-") + language));
        if (rtl) {
            auto* field = world.page()->findChildren<QuantityField*>().front();
            QVERIFY(field->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the field at the left
        }
        nav.back();

        nav.toNamed(QStringLiteral("/allocate-detail"), QVariant::fromValue(Json {{"id", *first.id}, {"shopDetail", shop(7)}}));
        QTRY_VERIFY(world.page()->findChild<QLabel*>(QStringLiteral("documentCode")));
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-detail-") + language));
        if (rtl) {
            // A goods line's quantity stands at the left of its label.
            auto* line = world.page()->findChild<QWidget*>(QStringLiteral("documentLine"));
            QVERIFY(line);
            auto* figure = line->findChild<QLabel*>(QStringLiteral("figure"));
            QVERIFY(figure->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);
        }

        nav.toNamed(QStringLiteral("/allocate-accept"), QVariant::fromValue(Json {{"id", *first.id}}));
        QTRY_VERIFY(!world.page()->findChildren<QuantityField*>().isEmpty());
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-accept-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // A line's quantity that refused the thousands separator says why right under itself, from
    // either reading direction: the message is no wider than the field, wraps (inside a word too
    // long for the field as well) and the line grows for it, never cut and never under the goods
    // name beside it.
    void refusalSitsUnderItsQuantity_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"en", "de", "ar"}) {
            QTest::addRow("%s phone", language) << QString::fromLatin1(language) << 430;
            QTest::addRow("%s wide", language) << QString::fromLatin1(language) << 1200;
        }
    }
    void refusalSitsUnderItsQuantity()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        InventoryWorld world(server, allocateRoutes(), QStringLiteral("/sale"), shop(7));
        QVERIFY(useDisplayLanguage(language));
        resizeTo(world, width);
        auto& nav = toolkit::Navigator::instance();
        nav.offAllNamed(QStringLiteral("/allocate-add"),
                        QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        auto* editor = toolkit::find<AllocateAddController>();
        QTRY_VERIFY(editor->isLoaded());
        AllocateGoodAddController* picker = nullptr;
        QVERIFY(pickTwoGoods(world, picker));
        nav.back(QVariant::fromValue(picker->result()));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        QVERIFY(waitForStillness(world.screen.window));
        QuantityField* field = world.page()->findChildren<QuantityField*>().front();
        QWidget* line = field->parentWidget();
        const int lineHeight = line->height();
        field->setFocus();
        const QString typed = language == QLatin1String("de") ? QStringLiteral("5.") : QStringLiteral("5,");
        typeKeys(field, typed);
        QCOMPARE(field->text(), typed);
        QCOMPARE(field->notice(), tr_(QStringLiteral("小数点请用“.”：2.5")));
        QVERIFY(waitForStillness(world.screen.window));
        const QString fault = fieldNoticeFault(field, &world.screen.window, true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Under the line, not over it or the next: the goods name keeps its place and size.
        auto* name = line->findChild<QWidget*>(QStringLiteral("editorLineLabel"));
        QVERIFY(name);
        const QRect noticeRect(field->noticeLabel()->mapTo(&world.screen.window, QPoint()), field->noticeLabel()->size());
        QVERIFY(noticeRect.top() > QRect(name->mapTo(&world.screen.window, QPoint()), name->size()).bottom());
        QCOMPARE(line->height(), lineHeight);
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-add-refusal-%1-%2").arg(language).arg(width)));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // The running total adds what each line's field holds as taken, typed through the keys in
    // each language: the figures Save sends. A thousands separator typed stays in its field,
    // marked, and the line is no number (it adds nothing) until corrected; pasted, it is refused
    // whole and the line keeps its figure.
    void totalAddsWhatTheLinesHold_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("grouping");
        QTest::newRow("en") << "en" << "." << ",";
        QTest::newRow("de") << "de" << "," << ".";
        QTest::newRow("ar") << "ar" << QString::fromUtf8("٫") << QString::fromUtf8("٬");
        QTest::newRow("ar, Latin marks") << "ar" << "." << ",";
    }
    void totalAddsWhatTheLinesHold()
    {
        QFETCH(QString, language);
        QFETCH(QString, point);
        QFETCH(QString, grouping);
        InventoryWorld world(server, allocateRoutes(), QStringLiteral("/sale"), shop(7));
        QVERIFY(useDisplayLanguage(language));
        const auto ltr = qScopeGuard([] { qApp->setLayoutDirection(Qt::LeftToRight); });
        auto& nav = toolkit::Navigator::instance();
        nav.offAllNamed(QStringLiteral("/allocate-add"),
                        QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        auto* editor = toolkit::find<AllocateAddController>();
        QTRY_VERIFY(editor->isLoaded());
        editor->chooseShop(10);
        editor->chooseDate(QDate(2026, 3, 9));
        AllocateGoodAddController* picker = nullptr;
        QVERIFY(pickTwoGoods(world, picker));
        nav.back(QVariant::fromValue(picker->result()));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        const auto fields = world.page()->findChildren<QuantityField*>();
        QuantityField* first = fields.at(0);
        QuantityField* second = fields.at(1);
        const auto total = [] {
            auto* label = shown<QLabel>("allocateTotal");
            return label ? label->text() : QStringLiteral("(no total)");
        };

        first->setFocus();
        typeKeys(first, QStringLiteral("5"));
        second->setFocus();
        typeKeys(second, QStringLiteral("2") + point + QStringLiteral("5"));
        QTRY_COMPARE(total(), QStringLiteral("7.50"));

        // Kept where typed, with the digits typed after it: never read as 5000 or 5.
        first->setFocus();
        typeKeys(first, grouping + QStringLiteral("000"));
        QVERIFY(first->typingRefused());
        QCOMPARE(first->text(), QStringLiteral("5") + grouping + QStringLiteral("000"));
        QVERIFY(!Decimal::fromText(first->storedText()));
        QCOMPARE(total(), QStringLiteral("2.50"));
        // Refused whole: a paste over the whole text.
        second->setFocus();
        replaceNumber(second, QStringLiteral("1") + grouping + QStringLiteral("000"), true);
        QVERIFY(second->typingRefused());
        QCOMPARE(second->storedText(), QStringLiteral("2.5"));
        QCOMPARE(total(), QStringLiteral("2.50"));

        // Sending at once is held like Save: nothing goes out, the keyboard goes to the field.
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("allocateSendAndReceive"), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.requestsTo("/m/app/stockInOut/add").size(), size_t(0));

        // Corrected, the figures the total adds are those Save sends.
        first->setFocus();
        replaceNumber(first, QStringLiteral("50"), false);
        second->setFocus();
        QTest::keyClick(second, Qt::Key_End);
        typeKeys(second, QStringLiteral("1"));
        QVERIFY(!first->typingRefused() && !second->typingRefused());
        QCOMPARE(total(), QStringLiteral("52.51"));
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo("/m/app/stockInOut/add").size(), size_t(1));
        const Json body = server.requestsTo("/m/app/stockInOut/add").front().json();
        Decimal sent;
        for (const Json& line : body["stockInOutDetails"])
            sent += Decimal::of(line["totalNum"].get<double>());
        QCOMPARE(sent.toFixed(2), QStringLiteral("52.51"));
        QVERIFY(waitForRequestsToEnd());
    }
};

QTEST_MAIN(TestAllocateLanguages)
#include "tst_allocate_languages.moc"
