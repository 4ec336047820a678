// The supplier form and the purchase order as a keyboard user meets them, in English and Arabic:
// the dialling-code and country boxes and the two day fields are rung at 3:1 while the keys are on
// them; a list opened with Return shows its current item marked at once, is named by its box, and
// a screen reader finds each item where it shows, the current one alone focused; PageDown through
// the long dialling-code list shows the row it lands on whole, clear of the list's edge.

#include "supplierPage/SupplierTestWorld.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "support/AccessibleItems.h"
#include "support/FocusMarks.h"
#include "support/ScreenReaderFixture.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/FocusRing.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>

using namespace suppliertest;
using namespace testsupport;

namespace {

// Tab from the window's first stop until `target` has the keys; then the pictures of it with the
// keys on it and, after Shift+Tab, without them.
struct MarkPictures {
    QImage plain;
    QImage focused;
};
bool tabbedPictures(QWidget* window, QWidget* target, MarkPictures* out)
{
    if (!tabUntil(window, [target](QWidget* w) { return w == target; }, 80))
        return false;
    out->focused = shownPixels(target);
    QTest::keyClick(target, Qt::Key_Tab, Qt::ShiftModifier);
    if (target->hasFocus())
        return false;
    out->plain = shownPixels(target);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return target->hasFocus();
}

// Whether `a` is the colour `b`, but for a shade of anti-aliasing. By hue as well as lightness:
// a grey letter under a pale blue fill is as light as the ring, not its colour.
bool nearColour(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())}) <= 40;
}

// The pixels of the ring (drawn in `ring`) on the text of `plain` or beside it: the bounds of
// what stands out from the paper, leaving out the rows it crosses nearly whole (the field's
// underline, which the ring may well lie on). The pale fill of a focused field is no ring.
int ringPixelsOnText(const QImage& plain, const QImage& focused, const QColor& ring)
{
    const QRgb paper = plain.pixel(plain.width() / 2, 1);
    const auto ink = [&](int x, int y) { return contrastRatio(QColor(plain.pixel(x, y)), QColor(paper)) >= 1.5; };
    QRect text;
    for (int y = 0; y < plain.height(); ++y) {
        int inked = 0;
        for (int x = 0; x < plain.width(); ++x)
            inked += ink(x, y);
        if (inked * 10 >= plain.width() * 9)
            continue;
        for (int x = 0; x < plain.width(); ++x)
            if (ink(x, y))
                text |= QRect(x, y, 1, 1);
    }
    if (text.isEmpty())
        return -1;  // no text to keep clear
    text.adjust(-1, -1, 1, 1);
    int on = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            on += focused.pixel(x, y) != plain.pixel(x, y) && text.contains(x, y) && nearColour(QColor(focused.pixel(x, y)), ring);
    return on;
}

QString markSaid(const FocusMark& mark)
{
    return QStringLiteral("%1 changed pixels, %2 on %3: %4").arg(mark.pixels).arg(mark.ring.name(), mark.around.name()).arg(mark.contrast);
}

// A purchase order being written, its suppliers loaded.
struct PurchaseWorld : InventoryWorld {
    explicit PurchaseWorld(FakeBackOffice& server)
        : InventoryWorld(server, {routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add")}, QStringLiteral("/sale"))
    {
    }
    bool open(const QString& language, int width)
    {
        if (!useLanguage(language, width))
            return false;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-add"),
                                               QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        PurchaseAddController* editor = nullptr;
        return QTest::qWaitFor([&editor] { return (editor = toolkit::find<PurchaseAddController>()) && editor->isLoaded(); }, testsupport::waitMs(20000))
            && screen.find("purchaseDay") && settled();
    }
};

}  // namespace

class TestPurchasingKeyboardMarks : public QObject, private ScreenReaderFixture {
    Q_OBJECT

    // The supplier form opened from the list, in `language`, in a window `width` by `height`.
    static bool openSupplierForm(SupplierWorld& world, const QString& language, int width, int height = 800)
    {
        if (!world.useLanguage(language, width))
            return false;
        world.screen.useWindowSize(width, height);
        world.screen.overlay->resize(width, height);
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/supplier"));
        if (!QTest::qWaitFor([] { return toolkit::find<SupplierController>() && !toolkit::find<SupplierController>()->isLoading(); }, testsupport::waitMs(20000)))
            return false;
        if (!world.settled())
            return false;
        world.click("addSupplier");
        return QTest::qWaitFor([&world] { return world.screen.route() == QLatin1String("/supplier-add"); }, testsupport::waitMs(20000)) && world.settled();
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        scriptList(server, 3);
    }
    void cleanup()
    {
        QVERIFY(testsupport::waitForRequestsToEnd());
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // The dialling-code and country boxes are drawn with an underline: the keys on them show as
    // the ring every control has, not as a thicker underline alone.
    void supplierBoxesAreRungForTheKeyboard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("box");
        for (const char* language : {"en", "ar"}) {
            for (const char* box : {"areaCodeMenu", "countryMenu"}) {
                QTest::addRow("%s phone %s", language, box) << language << 430 << box;
                QTest::addRow("%s wide %s", language, box) << language << 1000 << box;
            }
        }
    }
    void supplierBoxesAreRungForTheKeyboard()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QString, box);
        SupplierWorld world(server);
        QVERIFY(openSupplierForm(world, language, width));
        auto* menu = world.find<toolkit::DropDown>(qPrintable(box));
        QVERIFY(menu);
        MarkPictures pictures;
        QVERIFY(tabbedPictures(&world.screen.window, menu, &pictures));
        const FocusMark mark = focusMark(pictures.plain, pictures.focused);
        QVERIFY2(mark.pixels >= 2 * menu->width() && mark.contrast >= 3, qPrintable(markSaid(mark)));
        // Around the box, not only along its bottom edge.
        QVERIFY2(focusMark(pictures.plain.copy(0, 0, menu->width(), menu->height() / 2),
                           pictures.focused.copy(0, 0, menu->width(), menu->height() / 2)).pixels >= menu->width(),
                 "nothing marks the box's top half");
    }

    // Return opens the box's list with its current item drawn chosen at once (Return takes that
    // item); the list reads as the box's, and its items lie inside the list and the window, the
    // current one the only focused node.
    void openListMarksItsCurrentItem_data() { supplierBoxesAreRungForTheKeyboard_data(); }
    void openListMarksItsCurrentItem()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QString, box);
        SupplierWorld world(server);
        QVERIFY(openSupplierForm(world, language, width));
        auto* menu = world.find<toolkit::DropDown>(qPrintable(box));
        QVERIFY(menu);
        QVERIFY(tabUntil(&world.screen.window, [menu](QWidget* w) { return w == menu; }, 80));
        QTest::keyClick(menu, Qt::Key_Return);
        QAbstractItemView* list = menu->view();
        QTRY_VERIFY(list->isVisible() && list->hasFocus());
        QTRY_VERIFY(list->currentIndex().isValid());
        const QModelIndex current = list->currentIndex();

        // Drawn chosen: its ground is not the ground of the item after it.
        const QImage drawn = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect currentBox = list->visualRect(current) & list->viewport()->rect();
        const QRect nextBox = list->visualRect(current.sibling(current.row() + 1, 0)) & list->viewport()->rect();
        QVERIFY(!currentBox.isEmpty() && !nextBox.isEmpty());
        const int x = list->isRightToLeft() ? currentBox.right() - 2 : currentBox.left() + 2;
        const QColor mine = drawn.pixelColor(x, currentBox.top() + 2);
        const QColor other = drawn.pixelColor(x, nextBox.top() + 2);
        QVERIFY2(contrastRatio(mine, other) >= 1.5, qPrintable(mine.name() + QStringLiteral(" beside ") + other.name()));

        // What a screen reader finds.
        QAccessibleInterface* listNode = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(listNode->role(), QAccessible::List);
        QCOMPARE(listNode->text(QAccessible::Name), QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name));
        QVERIFY(!listNode->text(QAccessible::Name).isEmpty());
        const QList<QAccessibleInterface*> focused = focusedNodesUnder(QAccessible::queryAccessibleInterface(&world.screen.window));
        QVERIFY2(focused.size() == 1, qPrintable(describedNodes(focused)));
        QCOMPARE(focused.first()->role(), QAccessible::ListItem);
        QCOMPARE(focused.first()->text(QAccessible::Name), toolkit::spokenText(current.data().toString()));
        const QRect listShown(list->mapToGlobal(QPoint(0, 0)), list->size());
        const QRect windowShown(world.screen.window.mapToGlobal(QPoint(0, 0)), world.screen.window.size());
        const QList<QAccessibleInterface*> items = listItemsOf(listNode);
        QCOMPARE(items.size(), menu->count());
        for (QAccessibleInterface* item : items) {
            const QRect r = item->rect();
            if (!r.intersects(listShown))
                continue;  // scrolled out of the list
            QVERIFY2(listShown.contains(r) && windowShown.contains(r),
                     qPrintable(QStringLiteral("'%1' at %2,%3 %4x%5 in a list at %6,%7 %8x%9")
                                    .arg(item->text(QAccessible::Name)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                    .arg(listShown.x()).arg(listShown.y()).arg(listShown.width()).arg(listShown.height())));
        }

        // Return takes the item shown chosen.
        const QString chosen = current.data().toString();
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(menu->currentText(), chosen);
    }

    // PageDown moves the keys a list's height down the dialling codes, more than two hundred of
    // them, and the list scrolls: the row the keys land on shows whole, with the ring's room
    // between it and the list's edge, inside the window, however far the user pages.
    void pageDownShowsTheRowWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("%s phone", language) << language << QSize(430, 800);
            QTest::addRow("%s wide", language) << language << QSize(1000, 620);
        }
    }
    void pageDownShowsTheRowWhole()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        SupplierWorld world(server);
        QVERIFY(openSupplierForm(world, language, size.width(), size.height()));
        auto* menu = world.find<toolkit::DropDown>("areaCodeMenu");
        QVERIFY(menu && menu->count() > 100);
        QVERIFY(tabUntil(&world.screen.window, [menu](QWidget* w) { return w == menu; }, 80));
        QTest::keyClick(menu, Qt::Key_Return);
        QAbstractItemView* list = menu->view();
        QTRY_VERIFY(list->isVisible() && list->hasFocus());
        const int clearance = toolkit::FocusRing::viewClearance;
        const QRect windowShown(world.screen.window.mapToGlobal(QPoint(0, 0)), world.screen.window.size());
        int previous = list->currentIndex().row();
        for (int page = 1; page <= 5; ++page) {
            QTest::keyClick(list, Qt::Key_PageDown);
            const QModelIndex current = list->currentIndex();
            QVERIFY(current.row() > previous);
            previous = current.row();
            QWidget* view = list->viewport();
            const QRect listShown(view->mapToGlobal(QPoint(0, 0)), view->size());
            // Its height, top to bottom: across, a long name is cut at the list's edge.
            const QRect item = list->visualRect(current);
            const int top = view->mapToGlobal(item.topLeft()).y();
            const int bottom = top + item.height() - 1;
            QVERIFY2(top - clearance >= listShown.top() && bottom + clearance <= listShown.bottom() && top >= windowShown.top()
                         && bottom <= windowShown.bottom(),
                     qPrintable(QStringLiteral("page %1: row %2 at y %3 to %4, in a list from y %5 to %6, a window from y %7 to %8")
                                    .arg(page).arg(current.row()).arg(top).arg(bottom).arg(listShown.top())
                                    .arg(listShown.bottom()).arg(windowShown.top()).arg(windowShown.bottom())));
        }
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }

    // The purchase and expected day fields are rung while the keys are on them, at 3:1 all
    // around, where the style's pale fill and border hardly stood out; the ring goes around the
    // day's text and never over its first or last character.
    void dayFieldsAreRungForTheKeyboard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("field");
        for (const char* language : {"en", "ar"}) {
            for (const char* field : {"purchaseDay", "expectedDay"}) {
                QTest::addRow("%s phone %s", language, field) << language << 430 << field;
                QTest::addRow("%s wide %s", language, field) << language << 1000 << field;
            }
        }
    }
    void dayFieldsAreRungForTheKeyboard()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QString, field);
        PurchaseWorld world(server);
        QVERIFY(world.open(language, width));
        QWidget* day = world.screen.find(qPrintable(field));
        QVERIFY(day);
        MarkPictures pictures;
        QVERIFY(tabbedPictures(&world.screen.window, day, &pictures));
        const FocusMark mark = focusMark(pictures.plain, pictures.focused);
        QVERIFY2(mark.pixels >= 2 * day->width() && mark.contrast >= 3, qPrintable(markSaid(mark)));
        // A solid line all along its top, not a shade over the field.
        const double cover = markEdgeCover(pictures.plain, pictures.focused, Qt::TopEdge);
        QVERIFY2(cover >= 0.95, qPrintable(QStringLiteral("top edge drawn over %1 of its length").arg(cover)));
        QCOMPARE(ringPixelsOnText(pictures.plain, pictures.focused, mark.ring), 0);
    }
};

QTEST_MAIN(TestPurchasingKeyboardMarks)
#include "tst_purchasing_keyboard_marks.moc"
