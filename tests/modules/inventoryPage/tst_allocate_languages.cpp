// The transfer screens in every language with the demo data: nothing of their texts is cut, and
// in Arabic the rows are mirrored; the goods picker also in its wide layout.
#include "AllocateTestWorld.h"
#include "support/DisplayLanguage.h"
#include "support/TextFit.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

#include <QToolButton>

using namespace allocatetest;
using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

toolkit::ListContainer* listOf(QWidget* page, const char* name)
{
    auto* l = page ? page->findChild<toolkit::ListContainer*>(QString::fromLatin1(name)) : nullptr;
    return l && l->isVisible() ? l : nullptr;
}

}  // namespace

class TestAllocateLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    static bool checkFit(InventoryWorld& world, const QString& name)
    {
        if (!world.settled())
            return false;
        QTest::qWait(100);
        const QStringList clipped = clippedTexts(world.page());
        if (!clipped.isEmpty()) {
            qWarning("%s: %s", qPrintable(name), qPrintable(clipped.join(QLatin1Char('\n'))));
            return false;
        }
        return world.shot(name);
    }
    static void resizeTo(InventoryWorld& world, int width)
    {
        world.screen.useWindowSize(width, 800);  // a tablet's design size when wide, as the app does
        world.screen.overlay->resize(width, 800);
        toolkit::Navigator::instance().rebuildAll();
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        useTimeZone("UTC");
        installDemo(server);
        QVERIFY(server.start() > 0);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "zh_CN", "zh_TW", "ja", "ko", "vi", "th", "km", "my", "id", "ar", "de", "es", "fr",
                                     "it", "pl", "pt", "ru"})
            QTest::addRow("%s", language) << language;
    }
    void screens()
    {
        QFETCH(QString, language);
        InventoryWorld world(server, allocateRoutes(), QStringLiteral("/sale"), shop(7));
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        nav.offAllNamed(QStringLiteral("/allocate"));
        QTRY_VERIFY(listOf(world.page(), "pagedList") && listOf(world.page(), "pagedList")->rowWidget(2));
        QVERIFY(checkFit(world, QStringLiteral("allocate-") + language));
        const InventoryListRow first = toolkit::find<AllocateController>()->groups().rowAt(1);

        nav.toNamed(QStringLiteral("/allocate-add"),
                    QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        auto* editor = toolkit::find<AllocateAddController>();
        QTRY_VERIFY(editor->isLoaded());
        QVERIFY(checkFit(world, QStringLiteral("allocate-add-") + language));
        editor->chooseShop(10);
        editor->chooseDate(QDate(2026, 3, 9));
        QTest::mouseClick(world.page()->findChild<QToolButton*>(QStringLiteral("editorAddGoods")), Qt::LeftButton);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/allocate-good-add"));
        QTRY_VERIFY(listOf(world.page(), "pickerRows") && listOf(world.page(), "pickerRows")->rowWidget(3));
        auto* picker = toolkit::find<AllocateGoodAddController>();
        picker->toggle(1);
        picker->toggle(3);
        QVERIFY(checkFit(world, QStringLiteral("allocate-good-add-") + language));
        if (rtl || language == QLatin1String("en")) {
            resizeTo(world, 900);
            QTRY_VERIFY(listOf(world.page(), "pickerRows") && listOf(world.page(), "pickerRows")->rowWidget(3));
            QVERIFY(listOf(world.page(), "pickerRows")->property("wideLayout").toBool());
            QVERIFY(checkFit(world, QStringLiteral("allocate-good-add-wide-") + language));
            resizeTo(world, 430);
            QTRY_VERIFY(listOf(world.page(), "pickerRows"));
        }
        nav.back(QVariant::fromValue(toolkit::find<AllocateGoodAddController>()->result()));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        world.page()->findChildren<QuantityField*>().at(0)->setText(QStringLiteral("2.5"));
        QVERIFY(checkFit(world, QStringLiteral("allocate-add-lines-") + language));
        if (rtl) {
            auto* field = world.page()->findChildren<QuantityField*>().front();
            QVERIFY(field->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the field at the left
        }
        nav.back();

        nav.toNamed(QStringLiteral("/allocate-detail"), QVariant::fromValue(Json {{"id", *first.id}, {"shopDetail", shop(7)}}));
        QTRY_VERIFY(world.page()->findChild<QLabel*>(QStringLiteral("documentCode")));
        QVERIFY(checkFit(world, QStringLiteral("allocate-detail-") + language));
        if (rtl) {
            // A goods line's quantity stands at the left of its label.
            auto* line = world.page()->findChild<QWidget*>(QStringLiteral("documentLine"));
            QVERIFY(line);
            auto* figure = line->findChild<QLabel*>(QStringLiteral("figure"));
            QVERIFY(figure->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);
        }

        nav.toNamed(QStringLiteral("/allocate-accept"), QVariant::fromValue(Json {{"id", *first.id}}));
        QTRY_VERIFY(!world.page()->findChildren<QuantityField*>().isEmpty());
        QVERIFY(checkFit(world, QStringLiteral("allocate-accept-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestAllocateLanguages)
#include "tst_allocate_languages.moc"
