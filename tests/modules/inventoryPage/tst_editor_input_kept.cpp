// What a user enters in the stock document editors and sees in a paged list survives the keyboard
// and the window: Esc never throws away a typed line (the back arrow, asked for in earnest, does),
// and a resize of the application's own root keeps the lines with their texts, the typed quantity,
// the focus and the list's place.
#include "DemoDamage.h"
#include "DemoInventory.h"
#include "DemoLosses.h"
#include "DemoProduction.h"
#include "DemoPurchases.h"
#include "DemoStockCounts.h"
#include "DemoSuppliers.h"
#include "DemoTenant.h"
#include "DemoTransfers.h"
#include "InventoryRootWorld.h"
#include "InventoryTestWorld.h"
#include "VelmoraRootApp.h"
#include "support/FieldNotice.h"
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddBinding.h"
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddView.h"
#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddBinding.h"
#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddView.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddBinding.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddView.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddBinding.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddView.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddBinding.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddView.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewBinding.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingView.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddView.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "widget/PickerRow.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>

using namespace inventorytest;
using namespace testsupport;
using toolkit::Navigator;

// The client inside the application's own root, with `routes` and the editor at `first` open.
// Outside the anonymous namespace: the test cases' lambdas hold it, and in a batch program a lambda
// of the test class may not hold a file-local type.
struct RootWorld : InventoryRootWorld {
    RootWorld(const FakeBackOffice& server, std::vector<toolkit::RouteEntry> routes, const QString& first)
        : InventoryRootWorld(server, QSize(430, 800), withBlankIndex(std::move(routes)), 3000)
    {
        if (first != QLatin1String("/inventroy"))
            Navigator::instance().toNamed(first, QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, demoShop()}));
        settle();
    }
    static std::vector<toolkit::RouteEntry> withBlankIndex(std::vector<toolkit::RouteEntry> routes)
    {
        routes.push_back(blankRoutePage("/inventroy"));
        return routes;
    }
    void settle() const { QVERIFY(settled()); }
    template <class T = QWidget>
    T* shown(const char* name) const
    {
        for (T* w : page()->findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Keys as the keyboard sends them: to the control with the focus.
    void type(const QString& text) const
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClicks(focused ? focused : const_cast<VelmoraRootApp*>(&root), text);
    }
    // A click where the user points, through whatever lies on top there.
    void click(QWidget* w) const
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
};

namespace {
// The leave question when it is on screen (in the application's dialog or a panel of its own).
QWidget* editorLeaveQuestion(const RootWorld& world)
{
    for (const QString& name : {QStringLiteral("tfDiaLog"), QStringLiteral("confirmPanel")})
        for (QWidget* dialog : world.root.findChildren<QWidget*>(name))
            if (dialog->isVisible())
                return dialog;
    return nullptr;
}

// The texts drawn in the editor's lines: every label shown there, whole, and the name and
// trailing text that a row opening a page of its own (the damage report's) paints itself.
QStringList lineTexts(QWidget* lines)
{
    QStringList out;
    for (QWidget* w : lines->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QStringList texts;
        if (auto* row = qobject_cast<PickerRow*>(w))
            texts << row->text() << row->trailingText();
        else if (auto* elided = qobject_cast<SingleLineElidedLabel*>(w))
            texts << elided->fullText();
        else if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        for (const QString& text : texts)
            if (!text.trimmed().isEmpty())
                out << text;
    }
    return out;
}

struct EditorKind {
    const char* editor;
    const char* picker;
    std::function<std::vector<toolkit::RouteEntry>()> routes;  // the editor and its goods picker
};

template <class EditorBinding, class EditorView, class PickerBinding, class PickerView>
EditorKind kindOf(const char* editor, const char* picker)
{
    return {editor, picker, [editor, picker] {
                return std::vector<toolkit::RouteEntry> {routePage<EditorBinding, EditorView>(editor),
                                                      routePage<PickerBinding, PickerView>(picker)};
            }};
}

const std::map<QString, EditorKind>& editorKinds()
{
    static const std::map<QString, EditorKind> kinds {
        {"purchase order", kindOf<PurchaseAddBinding, PurchaseAddView, PurchaseGoodsAddBinding, PurchaseGoodsAddView>(
                               "/purchase-add", "/purchase-goods-add")},
        {"goods receipt", kindOf<WarehousingAddBinding, WarehousingAddView, WarehousingGoodAddBinding, WarehousingGoodAddView>(
                              "/warehousing-add", "/warehousing-good-add")},
        {"transfer", kindOf<AllocateAddBinding, AllocateAddView, AllocateGoodAddBinding, AllocateGoodAddView>(
                         "/allocate-add", "/allocate-good-add")},
        {"loss", kindOf<LoseAddBinding, LoseAddView, LoseGoodAddBinding, LoseGoodAddView>("/lose-add", "/lose-good-add")},
        {"damage report", kindOf<ScrapAddBinding, ScrapAddView, ScrapGoodAddBinding, ScrapGoodAddView>("/scrap-add", "/scrap-good-add")},
        {"stock count", kindOf<StocktakingAddBinding, StocktakingAddView, StocktakingGoodAddBinding, StocktakingGoodAddView>(
                            "/stocktaking-add", "/stocktaking-good-add")},
        {"production", kindOf<ProductNewBinding, ProductNewView, ProductAddBinding, ProductAddView>("/product-new", "/product-add")},
    };
    return kinds;
}

// Warehousing documents, 50 a page as the service pages them: pages 1 and 2 full, page 3 the last.
Json documentPage(int pageNum)
{
    const int first = (pageNum - 1) * 50 + 1;
    const int count = pageNum < 3 ? 50 : pageNum == 3 ? 20 : 0;
    Json list = Json::array();
    for (int id = first; id < first + count; ++id) {
        const long long day = QDateTime(QDate(2026, 12, 28 - id / 6), QTime(9, 0)).toSecsSinceEpoch();
        list.push_back(Json {{"id", id}, {"code", "RK" + std::to_string(1000 + id)}, {"createTime", day}, {"totalNum", 2.5}});
    }
    return list;
}

}  // namespace

class TestEditorInputKept : public QObject {
    Q_OBJECT
private:
    FakeBackOffice demo;
    FakeBackOffice pages;

    // From the open editor, as a user: the add icon, two goods ticked in the picker, confirm.
    static void pickTwoLines(RootWorld& world, const EditorKind& kind)
    {
        QToolButton* add = nullptr;
        QTRY_VERIFY((add = world.shown<QToolButton>("editorAddGoods")));  // the editor's own load has come
        world.click(add);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QString::fromLatin1(kind.picker));
        world.settle();
        toolkit::ListContainer* rows = nullptr;
        QTRY_VERIFY((rows = world.shown<toolkit::ListContainer>("pickerRows")) && rows->rowWidget(3));
        int ticked = 0;
        for (int row = 0; ticked < 2 && rows->rowWidget(row); ++row) {
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowWidget(row)->geometry().center());
            if (rows->rowWidget(row)->property("ticked").toBool())
                ++ticked;
        }
        QCOMPARE(ticked, 2);
        world.click(world.shown<QPushButton>("pickerConfirm"));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QString::fromLatin1(kind.editor));
        world.settle();
    }

    // The first line's quantity field (the damage report's lines open a page of their own: its
    // memo then).
    static QLineEdit* typingField(RootWorld& world)
    {
        if (auto* quantity = world.shown<QuantityField>("quantityField"))
            return quantity;
        return world.shown<QLineEdit>("memoText");
    }

    // The first line's quantity field.
    static QuantityField* firstQuantity(RootWorld& world) { return world.shown<QuantityField>("quantityField"); }

private slots:
    void initTestCase()
    {
        installEnglish();
        const DemoTenant::TokenCheck anyToken = [](const FakeBackOffice::Request&) { return true; };
        DemoInventory::install(demo);
        DemoLosses::install(demo);
        DemoDamage::install(demo);
        DemoSuppliers::install(demo);
        DemoPurchases::install(demo);
        DemoStockCounts::install(demo, anyToken);
        DemoTransfers::install(demo);
        DemoProduction::install(demo, anyToken);
        QVERIFY(demo.start() > 0);
        pages.on("POST", "/m/app/stockChange/list", [](const FakeBackOffice::Request& r) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", Json {{"list", documentPage(r.json().value("pageNum", 1))}}));
        });
        QVERIFY(pages.start() > 0);
    }
    void cleanup() { waitForRequestsToEnd(); }

    void editors_data()
    {
        QTest::addColumn<QString>("editor");
        for (const auto& [name, kind] : editorKinds())
            QTest::newRow(qPrintable(name)) << name;
    }

    // The editors have no leave question. Esc and the back arrow leave an untouched editor at
    // once; once a line is typed, Esc keeps the editor open with every entry, and the back arrow
    // still closes it at once, sending nothing.
    void escKeepsTypedLinesBackLeaves_data() { editors_data(); }
    void escKeepsTypedLinesBackLeaves()
    {
        QFETCH(QString, editor);
        const EditorKind& kind = editorKinds().at(editor);
        RootWorld world(demo, kind.routes(), QString::fromLatin1(kind.editor));
        world.press(Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/inventroy"));
        QVERIFY(!editorLeaveQuestion(world));

        const QString editorRoute = QString::fromLatin1(kind.editor);
        const auto reopen = [&world, editorRoute] {
            Navigator::instance().toNamed(editorRoute,
                                          QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, demoShop()}));
            world.settle();
        };
        // Nothing typed: the back arrow leaves at once.
        reopen();
        QTRY_VERIFY(world.shown<QToolButton>("editorAddGoods"));
        world.click(world.page()->findChild<toolkit::PageFrame*>()->leadingButton());
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/inventroy"));
        QVERIFY(!editorLeaveQuestion(world));

        reopen();
        pickTwoLines(world, kind);
        QLineEdit* field = typingField(world);
        QVERIFY(field);
        world.click(field);
        world.type(QStringLiteral("7"));
        QWidget* editorPage = world.page();

        world.press(Qt::Key_Escape);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves the editor stays
        QVERIFY(!editorLeaveQuestion(world));
        QCOMPARE(Navigator::instance().currentRoute(), QString::fromLatin1(kind.editor));
        QCOMPARE(world.page(), editorPage);
        QCOMPARE(typingField(world)->text().right(1), QStringLiteral("7"));
        QVERIFY(lineTexts(world.shown("editorLines")).size() >= 2);

        // The back arrow drops the typed document at once.
        const size_t sent = demo.requests().size();
        world.click(world.page()->findChild<toolkit::PageFrame*>()->leadingButton());
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/inventroy"));
        QVERIFY(!editorLeaveQuestion(world));
        QVERIFY(waitUntilQuiet());
        const auto requests = demo.requests();
        for (size_t i = sent; i < requests.size(); ++i)
            QVERIFY2(requests[i].path.find("/add") == std::string::npos, requests[i].path.c_str());
    }

    // A resize builds the editor anew: the lines come back with every text they showed (the
    // stock count's expected stock among them), and the typed quantity with its focus and caret.
    void resizeKeepsLinesAndTyping_data() { editors_data(); }
    void resizeKeepsLinesAndTyping()
    {
        QFETCH(QString, editor);
        const EditorKind& kind = editorKinds().at(editor);
        RootWorld world(demo, kind.routes(), QString::fromLatin1(kind.editor));
        pickTwoLines(world, kind);
        QLineEdit* field = typingField(world);
        world.click(field);
        world.type(QStringLiteral("36"));
        world.press(Qt::Key_Left);
        const QString typed = field->text();
        waitForRequestsToEnd();  // the lines' stock figures have come
        flushLayouts();
        const QStringList settled = lineTexts(world.shown("editorLines"));
        QVERIFY(settled.size() >= 2);
        if (kind.editor == QLatin1String("/stocktaking-add"))
            QCOMPARE(settled.filter(T("预期库存")).size(), 2);

        QVERIFY(world.resize(QSize(480, 760)));
        QCOMPARE(lineTexts(world.shown("editorLines")), settled);
        if (kind.editor == QLatin1String("/stocktaking-add"))
            QCOMPARE(lineTexts(world.shown("editorLines")).filter(T("预期库存")).size(), 2);
        QLineEdit* rebuilt = typingField(world);
        QVERIFY(rebuilt && rebuilt != field);
        QCOMPARE(rebuilt->text(), typed);
        QTRY_COMPARE(QApplication::focusWidget(), rebuilt);
        QCOMPARE(rebuilt->cursorPosition(), typed.size() - 1);
        world.type(QStringLiteral("1"));
        QCOMPARE(rebuilt->text(), typed.left(typed.size() - 1) + QStringLiteral("1") + typed.right(1));
        saveScreenshot(world.root, QStringLiteral("editor-after-resize-") + QString(editor).replace(u' ', u'-'));
    }

    // A quantity that keeps a thousands separator as typed stays marked when the window changes
    // between the phone and the wide layout, or the display language changes to one whose decimal
    // mark is that very comma (the page is built anew): the rebuilt field shows the mark (in
    // German as its lookalike, never its point) and the reason under it, a digit typed next goes
    // in beside the mark, and Save sends nothing but moves the keyboard to it. The damage
    // report's quantities are typed on a page of their own, the purchase order's lines wait for a
    // supplier.
    void resizeKeepsARefusedQuantityMarked_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");  // switched to instead of resizing, "" none
        for (const auto& [name, kind] : editorKinds()) {
            if (name == QLatin1String("damage report") || name == QLatin1String("purchase order"))
                continue;
            QTest::addRow("%s, phone to wide", qPrintable(name)) << name << QSize(1200, 800) << QString();
        }
        QTest::newRow("transfer, wide to phone") << QStringLiteral("transfer") << QSize(430, 800) << QString();
        QTest::newRow("transfer, English to German") << QStringLiteral("transfer") << QSize(1200, 800) << QStringLiteral("de");
    }
    void resizeKeepsARefusedQuantityMarked()
    {
        QFETCH(QString, editor);
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const EditorKind& kind = editorKinds().at(editor);
        RootWorld world(demo, kind.routes(), QString::fromLatin1(kind.editor));
        const auto english = qScopeGuard([] { toolkit::Translations::instance().setLocale(QLocale(QLocale::English)); });
        if (size.width() < 1000)
            QVERIFY(world.resize(QSize(1200, 800)));
        pickTwoLines(world, kind);
        QuantityField* field = firstQuantity(world);
        QVERIFY(field);
        world.click(field);
        field->selectAll();
        world.type(QStringLiteral("5,"));  // the thousands separator: kept as typed, the field marked
        QCOMPARE(field->text(), QStringLiteral("5,"));
        QCOMPARE(field->notice(), T("小数点请用“.”：2.5"));
        waitForRequestsToEnd();
        const size_t sentBefore = demo.requests().size();

        // German writes "," for decimals: the kept comma shows as its lookalike there.
        QString mark = QStringLiteral(",");
        if (language.isEmpty()) {
            QVERIFY(world.resize(size));
        } else {
            const QPointer<QWidget> before = world.page();
            toolkit::Translations::instance().setLocale(QLocale(language));
            toolkit::Navigator::instance().rebuildAll();  // as the app does on a language change
            QTRY_VERIFY(world.page() && world.page() != before);
            QVERIFY(world.settled());
            mark = QChar(0x201A);
        }
        const QString why = T("小数点请用“.”：2.5");
        QuantityField* rebuilt = firstQuantity(world);
        QVERIFY(rebuilt && rebuilt != field);
        QCOMPARE(rebuilt->text(), QStringLiteral("5") + mark);
        QVERIFY(rebuilt->typingRefused());
        QCOMPARE(rebuilt->notice(), why);
        // The next digit goes in beside the mark, never joined to the 5 before it.
        world.click(rebuilt);
        QTest::keyClick(rebuilt, Qt::Key_End);
        world.type(QStringLiteral("5"));
        QCOMPARE(rebuilt->text(), QStringLiteral("5") + mark + QStringLiteral("5"));
        QVERIFY(rebuilt->typingRefused());
        QCOMPARE(rebuilt->notice(), why);
        world.settle();
        const QString fault = fieldNoticeFault(rebuilt, &world.root);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        saveScreenshot(world.root, QStringLiteral("refused-quantity-after-") + (language.isEmpty() ? QStringLiteral("resize-") : language + u'-')
                                      + QString(editor).replace(u' ', u'-'));

        world.click(world.shown<QPushButton>("editorSave"));
        // A save that went ahead would ask first: its question confirmed, the document would go out.
        if (QWidget* question = editorLeaveQuestion(world)) {
            for (QPushButton* confirm : question->findChildren<QPushButton*>(QStringLiteral("dialogConfirm")))
                world.click(confirm);
        }
        QTRY_COMPARE(QApplication::focusWidget(), rebuilt);
        QVERIFY(!editorLeaveQuestion(world));
        QVERIFY(waitUntilQuiet());
        waitForRequestsToEnd();
        const auto requests = demo.requests();
        for (size_t i = sentBefore; i < requests.size(); ++i)
            QVERIFY2(requests[i].path.find("/add") == std::string::npos && requests[i].path.find("/save") == std::string::npos,
                     requests[i].path.c_str());
        QVERIFY(rebuilt->typingRefused());

        // The user's correction ends the mark, and the save goes ahead.
        QCOMPARE(rebuilt->text(), QStringLiteral("5") + mark + QStringLiteral("5"));
        QTest::keyClick(rebuilt, Qt::Key_Left);
        QTest::keyClick(rebuilt, Qt::Key_Backspace);
        QCOMPARE(rebuilt->text(), QStringLiteral("55"));
        QVERIFY(!rebuilt->typingRefused());
        QVERIFY(rebuilt->notice() != why);
    }

    // A quantity typed with the display language's decimal mark keeps it: after the field is
    // left, when the page is built anew for the wide layout, and as a screen reader reads it; the
    // line sent holds the number meant. Arabic takes a typed "." as its own mark.
    void resizeKeepsTheLanguagesDecimalMark_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const char* editor : {"loss", "transfer"}) {
            QTest::addRow("%s, de", editor) << editor << "de" << "1,5" << "1,5";
            QTest::addRow("%s, ar", editor) << editor << "ar" << "1.5" << QString::fromUtf8("1٫5");
            QTest::addRow("%s, en", editor) << editor << "en" << "1.5" << "1.5";
        }
    }
    void resizeKeepsTheLanguagesDecimalMark()
    {
        QFETCH(QString, editor);
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        toolkit::Translations::instance().setLocale(QLocale(language));
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        const auto english = qScopeGuard([] {
            toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
        const EditorKind& kind = editorKinds().at(editor);
        RootWorld world(demo, kind.routes(), QString::fromLatin1(kind.editor));
        pickTwoLines(world, kind);
        QuantityField* field = firstQuantity(world);
        QVERIFY(field);
        world.click(field);
        field->selectAll();
        world.type(typed);
        QCOMPARE(field->text(), shown);
        world.click(world.shown<QLineEdit>("memoText"));
        QTRY_VERIFY(!field->hasFocus());
        QCOMPARE(field->text(), shown);

        QVERIFY(world.resize(QSize(1200, 800)));
        QuantityField* rebuilt = firstQuantity(world);
        QVERIFY(rebuilt && rebuilt != field);
        QCOMPARE(rebuilt->text(), shown);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(rebuilt);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Value), shown);
        saveScreenshot(world.root, QStringLiteral("decimal-mark-after-resize-%1-%2").arg(editor, language).replace(u' ', u'-'));
        if (editor != QLatin1String("loss"))
            return;

        // The second line too, then Save: the lines sent hold 1.5 and 2.
        QuantityField* second = nullptr;
        for (QuantityField* f : world.page()->findChildren<QuantityField*>(QStringLiteral("quantityField")))
            if (f->isVisible() && f != rebuilt)
                second = f;
        QVERIFY(second);
        world.click(second);
        world.type(QStringLiteral("2"));
        demo.clearRequests();
        world.click(world.shown<QPushButton>("editorSave"));
        QWidget* question = nullptr;
        QTRY_VERIFY((question = editorLeaveQuestion(world)));
        for (QPushButton* confirm : question->findChildren<QPushButton*>(QStringLiteral("dialogConfirm")))
            if (confirm->isVisible())
                world.click(confirm);
        QTRY_COMPARE_WITH_TIMEOUT(demo.requestsTo("/m/app/stockChange/add").size(), size_t(1), testsupport::waitMs(30000));
        const Json lines = demo.requestsTo("/m/app/stockChange/add").front().json()["changeDetails"];
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0]["changeNum"].get<double>(), 1.5);
        QCOMPARE(lines[1]["changeNum"].get<double>(), 2.0);
        QVERIFY(waitForRequestsToEnd());
    }

    // A list scrolled to the end of its third page, or into its second, with a search typed in
    // its field: after a resize the same rows are on screen, the end stays the end, and the
    // field keeps its text, focus and caret.
    void resizeKeepsTheListsPlace_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QSize>("size");
        QTest::newRow("end of page 3, narrower") << true << QSize(400, 800);
        QTest::newRow("end of page 3, shorter") << true << QSize(430, 700);
        QTest::newRow("inside page 2, wider") << false << QSize(480, 800);
    }
    void resizeKeepsTheListsPlace()
    {
        QFETCH(bool, atEnd);
        QFETCH(QSize, size);
        pages.clearRequests();  // the counts below are this case's own
        RootWorld world(pages, {routePage<WarehousingBinding, WarehousingView>("/warehousing")}, QStringLiteral("/inventroy"));
        Navigator::instance().toNamed(QStringLiteral("/warehousing"));
        world.settle();
        auto* c = toolkit::find<WarehousingController>();
        QTRY_VERIFY(!c->isLoading());
        auto* search = world.shown<QLineEdit>("inventorySearch");
        world.click(search);
        world.type(QStringLiteral("RK1"));
        world.press(Qt::Key_Left);
        QTRY_COMPARE(pages.requestsTo("/m/app/stockChange/list").size(), size_t(2));  // the search
        QTRY_VERIFY(!c->isLoading());

        auto* list = world.shown<toolkit::ListContainer>("pagedList");
        QScrollBar* bar = list->verticalScrollBar();
        // Dragged down to the end of what is loaded until the last page has come.
        // (Each time from a little above, as a hand drags: a bar already at the end does not move.)
        QTRY_VERIFY_WITH_TIMEOUT((bar->setValue(bar->maximum() - 1), bar->setValue(bar->maximum()), !c->hasMore() && !c->isLoadingMore()),
                                 testsupport::waitMs(30000));
        QCOMPARE(c->pageNum(), 3);
        bar->setValue(bar->maximum());
        if (!atEnd)
            bar->setValue(bar->maximum() * 45 / 100);
        world.settle();
        const auto codesOnScreen = [&world] {
            QStringList out;
            auto* shownList = world.shown<toolkit::ListContainer>("pagedList");
            for (QLabel* code : shownList->viewport()->findChildren<QLabel*>(QStringLiteral("documentCode"))) {
                const QRect inViewport(code->mapTo(shownList->viewport(), QPoint()), code->size());
                if (code->isVisible() && shownList->viewport()->rect().contains(inViewport.center()))
                    out << code->text();
            }
            std::sort(out.begin(), out.end());  // as listed: the pages in order
            return out;
        };
        const QStringList before = codesOnScreen();
        QVERIFY(!before.isEmpty());
        QCOMPARE(before.contains(QStringLiteral("RK1120")), atEnd);

        QVERIFY(world.resize(size));
        auto* rebuilt = world.shown<toolkit::ListContainer>("pagedList");
        QVERIFY(rebuilt && rebuilt != list);
        const QStringList after = codesOnScreen();
        if (atEnd) {
            QCOMPARE(after.last(), before.last());
            QCOMPARE(rebuilt->verticalScrollBar()->value(), rebuilt->verticalScrollBar()->maximum());
        } else {
            QCOMPARE(after.first(), before.first());
        }
        const bool sameRows = std::all_of(after.begin(), after.end(), [&](const QString& code) { return before.contains(code); })
                              || std::all_of(before.begin(), before.end(), [&](const QString& code) { return after.contains(code); });
        QVERIFY2(sameRows, qPrintable(before.join(u' ') + QStringLiteral(" / ") + after.join(u' ')));
        QCOMPARE(pages.requestsTo("/m/app/stockChange/list").size(), size_t(4));  // nothing loaded again

        auto* field = world.shown<QLineEdit>("inventorySearch");
        QVERIFY(field && field != search);
        QCOMPARE(field->text(), QStringLiteral("RK1"));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->cursorPosition(), 2);
        saveScreenshot(world.root, QStringLiteral("list-after-resize-") + QString::number(size.width()) + u'x'
                                       + QString::number(size.height()));
    }
};

QTEST_MAIN(TestEditorInputKept)
#include "tst_editor_input_kept.moc"
