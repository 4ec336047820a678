// A user with the keyboard on a field low in the goods editor resizes the window (the page is
// built anew for the new size): the field keeps the keyboard and ends inside the window, with
// room for its ring, and the ring is drawn there. Going up the editor with Shift+Tab, each field
// comes into sight with its caption, never under the title bar. The arrows and Page keys, which
// a field leaves to the page, scroll the editor only as far as the field stays in sight.
#include "DemoTenant.h"
#include "VelmoraRootApp.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/editGoodsPage/controllers/EditGoodsPageController.h"
#include "modules/goodsManagement/goodsListPage/controllers/GoodsListPageController.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "support/FocusMarks.h"
#include "support/ScreenCheck.h"
#include "support/ScreenWorld.h"
#include "toolkit/DropDown.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/ListContainer.h"
#include "toolkit/TextField.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace {

// The owner signed in with a shop chosen, the session's own window out of the way.
struct ShopSession {
    ScreenWorld world;
    explicit ShopSession(FakeBackOffice& server) : world(server, DemoTenant::owner())
    {
        world.window.hide();
        world.useShop();
    }
};

}  // namespace

class TestEditorFocusAfterResize : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();

    template <class W = QWidget>
    static W* shown(QWidget& window, const QString& name)
    {
        W* last = nullptr;
        for (W* w : window.findChildren<W*>(name))
            if (w->isVisible())
                last = w;
        return last;
    }

    // The goods item with three variants, opened from its row in a window of `size`.
    void openLatte(VelmoraRootApp& root, const QSize& size)
    {
        root.resize(size);
        root.show();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        configureNavigator(root.pageHost());
        Navigator::instance().offAllNamed(QStringLiteral("/goods-list-page"));
        toolkit::ListContainer* rows = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((rows = shown<toolkit::ListContainer>(root, QStringLiteral("pagedList"))) && rows->rowWidget(0), testsupport::waitMs(20000));
        int latte = -1;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const auto& items = toolkit::find<GoodsListPageController>()->itemList();
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].name == QStringLiteral("Latte"))
                    latte = int(i);
            return latte >= 0;
        }(), 5000);
        QVERIFY(waitForStillness(root));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        rows->scrollToRow(latte);
        QTRY_VERIFY(rows->rowWidget(latte) && rows->rowWidget(latte)->isVisible());
        clock += 1000;
        QTest::mouseClick(rows->rowWidget(latte), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toolkit::Registry::instance().tryFind<EditGoodsPageController>()
                                     && !toolkit::find<EditGoodsPageController>()->isLoading(), testsupport::waitMs(5000));
        QTRY_VERIFY(shown(root, QStringLiteral("variant_for_sale_2")));
        QVERIFY(waitForStillness(root));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        DemoTenant::install(server);
        setUpClient(&clock);
    }
    void init() { CatalogueLayout::resetForTests(); }

    // From the last variant's last switch up to the item's name, Shift+Tab brings each field in
    // with the caption above it, inside the page's view below its title bar, with the ring's room.
    void captionsComeUpWithTheirFields_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(430, 800);
        QTest::newRow("wide") << QSize(1000, 620);
    }
    void captionsComeUpWithTheirFields()
    {
        QFETCH(QSize, size);
        const ShopSession session(server);
        VelmoraRootApp root;
        openLatte(root, size);
        if (QTest::currentTestFailed())
            return;
        QWidget* last = shown(root, QStringLiteral("variant_for_sale_2"));
        QWidget* name = shown(root, QStringLiteral("goodsName"));
        QVERIFY(last && name);
        QAbstractScrollArea* area = nullptr;
        for (QWidget* w = last->parentWidget(); w && !area; w = w->parentWidget())
            area = qobject_cast<QAbstractScrollArea*>(w);
        QVERIFY(area);
        last->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(last->hasFocus());
        const int clearance = toolkit::FocusRing::viewClearance;
        int checked = 0;
        bool categoryChecked = false;
        for (int step = 0; step < 60 && QApplication::focusWidget() != name; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QWidget* field = QApplication::focusWidget();
            if (!field || !area->isAncestorOf(field))
                continue;
            // The caption the editor shows over a field that holds text, or the loose caption
            // laid over the category's drop-down among the section's other fields.
            QLabel* caption = nullptr;
            auto* category = qobject_cast<toolkit::DropDown*>(field);
            if (!qobject_cast<toolkit::TextField*>(field) && !category)
                continue;
            for (QLabel* label : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (!caption && label->isVisible() && !label->text().isEmpty() && (!category || label->text() == category->label()))
                    caption = label;
            if (!caption)
                continue;
            categoryChecked = categoryChecked || category;
            const QRect view = placeInWindow(area->viewport());
            const QRect captionRoom = placeInWindow(caption).adjusted(-clearance, -clearance, clearance, clearance);
            const QRect fieldRoom = placeInWindow(field).adjusted(-clearance, -clearance, clearance, clearance);
            QVERIFY2(view.contains(captionRoom) && view.contains(fieldRoom),
                     qPrintable(QStringLiteral("%1: caption '%2' at y %3, field at y %4, in a view from y %5 to %6")
                                    .arg(field->objectName(), caption->text()).arg(captionRoom.y()).arg(fieldRoom.y())
                                    .arg(view.top()).arg(view.bottom())));
            ++checked;
        }
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY2(checked >= 8, qPrintable(QString::number(checked)));
        QVERIFY(categoryChecked);
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
    }

    void focusedFieldStaysOnScreen_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<QString>("field");
        const QSize wide(1000, 620), wider(1400, 800), phone(430, 800);
        for (const auto& [name, field] : {std::pair {"cost", "variant_cost_2"}, std::pair {"code", "variant_bar_code_2"}}) {
            QTest::addRow("phone to wide, last variant's %s", name) << phone << wide << QString::fromLatin1(field);
            QTest::addRow("phone to wider, last variant's %s", name) << phone << wider << QString::fromLatin1(field);
        }
        QTest::newRow("wide to wider, last variant's code") << wide << wider << QStringLiteral("variant_bar_code_2");
    }
    void focusedFieldStaysOnScreen()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(QString, field);
        const ShopSession session(server);
        VelmoraRootApp root;
        openLatte(root, from);
        if (QTest::currentTestFailed())
            return;
        auto& nav = Navigator::instance();
        const auto settle = [&root] {
            QVERIFY(waitForStillness(root));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        };
        QTRY_VERIFY(shown(root, field));
        settle();

        // The keyboard on the field as a user puts it there: Tab from the one before it.
        QWidget* target = shown(root, field);
        QWidget* before = target->previousInFocusChain();
        while (before && (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || before->focusProxy()))
            before = before->previousInFocusChain();
        QVERIFY(before);
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        const int clearance = toolkit::FocusRing::viewClearance;
        const auto seen = [&root, &field, clearance](QString* where) {
            QWidget* now = shown(root, field);
            if (!now || QApplication::focusWidget() != now)
                return false;
            const QRect withRoom = placeInWindow(now).adjusted(-clearance, -clearance, clearance, clearance);
            *where = QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(withRoom.x()).arg(withRoom.y()).arg(withRoom.width())
                         .arg(withRoom.height()).arg(root.width()).arg(root.height());
            return root.rect().contains(withRoom);
        };
        QString where;
        QVERIFY2(seen(&where), qPrintable(where));

        QPointer<QWidget> old = target;
        root.resize(to);
        QTRY_VERIFY_WITH_TIMEOUT(!old && shown(root, field), testsupport::waitMs(20000));  // built anew for the new size
        settle();
        QTRY_VERIFY2(seen(&where), qPrintable(where));

        // The ring as drawn: the field's picture with the keyboard on it differs from the one
        // after the keyboard has left it by a whole outline that stands out at 3:1.
        QWidget* rebuilt = shown(root, field);
        const QImage rung = shownPixels(rebuilt, clearance);
        rebuilt->clearFocus();
        QTRY_VERIFY(shownPixels(rebuilt, clearance) != rung);
        const QImage plain = shownPixels(rebuilt, clearance);
        const FocusMark mark = focusMark(plain, rung);
        QVERIFY2(mark.pixels > 2 * (rebuilt->width() + rebuilt->height()) && mark.contrast >= 3,
                 qPrintable(QStringLiteral("%1 pixels at %2:1").arg(mark.pixels).arg(mark.contrast)));
        nav.resetForTests();
        toolkit::Registry::instance().resetForTests();
    }

    // A key the field ignores goes to the page: it may scroll it, but never so far that the field
    // with the keyboard leaves the screen, and a letter typed after it is typed where it is seen.
    void scrollingKeysKeepTheFieldInSight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        const QSize phone(430, 800), wide(1000, 620);
        QTest::newRow("phone, name, Down") << phone << QStringLiteral("goodsName") << int(Qt::Key_Down);
        QTest::newRow("phone, name, Page Down") << phone << QStringLiteral("goodsName") << int(Qt::Key_PageDown);
        QTest::newRow("wide, name, Down") << wide << QStringLiteral("goodsName") << int(Qt::Key_Down);
        QTest::newRow("phone, last variant's code, Up") << phone << QStringLiteral("variant_bar_code_2") << int(Qt::Key_Up);
        QTest::newRow("wide, last variant's code, Page Up") << wide << QStringLiteral("variant_bar_code_2") << int(Qt::Key_PageUp);
    }
    void scrollingKeysKeepTheFieldInSight()
    {
        QFETCH(QSize, size);
        QFETCH(QString, field);
        QFETCH(int, key);
        const ShopSession session(server);
        VelmoraRootApp root;
        openLatte(root, size);
        if (QTest::currentTestFailed())
            return;
        auto* edit = shown<toolkit::TextField>(root, field);
        QVERIFY(edit);
        QAbstractScrollArea* area = toolkit::scrollAreaAround(edit);
        QVERIFY(area);

        // The keyboard on the field as Tab puts it there, its text all selected.
        edit->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QVERIFY(waitForStillness(root));
        const int clearance = toolkit::FocusRing::viewClearance;
        // Where the field pokes out of its view (with its ring's room) or out of any box around it.
        const auto hidden = [&root, area, clearance](QWidget* w) {
            QStringList out;
            const QRect place = placeInWindow(w);
            if (!placeInWindow(area->viewport()).contains(place.adjusted(-clearance, -clearance, clearance, clearance)))
                out << QStringLiteral("ring room past the view");
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                if (!placeInWindow(p).contains(place))
                    out << QStringLiteral("cut by %1").arg(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
            if (!root.rect().contains(place))
                out << QStringLiteral("past the window");
            return out.isEmpty() ? QString() : QStringLiteral("%1 at %2,%3 %4x%5: %6").arg(w->objectName()).arg(place.x()).arg(place.y())
                                                   .arg(place.width()).arg(place.height()).arg(out.join(QStringLiteral(", ")));
        };
        QCOMPARE(hidden(edit), QString());
        for (int press = 0; press < 20; ++press) {
            QTest::keyClick(root.windowHandle(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget(), edit);
            QVERIFY2(hidden(edit).isEmpty(), qPrintable(QStringLiteral("after %1 presses: %2").arg(press + 1).arg(hidden(edit))));
        }

        // The letter lands in the field, drawn whole where the user sees it.
        QTest::keyClick(root.windowHandle(), Qt::Key_X, Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("x"));  // the text was all selected: replaced
        QCOMPARE(hidden(edit), QString());
        bool drawn = false;
        for (const DrawnText& run : drawnTexts(&root))
            drawn = drawn || (run.widget == edit && run.text == QStringLiteral("x") && !inkCut(run));
        QVERIFY(drawn);
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
    }
};

QTEST_MAIN(TestEditorFocusAfterResize)
#include "tst_editor_focus_after_resize.moc"
