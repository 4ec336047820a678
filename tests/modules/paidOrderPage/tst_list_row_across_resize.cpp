// A reader moving through a list by keys keeps their row when the window is resized: the page is
// built anew for the new size, and its list comes back with the keyboard on the same row, that
// row reported to a screen reader as focused and selected, and in sight.

#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailBinding.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailView.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListBinding.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"
#include "support/AccessibleItems.h"
#include "support/DisplayLanguage.h"
#include "support/OrderScreenFixture.h"
#include "toolkit/Navigator.h"
#include "toolkit/ScreenAdapter.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

using namespace testsupport;
using namespace ordertest;
using toolkit::Navigator;

namespace {

const char* kPaidOrderRows = "/m/zorvApp/paid/list";

// The window at a size, its design chosen as the client's root chooses it, and the page on
// screen built again for it as the root does after a resize.
void resizeClient(ScreenWorld& world, QSize size)
{
    const bool wide = size.width() >= 600 && size.height() <= size.width();
    toolkit::ScreenAdapter::instance().update(wide ? QSizeF(1194, 834) : QSizeF(375, 812), QSizeF(size));
    world.window.resize(size);
    world.pageHost->resize(size);
    Navigator::instance().rebuildAll();
}

// The list item a screen reader is told has the focus, with its name.
QString focusedItemName(toolkit::ListContainer* list)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface* focused = node ? node->focusChild() : nullptr;
    if (!focused || !focused->state().focused || !focused->state().selected)
        return QStringLiteral("<none>");
    return focused->text(QAccessible::Name);
}

}  // namespace

class TestListRowAcrossResize : public QObject, private OrderScreenFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        server.onJson("POST", kPaidOrderRows, paidOrdersPage(0, 20, 20));
    }
    void cleanup()
    {
        world.reset();
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
    }

    void currentRowSurvivesResizes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("downs");
        QTest::newRow("en, near the top") << QStringLiteral("en") << 3;
        QTest::newRow("ar, far down") << QStringLiteral("ar") << 14;
    }
    void currentRowSurvivesResizes()
    {
        QFETCH(QString, language);
        QFETCH(int, downs);
        QVERIFY(useDisplayLanguage(language));
        newOwnerWorld();
        resizeClient(*world, QSize(430, 800));
        world->open({screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"),
                     screen<PaidOrderDetailBinding, PaidOrderDetailView>("/paid-order-detail")},
                    QStringLiteral("/paid-order-list"));
        QTRY_VERIFY(list(*world) && list(*world)->rowCount() > downs + 1);
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));

        toolkit::ListContainer* before = list(*world);
        before->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(before->hasFocus());
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        const int row = before->currentRow();
        QVERIFY(row > 0);
        const QString name = focusedItemName(before);
        QVERIFY2(name != QLatin1String("<none>") && !name.isEmpty(), qPrintable(name));

        for (QSize size : {QSize(1400, 900), QSize(430, 800), QSize(1000, 620)}) {
            const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            resizeClient(*world, size);
            QTRY_VERIFY(list(*world) && list(*world) != before);
            toolkit::ListContainer* after = list(*world);
            QTRY_VERIFY2(after->hasFocus(), at.constData());
            QTRY_VERIFY2(after->currentRow() == row,
                         qPrintable(QStringLiteral("%1: row %2, not %3").arg(QString::fromLatin1(at)).arg(after->currentRow()).arg(row)));
            // The row is on screen, whole, and it is the one a reader hears.
            QWidget* shown = after->rowWidget(row);
            QVERIFY2(shown && shown->isVisible(), at.constData());
            QVERIFY2(after->viewport()->rect().contains(shown->geometry()), at.constData());
            QCOMPARE(focusedItemName(after), name);
            before = after;
        }

        // The keys go on from that row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(list(*world)->currentRow(), row + 1);
        QVERIFY(focusedItemName(list(*world)) != name);
    }
};

QTEST_MAIN(TestListRowAcrossResize)
#include "tst_list_row_across_resize.moc"
