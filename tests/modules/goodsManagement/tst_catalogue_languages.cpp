// The catalogue screens in every language: texts are not cut, and Arabic mirrors whole rows.
#include "DemoGoods.h"
#include "constant/Messages.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/categoryM/categoryListPage/bindings/CategoryListPageBinding.h"
#include "modules/goodsManagement/categoryM/categoryListPage/views/CategoryListPageView.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/bindings/EditCategoryPageBinding.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/views/EditCategoryPageView.h"
#include "modules/goodsManagement/editGoodsPage/bindings/EditGoodsPageBinding.h"
#include "modules/goodsManagement/editGoodsPage/views/EditGoodsPageView.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/bindings/EditIngredientPageBinding.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/views/EditIngredientPageView.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/bindings/IngredientListPageBinding.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/views/IngredientListPageView.h"
#include "constant/FontStyleConstant.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnText.h"
#include "support/ScreenCheck.h"
#include "support/ScreenWorld.h"
#include "support/TextFit.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/ListContainer.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ReorderableList.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"

#include <QLabel>
#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;

// Opens the catalogue's pages in one display language at a time and checks the widgets as laid out
// and the pixels as drawn: no text cut, rows mirrored in Arabic, names in the right language. One
// fake service, started and filled with demo data before the first test, answers them all, while
// each test builds its own ScreenWorld on it. The order inside a test matters: the language and
// window size are set before the pages open, and nothing is measured until the window is still.
// Every test ends by resetting the process-wide navigator, registry and layout direction for the
// next one.
class TestCatalogueLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    // Labels on screen whose one-line text is wider than the label.
    static QStringList cutTexts(QWidget* page)
    {
        QStringList out;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // Skips labels the width test means nothing for: hidden ones, empty ones, pictures,
            // and wrapped texts, which may be wider than the label because they break into lines.
            if (!label->isVisibleTo(page) || label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
                continue;
            // One pixel of slack: in a label 100 wide, a text 101 wide passes and one 102 wide is
            // reported.
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width() + 1)
                out << label->text();
        }
        return out;
    }

    // Whether a text holds Chinese or Japanese characters: a name on a screen of another
    // language must not.
    static bool hasHanOrKana(const QString& text)
    {
        // The three ranges are the Unicode blocks of kana, of the Han ideographs with their
        // Extension A, and of the compatibility ideographs. 分 (U+5206) falls in the second; the
        // full-width colon (U+FF1A) is in none, so punctuation alone does not count.
        return std::any_of(text.begin(), text.end(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= 0x3040 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF);
        });
    }
    // The name of the back or menu button that the other screens' bars carry.
    static QString barButtonName(toolkit::PageFrame::Leading leading)
    {
        // A frame built on the spot supplies the expected name, so the test holds no wording of
        // its own and follows whatever the shared bar says. The frame dies on return; only the
        // string leaves.
        toolkit::PageFrame frame;
        frame.setLeading(leading);
        return toolkit::plainToolTip(frame.leadingButton());
    }
    // A bar button named in the display language, as the other bars' buttons are.
    static void namedAsElsewhere(QWidget* button, toolkit::PageFrame::Leading leading, const QString& language)
    {
        // A failed check in this helper returns from the helper alone: the test is marked as
        // failed, but its caller runs on to the next statement.
        QVERIFY(button);
        const QString expected = barButtonName(leading);
        QCOMPARE(toolkit::plainToolTip(button), expected);
        // The tooltip is what the eye gets and the accessible name what a screen reader gets, so
        // both have to match.
        QCOMPARE(button->accessibleName(), expected);
        // Equality with the shared bar is not enough, since both could show the same untranslated
        // Chinese text. Chinese, in any variant whose code begins with "zh", and Japanese are left
        // out because their own names hold such characters.
        if (!language.startsWith(QLatin1String("zh")) && language != QLatin1String("ja"))
            QVERIFY2(!hasHanOrKana(toolkit::plainToolTip(button)), qPrintable(toolkit::plainToolTip(button)));
    }

    // Gives the physical left edge in the coordinates of `in`, in Arabic too, so callers compare
    // against it in the opposite sense there. mapTo needs `in` to be an ancestor of `w`.
    static int leftOf(QWidget* w, QWidget* in) { return w->mapTo(in, QPoint(0, 0)).x(); }
    // Whether the label's text is drawn against its leading edge (the right one in Arabic),
    // as seen in its pixels: a Latin name in an Arabic row must not drift to the left.
    static bool inkAtLeadingEdge(QLabel* label)
    {
        const QImage image = label->grab().toImage();
        // The top left pixel stands for the background, so this works only for labels whose text
        // leaves that corner free.
        const QRgb ground = image.pixel(0, 0);
        // Starts as an empty range, first past the right edge and last before the left one, so
        // that the first inked pixel sets both ends.
        int first = image.width(), last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAbs(qGray(image.pixel(x, y)) - qGray(ground)) > 60) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        // A label with nothing drawn fails instead of passing for want of ink.
        if (last < 0)
            return false;
        // Up to four pixels may lie free at the leading edge. In an image 200 wide read from the
        // right, last ink at x = 196 leaves 3 and passes, while 194 leaves 5 and fails. The side
        // comes from the label's own direction, not from the language under test.
        return label->layoutDirection() == Qt::RightToLeft ? image.width() - 1 - last <= 4 : first <= 4;
    }

private slots:
    // If a check fails here, QtTest runs none of the tests, which would have no service to talk
    // to.
    void initTestCase()
    {
        Messages::install();
        QVERIFY(server.start() > 0);
        // The tests lean on the contents of this data: eight categories, six modifier groups with
        // three options in the first, at least four goods, and the goods item 1001.
        DemoGoods::install(server);
    }

    void screens_data() { addEveryLanguageRow(); }
    // Walks index, goods list and goods editor in one world. On each page it waits for a widget of
    // that page, then for stillness, and only then looks for cut texts and mirrored positions.
    void screens()
    {
        QFETCH(QString, language);
        ScreenWorld world(server, ownerJson());
        world.useShop();
        // Set before any page is opened, so that the pages build their texts in this language.
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        // Window, page host and ScreenAdapter all get the same 430 by 800; otherwise sizes would
        // be scaled for one window and measured in another.
        world.window.resize(430, 800);
        world.pageHost->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        // The index keeps the layout it first showed. Without this reset, a wide layout from an
        // earlier test could be kept here and the portrait tiles would be missing.
        CatalogueLayout::resetForTests();
        world.open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                    screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"),
                    screen<EditGoodsPageBinding, EditGoodsPageView>("/edit-goods-page")},
                   QStringLiteral("/goods-index-page"));
        QTRY_VERIFY(world.find("goodsIndexTile3"));
        // A tile that can be found may still be moving or waiting for its layout, so positions and
        // widths are read only after this.
        QVERIFY(waitForStillness(world.window));
        QWidget* tile = world.find("goodsIndexTile3");
        QVERIFY(tile);
        // The second call only builds the failure message, which lists the cut texts.
        QVERIFY2(cutTexts(world.page()).isEmpty(), qPrintable(cutTexts(world.page()).join(", ")));
        // The tile's icon sits at its leading end: the right in Arabic.
        QLabel* icon = nullptr;
        // The icon is recognised by its picture; if the tile holds several pictures, the last one
        // found is measured.
        for (QLabel* l : tile->findChildren<QLabel*>())
            if (!l->pixmap().isNull())
                icon = l;
        QVERIFY(icon);
        // Comparing with rtl checks both directions at once: in a tile 200 wide, an icon at x =
        // 150 is right for Arabic and wrong for every other language.
        QCOMPARE(icon->mapTo(tile, QPoint(0, 0)).x() > tile->width() / 2, rtl);

        QTest::mouseClick(world.find("goodsIndexTile0"), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/goods-list-page"));
        QTRY_VERIFY(world.find("goodsRow"));
        QVERIFY(waitForStillness(world.window));
        QVERIFY2(cutTexts(world.page()).isEmpty(), qPrintable(cutTexts(world.page()).join(", ")));
        QWidget* row = world.find("goodsRow");
        // The price or SKU count closes the row: at the left in Arabic.
        QWidget* end = row->findChild<QWidget*>("goodsPrice");
        // A row closes with either its price or its SKU icon, so when the price is hidden the icon
        // is the one to measure.
        if (!end->isVisibleTo(row))
            end = row->findChild<QWidget*>("goodsSkuIcon");
        QCOMPARE(end->mapTo(row, QPoint(0, 0)).x() < row->width() / 2, rtl);
        // A Latin goods name opens the row next to its picture: at the right in Arabic.
        QVERIFY(inkAtLeadingEdge(row->findChild<QLabel*>("goodsName")));
        // Pictures are kept for two languages only; the checks above run for all of them.
        if (rtl || language == QLatin1String("de"))
            world.saveScreenshot(QStringLiteral("goods_list_%1").arg(language));

        // Goes through the navigator instead of clicking a row, so the editor opens on a known
        // item whatever the order of the list.
        Navigator::instance().toNamed(QStringLiteral("/edit-goods-page"), QVariant::fromValue(Json {{"id", 1001}, {"type", 2}}));
        // The editor gets a longer limit than the five seconds QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(world.find("variantsSection"), testsupport::waitMs(20000));
        QVERIFY(waitForStillness(world.window));
        QVERIFY2(cutTexts(world.page()).isEmpty(), qPrintable(cutTexts(world.page()).join(", ")));
        // Latin captions (the "SKU" field's) keep to the leading edge like the translated ones.
        for (QLabel* label : world.find("variantsSection")->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QLatin1String("SKU"))
                QVERIFY(inkAtLeadingEdge(label));
        if (rtl || language == QLatin1String("de"))
            world.saveScreenshot(QStringLiteral("edit_goods_%1").arg(language));
        // These three belong to the process and outlive `world`. Left as they are, the next row
        // would start with this one's routes and registered objects, and after Arabic with a
        // mirrored layout.
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // In the goods editor every value (a Latin name, a cost, a SKU, a barcode) opens at the
    // field's leading edge, under its caption: the right in Arabic, in either layout.
    void goodsEditorValuesAtLeadingEdge_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        // Three languages at a phone's width and a wide one make six rows, tagged like "ar 1280".
        for (const char* language : {"en", "ar", "de"})
            for (int width : {430, 1280})
                QTest::addRow("%s %d", language, width) << QString::fromLatin1(language) << width;
    }
    void goodsEditorValuesAtLeadingEdge()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        ScreenWorld world(server, ownerJson());
        world.useShop();
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        world.useWindowSize(width, 800);
        CatalogueLayout::resetForTests();
        world.open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                    screen<EditGoodsPageBinding, EditGoodsPageView>("/edit-goods-page")},
                   QStringLiteral("/goods-index-page"));
        Navigator::instance().toNamed(QStringLiteral("/edit-goods-page"), QVariant::fromValue(Json {{"id", 1001}, {"type", 2}}));
        QTRY_VERIFY_WITH_TIMEOUT(world.find("variantsSection"), testsupport::waitMs(20000));
        QVERIFY(waitForStillness(world.window));
        // Misplaced fields are gathered instead of failing at the first, so one run names each of
        // them with its value.
        QStringList off;
        int checked = 0;
        for (auto* field : world.page()->findChildren<toolkit::TextField*>()) {
            // A field without text has no value to place, and a hidden one is not on screen.
            if (!field->isVisibleTo(world.page()) || field->text().isEmpty())
                continue;
            ++checked;
            if (!textAtEdge(field, rtl ? Qt::RightEdge : Qt::LeftEdge, 12))
                off << field->objectName() + QLatin1Char('=') + field->text();
        }
        // Guards against an empty success: were no filled fields found, `off` would be empty too
        // and the next check would pass without having looked at anything.
        QVERIFY(checked >= 4);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1String(", "))));
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // A new goods item, category or modifier group: an empty field is named once, by the hint
    // inside it; once typed in, by the caption above it, the hint gone.
    void emptyFieldNamedOnce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("labelKey");
        QTest::addColumn<QString>("field");
        // Five fields in two languages make ten rows. The label column holds the message key, not
        // the wording; the test translates it once the row's language is set.
        for (const char* language : {"en", "ar"}) {
            const QString tag = QString::fromLatin1(language);
            QTest::newRow(qPrintable(tag + " goods name")) << tag << "/edit-goods-page" << "名称1" << "goodsName";
            QTest::newRow(qPrintable(tag + " goods price")) << tag << "/edit-goods-page" << "价格7" << "goodsPrice";
            QTest::newRow(qPrintable(tag + " category name")) << tag << "/edit-category-page" << "名称" << "categoryName";
            QTest::newRow(qPrintable(tag + " modifier group name")) << tag << "/edit-ingredient-page" << "配料组名称" << "ingredientName";
            QTest::newRow(qPrintable(tag + " option name")) << tag << "/edit-ingredient-page" << "名称2" << "optionName";
        }
    }
    void emptyFieldNamedOnce()
    {
        QFETCH(QString, language);
        QFETCH(QString, route);
        QFETCH(QString, labelKey);
        QFETCH(QString, field);
        ScreenWorld world(server, ownerJson());
        world.useShop();
        QVERIFY(useDisplayLanguage(language));
        world.useWindowSize(430, 800);
        CatalogueLayout::resetForTests();
        // The editor is the first page opened and gets no arguments, so it starts on a new, empty
        // entry.
        world.open({screen<EditGoodsPageBinding, EditGoodsPageView>("/edit-goods-page"),
                    screen<EditCategoryPageBinding, EditCategoryPageView>("/edit-category-page"),
                    screen<EditIngredientPageBinding, EditIngredientPageView>("/edit-ingredient-page")},
                   route);
        toolkit::TextField* edit = nullptr;
        // Looks the field up again on each try, and tests the pointer before asking whether the
        // field is visible.
        QTRY_VERIFY((edit = world.find<toolkit::TextField>(qPrintable(field))) && edit->isVisible());
        QVERIFY(waitForStillness(world.window));
        const QString label = tr_(labelKey);
        // Counts what is painted, so the hint inside the field and the caption above it count
        // alike. A run has to equal the label once trimmed; a longer text that merely contains the
        // name adds nothing.
        const auto drawnNames = [&world, &label] {
            int count = 0;
            for (const DrawnText& run : drawnTexts(world.page()))
                count += run.text.trimmed() == label;
            return count;
        };
        QCOMPARE(edit->text(), QString());
        // The single name here is the hint. Zero would mean a field without a name, two a hint and
        // a caption shown together.
        QCOMPARE(drawnNames(), 1);
        const int fieldTop = edit->mapTo(world.page(), QPoint()).y();
        edit->setFocus();
        // One digit suits every row, the price field as well as the name fields.
        QTest::keyClicks(edit, QStringLiteral("7"));
        QTRY_COMPARE(edit->text(), QStringLiteral("7"));
        // Still one, but now it has to be the caption, as the field holds the typed text in place
        // of its hint.
        QCOMPARE(drawnNames(), 1);
        // The caption took no new room: the field stayed where it was.
        QCOMPARE(edit->mapTo(world.page(), QPoint()).y(), fieldTop);
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void categoryAndModifierScreens_data() { addEveryLanguageRow(); }
    // The category and modifier group lists and editors in portrait, as the index opens them.
    void categoryAndModifierScreens()
    {
        // One trip through four pages: category list, its editor, back to the index, then modifier
        // list and its editor. Each step waits for the route to change before it looks anything
        // up, because the same find would otherwise search the page being left.
        QFETCH(QString, language);
        ScreenWorld world(server, ownerJson());
        world.useShop();
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        const bool pictures = rtl || language == QLatin1String("de") || language == QLatin1String("my");
        world.useWindowSize(430, 800);
        CatalogueLayout::resetForTests();
        world.open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                    screen<CategoryListPageBinding, CategoryListPageView>("/category-list-page"),
                    screen<EditCategoryPageBinding, EditCategoryPageView>("/edit-category-page"),
                    screen<IngredientListPageBinding, IngredientListPageView>("/ingredient-list-page"),
                    screen<EditIngredientPageBinding, EditIngredientPageView>("/edit-ingredient-page")},
                   QStringLiteral("/goods-index-page"));
        QTRY_VERIFY(world.find("goodsIndexTile1"));
        // Returns the cut texts as one string, so that comparing it with an empty string prints
        // them when the check fails.
        auto fits = [&world] {
            const QStringList cut = clippedTexts(world.page());
            return cut.isEmpty() ? QString() : cut.join(QStringLiteral("; "));
        };
        // Saves a picture only for Arabic, German and "my", under the page's name followed by the
        // language.
        auto picture = [&](const char* name) {
            if (pictures)
                world.saveScreenshot(QStringLiteral("%1_%2").arg(QLatin1String(name), language));
        };

        QTest::mouseClick(world.find("goodsIndexTile1"), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/category-list-page"));
        auto* categories = world.find<toolkit::ReorderableList>("categoryList");
        QTRY_VERIFY(categories && categories->rowCount() == 8);
        QVERIFY(waitForStillness(world.window));
        QCOMPARE(fits(), QString());
        // The swatch opens the row: at the right in Arabic.
        QWidget* row = categories->rowWidget(0);
        QCOMPARE(leftOf(row->findChild<QWidget*>("categorySwatch"), row) > row->width() / 2, rtl);
        QVERIFY(inkAtLeadingEdge(row->findChild<QLabel*>("categoryName")));
        picture("category_list");

        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/edit-category-page"));
        QTRY_VERIFY(world.find("deleteCategory"));
        QVERIFY(waitForStillness(world.window));
        QCOMPARE(fits(), QString());
        // The app bar's save action closes it: at the left in Arabic.
        QWidget* save = world.find("saveCategory");
        QCOMPARE(save->mapTo(world.page(), QPoint(0, 0)).x() < world.page()->width() / 2, rtl);
        picture("edit_category");
        // Goes back one page at a time and waits for each route, so that the second step starts
        // from the list. The list and row pointers taken above are not used after this.
        Navigator::instance().back();
        QTRY_COMPARE(world.route(), QStringLiteral("/category-list-page"));
        Navigator::instance().back();
        QTRY_COMPARE(world.route(), QStringLiteral("/goods-index-page"));

        QTRY_VERIFY(world.find("goodsIndexTile2"));
        QTest::mouseClick(world.find("goodsIndexTile2"), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/ingredient-list-page"));
        auto* groups = world.find<toolkit::ReorderableList>("ingredientList");
        QTRY_VERIFY(groups && groups->rowCount() == 6);
        QVERIFY(waitForStillness(world.window));
        QCOMPARE(fits(), QString());
        QVERIFY(inkAtLeadingEdge(groups->rowWidget(0)->findChild<QLabel*>("ingredientName")));
        QVERIFY(inkAtLeadingEdge(groups->rowWidget(0)->findChild<QLabel*>("ingredientOptions")));
        picture("ingredient_list");

        QTest::mouseClick(groups->rowWidget(0), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/edit-ingredient-page"));
        QTRY_VERIFY(world.find("optionRow") && world.find("deleteIngredient"));
        // The wait above ends with the first option row; this one holds until all three are there,
        // so that the text check covers them all.
        QTRY_COMPARE(world.page()->findChildren<QWidget*>(QStringLiteral("optionRow")).size(), qsizetype(3));
        QVERIFY(waitForStillness(world.window));
        QCOMPARE(fits(), QString());
        // An option row runs name, price, delete icon from the leading edge: mirrored in Arabic.
        QWidget* option = world.find("optionRow");
        // All three are left edges within the same row. In Arabic they have to fall, say 250, 120,
        // 10, which makes both comparisons true; in the other languages they rise and both are
        // false.
        const int name = leftOf(option->findChild<QWidget*>("optionName"), option);
        const int price = leftOf(option->findChild<QWidget*>("optionPrice"), option);
        const int remove = leftOf(option->findChild<QWidget*>("optionDelete"), option);
        QCOMPARE(name > price, rtl);
        QCOMPARE(price > remove, rtl);
        // The Latin option name and its price stand at their fields' leading edge, under their
        // captions: the right in Arabic.
        for (const char* field : {"optionName", "optionPrice"})
            QVERIFY2(textAtEdge(option->findChild<QWidget*>(field), rtl ? Qt::RightEdge : Qt::LeftEdge), field);
        // The switch closes its row, after the caption.
        QWidget* toggle = world.find("ingredientAvailable");
        // The page's middle is the dividing line: the switch begins left of it in Arabic and at or
        // right of it otherwise.
        QCOMPARE(toggle->mapTo(world.page(), QPoint(0, 0)).x() < world.page()->width() / 2, rtl);
        picture("edit_ingredient");
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void landscapeBars_data() { addLanguageRowsOf({"en", "ar", "de", "my", "ja"}); }
    // The landscape index and an editor opened from it: their menu and back buttons are named in
    // the display language, and their titles are drawn at the window's own scale, a size above
    // their Save action's, though a phone's screen read the shared title style first.
    void landscapeBars()
    {
        QFETCH(QString, language);
        ScreenWorld world(server, ownerJson());
        world.useShop();
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        world.useWindowSize(430, 800);
        // The result is dropped on purpose: the call only has to be the first reading of the
        // style, made while the window is still phone sized. Moved below the next line, it would
        // no longer set up the case this test is about.
        FontStyleConstant::fontStylew600_18();
        world.useWindowSize(1000, 620);
        CatalogueLayout::resetForTests();
        world.open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                    screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"),
                    screen<CategoryListPageBinding, CategoryListPageView>("/category-list-page"),
                    screen<EditCategoryPageBinding, EditCategoryPageView>("/edit-category-page")},
                   QStringLiteral("/goods-index-page"));
        QTRY_VERIFY(world.find("goodsIndexMenu") && world.find("goodsIndexEntry1"));
        QVERIFY(waitForStillness(world.window));
        namedAsElsewhere(world.find("goodsIndexMenu"), toolkit::PageFrame::Leading::Menu, language);
        // This entry opens the categories, which is why the pane's add button leads to the
        // category editor below.
        QTest::mouseClick(world.find("goodsIndexEntry1"), Qt::LeftButton);
        QTRY_VERIFY(world.find("paneAdd"));
        QVERIFY(waitForStillness(world.window));
        // Worked out after the window was widened, so the expected size carries the wide window's
        // scale and not the phone's.
        const QFont title = FontStyleConstant::font(600, toolkit::scaledFontSize(18));
        const Qt::Edge leading = rtl ? Qt::RightEdge : Qt::LeftEdge;
        auto* paneTitle = world.find<QLabel>("paneTitle");
        QVERIFY2(drawnAt(drawn(paneTitle), paneTitle->text(), title, leading), qPrintable(paneTitle->text()));
        world.saveScreenshot(QStringLiteral("goods_index_landscape_") + language);

        QTest::mouseClick(world.find("paneAdd"), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/edit-category-page"));
        QTRY_VERIFY(world.find("editCategoryTopBar"));
        QVERIFY(waitForStillness(world.window));
        QWidget* bar = world.find("editCategoryTopBar");
        namedAsElsewhere(world.find("editCategoryBack"), toolkit::PageFrame::Leading::Back, language);
        QLabel* barTitle = nullptr;
        // The title is picked by having text, not by an object name; if several labels in the bar
        // have text, the last one found is used.
        for (QLabel* label : bar->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                barTitle = label;
        QVERIFY(barTitle);
        QVERIFY2(drawnAt(drawn(barTitle), barTitle->text(), title, leading), qPrintable(barTitle->text()));
        world.saveScreenshot(QStringLiteral("edit_category_landscape_") + language);
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void wideIndexNarrowedKeepsItsRowsWhole_data() { addLanguageRowsOf({"en", "ar", "de", "ru"}); }
    // The index keeps the wide layout it first showed when the window is then narrowed to a
    // phone's width, and again when it is widened back: every goods row shown in its pane stays
    // inside the pane with its name, stock line and price whole, and the menu's texts are whole.
    void wideIndexNarrowedKeepsItsRowsWhole()
    {
        QFETCH(QString, language);
        ScreenWorld world(server, ownerJson());
        world.useShop();
        QVERIFY(useDisplayLanguage(language));
        world.useWindowSize(1280, 800);
        CatalogueLayout::resetForTests();
        world.open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                    screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page")},
                   QStringLiteral("/goods-index-page"));
        // Starting wide fixes the layout, the narrow round shows that it is kept, and the last
        // round that widening again does no harm.
        for (const QSize size : {QSize(1280, 800), QSize(430, 800), QSize(1280, 800)}) {
            world.useWindowSize(size.width(), size.height());
            // Rebuilding at each size means the index is also built anew at 430 wide, where it
            // must still come up with the wide menu.
            Navigator::instance().rebuildAll();
            toolkit::ListContainer* rows = nullptr;
            // The list is looked up afresh in every round, since a rebuild can replace the widget.
            // Waiting for row 3 makes sure at least four rows are there to check.
            QTRY_VERIFY_WITH_TIMEOUT((rows = world.find<toolkit::ListContainer>("pagedList")) && rows->rowWidget(3), testsupport::waitMs(20000));
            QVERIFY(world.find("goodsIndexEntry0"));  // the layout first shown
            QVERIFY(waitForStillness(world.window));
            // Pane, rows and labels are all turned into window coordinates, so their rectangles
            // can be compared directly.
            const QRect pane(rows->viewport()->mapTo(&world.window, QPoint()), rows->viewport()->size());
            QVERIFY(world.window.rect().contains(pane));
            for (int row = 0; rows->rowWidget(row) && rows->rowWidget(row)->isVisible(); ++row) {
                QWidget* w = rows->rowWidget(row);
                const QRect box(w->mapTo(&world.window, QPoint()), w->size());
                // Rows from here on start below the visible part of the pane and are not checked.
                if (box.top() >= pane.bottom())
                    break;
                const QString name = w->findChild<QLabel*>("goodsName")->text();
                // Only the sides are compared, as the lowest row may rightly be cut by the pane's
                // bottom edge. Touching is allowed: QRect::right() is the last pixel inside, so in
                // a pane from x = 130, 300 wide, a row may end at 429 but not at 430.
                QVERIFY2(box.left() >= pane.left() && box.right() <= pane.right(), qPrintable(name));
                for (QLabel* label : w->findChildren<QLabel*>()) {
                    if (!label->isVisible() || label->text().isEmpty())
                        continue;
                    const QRect text(label->mapTo(&world.window, QPoint()), label->size());
                    // This places the label's box inside the row; whether the text fits its own
                    // label is a separate question, answered by clippedTexts below.
                    QVERIFY2(box.contains(text), qPrintable(label->text()));
                }
                const QStringList cut = clippedTexts(w);
                QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
            }
            // The menu beside the pane keeps its texts whole too.
            const QStringList menuCut = clippedTexts(world.find("goodsIndexSide"));
            QVERIFY2(menuCut.isEmpty(), qPrintable(menuCut.join(u'\n')));
            world.saveScreenshot(QStringLiteral("goods_index_wide_at_%1_").arg(size.width()) + language);
        }
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

// Supplies main with an application object and runs the private slots in the order declared,
// pairing each test with its _data slot. The include below is needed because a class with Q_OBJECT
// is defined in this source file.
QTEST_MAIN(TestCatalogueLanguages)
#include "tst_catalogue_languages.moc"
