// The purchase order screens in every language, with the demo service's data: nothing of their
// texts is cut, and in Arabic the rows are mirrored.
#include "DemoInventory.h"
#include "DemoPurchases.h"
#include "DemoSuppliers.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailView.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundView.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnText.h"
#include "support/NumberEntry.h"
#include "support/OpenList.h"
#include "support/ScreenCheck.h"
#include "support/TextFit.h"
#include "toolkit/DropDown.h"
#include "toolkit/Label.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

#include <QRegularExpression>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {



PurchaseRouteArgs argsOf(long long purchaseId)
{
    PurchaseRouteArgs args;
    args.purchaseId = purchaseId;
    args.userDetail = ScreenWorld::home()->userDetail;
    args.shopDetail = demoShop();
    return args;
}

// Two of the demo's goods chosen in the editor's picker.
void pickTwoDemoPurchaseLines(PurchaseAddController* editor)
{
    GoodsPickerResult picked;
    for (size_t i : {size_t(0), size_t(3)})
        picked.selectGoods.push_back(PurchaseGoodModel::fromJson(DemoInventory::skuLines()[i]));
    editor->applyPickerResult(picked);
}

// A new order for the demo shop, opened: its editor once loaded, nullptr when it never loads.
PurchaseAddController* openNewOrder()
{
    toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-add"),
                                           QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, demoShop()}));
    auto* editor = toolkit::find<PurchaseAddController>();
    return editor && QTest::qWaitFor([editor] { return editor->isLoaded(); }) ? editor : nullptr;
}

}  // namespace

class TestPurchaseLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;


private slots:
    void initTestCase()
    {
        Messages::install();
        DemoInventory::install(server);
        DemoSuppliers::install(server);
        DemoPurchases::install(server);
        QVERIFY(server.start() > 0);
    }

    void screens_data() { addEveryLanguageRow(); }
    void screens()
    {
        QFETCH(QString, language);
        InventoryWorld world(server,
                             {routePage<PurchaseBinding, PurchaseView>("/purchase"),
                              routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
                              routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
                              routePage<PurchaseAcceptBinding, PurchaseAcceptView>("/purchase-accept"),
                              routePage<PurchaseRefundBinding, PurchaseRefundView>("/purchase-refund")},
                             QStringLiteral("/sale"), demoShop());
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        nav.toNamed(QStringLiteral("/purchase"));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-") + language));

        nav.toNamed(QStringLiteral("/purchase-add"), QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, demoShop()}));
        auto* editor = toolkit::find<PurchaseAddController>();
        QTRY_VERIFY(editor->isLoaded());
        editor->chooseSupplier(editor->supplierItems.front().id);
        editor->setPurchaseDay(QDate::currentDate());
        pickTwoDemoPurchaseLines(editor);
        QTRY_COMPARE(world.page()->findChildren<QWidget*>(QStringLiteral("purchaseLine")).size(), 2);
        editor->numController[0]->setText(QStringLiteral("12.5"));
        editor->priceController[0]->setText(QStringLiteral("3.30"));
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-add-") + language));
        if (rtl) {
            auto* amount = world.page()->findChildren<QLabel*>(QStringLiteral("purchaseLineAmount")).front();
            QVERIFY(amount->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the amount at the left
        }
        nav.back();

        // An order with a receipt and a return, and a pending one for receiving.
        nav.toNamed(QStringLiteral("/purchase-detail"), QVariant::fromValue(argsOf(1)));
        auto* detail = toolkit::find<PurchaseDetailController>();
        QTRY_VERIFY(detail->isLoaded());
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-detail-") + language));
        nav.toNamed(QStringLiteral("/purchase-refund"), QVariant::fromValue(detail->refundArgs(detail->purchaseDetailModel->reList.front())));
        QTRY_VERIFY(toolkit::find<PurchaseRefundController>()->isLoaded());
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-refund-") + language));
        nav.back();
        nav.back();
        nav.toNamed(QStringLiteral("/purchase-accept"), QVariant::fromValue(argsOf(64)));
        QTRY_VERIFY(toolkit::find<PurchaseAcceptController>()->isLoaded());
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-accept-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // A phone's order with a supplier and two lines filled, as drawn in the window: every text
    // whole and every control inside the window's width (nothing pushes the form wider).
    void editorFitsAPhone_data() { addLanguageRowsOf({"en", "de"}); }
    void editorFitsAPhone()
    {
        QFETCH(QString, language);
        InventoryWorld world(server, {routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add")}, QStringLiteral("/sale"), demoShop());
        QVERIFY(world.useLanguage(language, 430));
        auto* editor = openNewOrder();
        QVERIFY(editor);
        // The supplier with the longest name, shown in its drop-down.
        const auto longest = std::max_element(editor->supplierItems.begin(), editor->supplierItems.end(),
                                              [](const auto& a, const auto& b) { return a.name.size() < b.name.size(); });
        world.page()->findChild<toolkit::DropDown*>(QStringLiteral("purchaseSupplier"))->setValue(QVariant(longest->id));
        editor->chooseSupplier(longest->id);
        pickTwoDemoPurchaseLines(editor);
        QTRY_COMPARE(world.page()->findChildren<QWidget*>(QStringLiteral("purchaseLine")).size(), 2);
        editor->numController[0]->setText(QStringLiteral("10"));
        editor->priceController[0]->setText(QStringLiteral("1.25"));
        editor->numController[1]->setText(QStringLiteral("20"));
        editor->priceController[1]->setText(QStringLiteral("0.8"));
        QVERIFY(world.settled());
        QWidget* window = world.page()->window();
        QCOMPARE(window->width(), 430);
        QStringList faults = lookAt(window, world.page(), {}).filter(QRegularExpression(QStringLiteral("^(cut|outside):")));
        // The form scrolls up and down only: a text drawn past the window's side is lost.
        const int pageLeft = world.page()->mapTo(window, QPoint()).x();
        for (const DrawnText& run : drawnTexts(world.page())) {
            const QRect ink = run.ink.translated(pageLeft, 0);
            if (!run.visible.isEmpty() && (ink.left() < 0 || ink.right() >= window->width()))
                faults << QStringLiteral("past the side: ") + run.text;
        }
        for (QWidget* w : world.page()->findChildren<QWidget*>()) {
            const QRect box(w->mapTo(window, QPoint()), w->size());
            if (w->isVisibleTo(window) && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w))
                && (box.left() < 0 || box.right() >= window->width()))
                faults << QStringLiteral("control past the side: ") + w->objectName();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-add-filled-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // An order's lines before anything is typed: every quantity and price field draws its hint
    // whole, not cut to an ellipsis, on a phone in every language and in a wide window.
    void emptyLineHintsShowWhole_data() { addLanguageRows(); }
    void emptyLineHintsShowWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        InventoryWorld world(server, {routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add")}, QStringLiteral("/sale"), demoShop());
        QVERIFY(world.useLanguage(language, width));
        auto* editor = openNewOrder();
        QVERIFY(editor);
        pickTwoDemoPurchaseLines(editor);
        QTRY_COMPARE(world.page()->findChildren<QWidget*>(QStringLiteral("purchaseLine")).size(), 2);
        QVERIFY(world.settled());
        world.shot(QStringLiteral("purchase-add-hints-") + dataTagForFiles());
        QList<QuantityField*> fields = world.page()->findChildren<QuantityField*>(QStringLiteral("purchaseLineQuantity"));
        fields += world.page()->findChildren<QuantityField*>(QStringLiteral("purchaseLinePrice"));
        QCOMPARE(fields.size(), 4);
        const std::vector<DrawnText> runs = drawnTexts(world.page());
        for (QuantityField* field : fields) {
            QStringList shown;
            for (const DrawnText& run : runs) {
                if (run.widget != field)
                    continue;
                shown << run.text;
                QVERIFY2(!run.visible.isEmpty() && !inkCut(run), qPrintable(run.text));
            }
            QCOMPARE(shown, QStringList {field->placeholderText()});
        }
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // Why a key typed into a line's price (or quantity) was refused shows at the field, and nothing
    // of that line moves for it: the note takes a line of its own under the row, starts where the
    // field starts, covers no control and is wholly in sight. The lines below keep their columns
    // and only move down; when the next key is taken the note goes and all is back in place.
    // German types its decimal comma, Arabic mirrors the row; a phone and a wide window.
    void lineNoteMovesNothingOfItsRow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        for (const char* language : {"de", "ar"}) {
            for (const QSize window : {QSize(430, 800), QSize(1400, 900)}) {
                QTest::addRow("%s %dx%d price", language, window.width(), window.height())
                    << QString::fromLatin1(language) << window << QStringLiteral("purchaseLinePrice")
                    // Typed with the language's own decimal mark.
                    << (QLatin1String(language) == QLatin1String("de") ? QStringLiteral("1,234") : QStringLiteral("1.234"))
                    << QStringLiteral("1.23");
            }
        }
        QTest::addRow("de 1400x900 quantity") << QStringLiteral("de") << QSize(1400, 900) << QStringLiteral("purchaseLineQuantity")
                                              << QStringLiteral("2,345") << QStringLiteral("2.34");
    }
    void lineNoteMovesNothingOfItsRow()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        InventoryWorld world(server, {routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add")}, QStringLiteral("/sale"), demoShop());
        QVERIFY(useDisplayLanguage(language));
        world.screen.useWindowSize(window.width(), window.height());
        world.screen.overlay->resize(window);
        auto* editor = openNewOrder();
        QVERIFY(editor);
        pickTwoDemoPurchaseLines(editor);
        QTRY_COMPARE(world.page()->findChildren<QWidget*>(QStringLiteral("purchaseLine")).size(), 2);
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-line-note-before-%1-%2").arg(language).arg(window.width())));
        QWidget* shownWindow = world.page()->window();
        QCOMPARE(shownWindow->size(), window);
        const QList<QWidget*> lines = world.page()->findChildren<QWidget*>(QStringLiteral("purchaseLine"));
        // Where each part of a line is drawn, in the window.
        const auto places = [shownWindow](QWidget* line) {
            std::vector<std::pair<QWidget*, QRect>> out;
            for (QWidget* w : line->findChildren<QWidget*>())
                if (w->isVisible())
                    out.emplace_back(w, QRect(w->mapTo(shownWindow, QPoint()), w->size()));
            return out;
        };
        const auto first = places(lines[0]);
        const auto second = places(lines[1]);
        const int secondTop = lines[1]->mapTo(shownWindow, QPoint()).y();

        auto* target = lines[0]->findChild<QuantityField*>(field);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClicks(target, typed);
        QCOMPARE(target->text(), testsupport::inDisplayMark(kept));
        QLabel* note = target->noticeLabel();
        QVERIFY(note);
        QCOMPARE(note->text(), T("最多两位小数"));
        world.shot(QStringLiteral("purchase-line-note-%1-%2-%3").arg(language).arg(window.width()).arg(field));

        // Nothing of the line moved; the line below moved down whole, its columns kept.
        for (const auto& [w, rect] : first)
            QVERIFY2(QRect(w->mapTo(shownWindow, QPoint()), w->size()) == rect, qPrintable(w->objectName()));
        const int down = lines[1]->mapTo(shownWindow, QPoint()).y() - secondTop;
        QVERIFY(down > 0);
        for (const auto& [w, rect] : second)
            QVERIFY2(QRect(w->mapTo(shownWindow, QPoint()), w->size()) == rect.translated(0, down), qPrintable(w->objectName()));

        // Under the field, from its leading edge, over no control.
        const QRect noteBox(note->mapTo(shownWindow, QPoint()), note->size());
        const QRect fieldBox(target->mapTo(shownWindow, QPoint()), target->size());
        QVERIFY(noteBox.top() > fieldBox.bottom());
        if (language == QLatin1String("ar"))
            QCOMPARE(noteBox.right(), fieldBox.right());
        else
            QCOMPARE(noteBox.left(), fieldBox.left());
        for (QWidget* w : world.page()->findChildren<QWidget*>()) {
            const QRect box(w->mapTo(shownWindow, QPoint()), w->size());
            if (w->isVisible() && w->focusPolicy() != Qt::NoFocus && !box.contains(noteBox))
                QVERIFY2(!box.intersects(noteBox), qPrintable(w->objectName()));
        }
        // Its text whole, inside every area that clips it (the form's scrolled view, the window).
        int runs = 0;
        for (const DrawnText& run : drawnTexts(world.page())) {
            if (run.widget != note)
                continue;
            ++runs;
            QVERIFY2(!run.visible.isEmpty() && !inkCut(run), qPrintable(run.text));
        }
        QVERIFY(runs > 0);
        QVERIFY(QRect(QPoint(), window).contains(noteBox));

        // The next key taken answers the note: it goes, and the line below is back in its place.
        QTest::keyClick(target, Qt::Key_Backspace);
        QVERIFY(!target->noticeLabel());
        QVERIFY(world.settled());
        QCOMPARE(lines[1]->mapTo(shownWindow, QPoint()).y(), secondTop);
        for (const auto& [w, rect] : first)
            QVERIFY2(QRect(w->mapTo(shownWindow, QPoint()), w->size()) == rect, qPrintable(w->objectName()));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // A click on the supplier box of a phone's order opens the suppliers below it, not over the
    // window's top.
    void supplierListDropsBelowItsBox_data() { addLanguageRowsOf({"en", "ar"}); }
    void supplierListDropsBelowItsBox()
    {
        QFETCH(QString, language);
        InventoryWorld world(server, {routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add")}, QStringLiteral("/sale"), demoShop());
        QVERIFY(world.useLanguage(language, 430));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-add"),
                                               QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, demoShop()}));
        QTRY_VERIFY(toolkit::find<PurchaseAddController>()->isLoaded());
        QVERIFY(world.settled());
        world.screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.screen.window));
        auto* menu = world.page()->findChild<toolkit::DropDown*>(QStringLiteral("purchaseSupplier"));
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton);
        QTRY_VERIFY(menu->view()->window()->isVisible());
        const QString misplaced = listBesideItsBox(menu);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        menu->hidePopup();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // An order from a supplier whose name is too long for a phone: its row keeps the translated
    // "供应商1" label whole at its start and cuts the name at its end.
    void longSupplierNameCutAtItsEnd_data() { addLanguageRowsOf({"ar", "de", "my"}); }
    void longSupplierNameCutAtItsEnd()
    {
        QFETCH(QString, language);
        server.on("GET", "/m/app/stockPurchase/getOne", [](const FakeBackOffice::Request&) {
            const Json order {{"id", 5}, {"code", "PO000005"}, {"shopId", 11}, {"shopName", "Harbour Street"},
                              {"supplierName", "Northern Mill & Bakery Supply Wholesale Cooperative of the Western Valleys"},
                              {"fackTime", 1714687200}, {"planTime", 1714860000}, {"userName", "Ada"}, {"totalNum", 10.0},
                              {"receiveNum", 0.0}, {"status", 1}, {"memo", ""}, {"detailList", Json::array()},
                              {"reList", Json::array()}};
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", order));
        });
        InventoryWorld world(server, {routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail")},
                             QStringLiteral("/sale"), demoShop());
        QVERIFY(world.useLanguage(language, 430));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-detail"), QVariant::fromValue(argsOf(5)));
        QTRY_VERIFY(toolkit::find<PurchaseDetailController>()->isLoaded());
        world.shot(QStringLiteral("purchase-detail-long-supplier-") + language);
        auto* supplier = world.page()->findChild<SingleLineElidedLabel*>(QStringLiteral("purchaseSupplier"));
        QVERIFY(supplier);
        const QString label = T("供应商1") + QLatin1Char(':');
        const bool rtl = label.isRightToLeft();
        const QImage image = drawn(supplier);
        QVERIFY2(drawnAt(image, label, supplier->font(), rtl ? Qt::RightEdge : Qt::LeftEdge), qPrintable(label));
        QVERIFY(ellipsisAt(image, rtl ? Qt::LeftEdge : Qt::RightEdge));
        QCOMPARE(toolkit::plainToolTip(supplier), supplier->fullText());
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestPurchaseLanguages)
#include "tst_purchase_languages.moc"
