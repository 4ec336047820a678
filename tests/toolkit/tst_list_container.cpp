#include "support/ListEnd.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ListContainer.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using toolkit::ListContainer;
using Footer = ListContainer::FooterState;

namespace {

// A card like the order rows of the screens: a fixed-height box with three texts.
class Card : public QWidget {
public:
    explicit Card(int height)
    {
        setFixedHeight(height);
        auto* layout = new QVBoxLayout(this);
        title = new QLabel(this);
        amount = new QLabel(this);
        time = new QLabel(this);
        layout->addWidget(title);
        layout->addWidget(amount);
        layout->addWidget(time);
    }
    QLabel* title;
    QLabel* amount;
    QLabel* time;
};

// A row that takes its own clicks on release and does not pass the release on, as a row that
// opens or toggles something does.
class ClickRow : public Card {
public:
    ClickRow() : Card(60) {}
    int clicks = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            ++clicks;
    }
};

QString titleOf(QWidget* row)
{
    auto* card = dynamic_cast<Card*>(row);
    return card ? card->title->text() : QString();
}

void listContainerWheel(ListContainer& list, int notches)
{
    const QPointF at(list.viewport()->width() / 2.0, list.viewport()->height() / 2.0);
    QWheelEvent event(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &event);
}

void drag(ListContainer& list, int dy, bool onTheRow = false)
{
    QWidget* vp = list.viewport();
    const QPoint from(vp->width() / 2, dy > 0 ? 20 : vp->height() - 20);
    // On the row: to the widget under the start, as a mouse gives it; else to the list itself.
    QWidget* target = onTheRow && vp->childAt(from) ? vp->childAt(from) : vp;
    const auto at = [&](const QPoint& p) { return target->mapFrom(vp, p); };
    QTest::mousePress(target, Qt::LeftButton, {}, at(from));
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(target, at(from + QPoint(0, dy * step / 10)));
    QTest::mouseRelease(target, Qt::LeftButton, {}, at(from + QPoint(0, dy)));
}

}  // namespace

class TestListContainer : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ListContainer> list;
    int refreshes = 0;
    int loads = 0;
    Promise<Done> refreshDone;
    Promise<Done> loadDone;
    // Row r shows the item itemBase + r (a window over a longer list moves its base).
    int itemBase = 0;
    bool moreFollows = true;
    bool rowsBefore = true;

    void make(int rows, int rowHeight = 60, bool clickRows = false)
    {
        list = std::make_unique<ListContainer>();
        ListContainer::RowDelegate delegate;
        delegate.create = [rowHeight, clickRows](int) -> QWidget* { return clickRows ? new ClickRow : new Card(rowHeight); };
        delegate.bind = [this](QWidget* w, int row) {
            auto* card = static_cast<Card*>(w);
            card->title->setText(QStringLiteral("row %1").arg(itemBase + row));
            card->amount->setText(QString::number(row * 1.5, 'f', 2));
            card->time->setText(QStringLiteral("12:%1").arg(row % 60, 2, 10, QLatin1Char('0')));
        };
        list->setDelegate(delegate);
        list->setOnRefresh([this] {
            ++refreshes;
            refreshDone = Promise<Done>();
            return refreshDone.future();
        });
        list->setOnLoad([this] {
            ++loads;
            loadDone = Promise<Done>();
            return loadDone.future();
        });
        list->setRowCount(rows);
        list->resize(400, 600);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    }

    // A list of `rows` rows of the delegate's, shown, that Tab gave the focus.
    bool focusedWith(ListContainer::RowDelegate delegate, int rows)
    {
        list = std::make_unique<ListContainer>();
        list->setDelegate(std::move(delegate));
        list->setRowCount(rows);
        list->resize(400, 600);
        list->show();
        if (!QTest::qWaitForWindowExposed(list.get()))
            return false;
        list->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([this] { return list->hasFocus(); }, testsupport::waitMs(20000));
    }

private slots:
    void init()
    {
        refreshes = loads = 0;
        itemBase = 0;
        moreFollows = rowsBefore = true;
    }
    void cleanup() { list.reset(); }

    // Ten thousand rows cost a screenful of widgets, however far the list is scrolled.
    void tenThousandRowsUseAScreenfulOfWidgets()
    {
        make(10000);
        const int screenful = 600 / 60 + 2;
        QVERIFY(list->createdRowWidgets() <= screenful);
        QCOMPARE(titleOf(list->rowWidget(0)), QStringLiteral("row 0"));
        for (int i = 0; i < 300; ++i)
            listContainerWheel(*list, -1);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        list->setFocus();
        QTest::keyClick(list.get(), Qt::Key_End);
        QWidget* last = list->rowWidget(9999);
        QVERIFY(last && last->isVisible());
        QCOMPARE(titleOf(last), QStringLiteral("row 9999"));
        QVERIFY(!list->rowWidget(0));
        // Reaching the end asked for more: the spinning footer extends the list below the last row,
        // and the list shows it.
        QCOMPARE(loads, 1);
        auto* footer = list->viewport()->findChild<QWidget*>(QStringLiteral("loadFooter"));
        QCOMPARE(list->verticalScrollBar()->maximum(), 10000 * 60 + footer->height() - list->viewport()->height());
        QVERIFY(footer->isVisible());
        QCOMPARE(footer->y(), last->geometry().bottom() + 1);
        QCOMPARE(footer->geometry().bottom(), list->viewport()->height() - 1);
        QVERIFY2(list->createdRowWidgets() <= screenful, qPrintable(QString::number(list->createdRowWidgets())));
    }

    // A row without a name of its own is named by what it shows, and renamed when it is reused.
    void rowsAreNamedByTheirTexts()
    {
        make(200);
        QCOMPARE(list->rowWidget(3)->accessibleName(), QStringLiteral("row 3, 4.50, 12:03"));
        list->scrollToRow(150);
        QTRY_VERIFY(list->rowWidget(150));
        QCOMPARE(list->rowWidget(150)->accessibleName(), QStringLiteral("row 150, 225.00, 12:30"));
    }

    void pullAtTheTopRefreshes_data()
    {
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("wheel") << true;
        QTest::newRow("drag") << false;
    }
    void pullAtTheTopRefreshes()
    {
        QFETCH(bool, byWheel);
        make(50);
        if (byWheel)
            listContainerWheel(*list, 3);
        else
            drag(*list, 200);
        QTRY_COMPARE(refreshes, 1);
        QVERIFY(list->isRefreshing());
        QWidget* header = list->viewport()->findChild<QWidget*>(QStringLiteral("refreshHeader"));
        QVERIFY(header && header->isVisible());
        // The rows make room for the spinning header.
        QCOMPARE(list->rowWidget(0)->y(), header->height());
        // Pulling again while it spins starts nothing.
        listContainerWheel(*list, 3);
        QCOMPARE(refreshes, 1);
        // The last row can still be reached below the open header.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCOMPARE(list->rowWidget(49)->geometry().bottom(), list->viewport()->height() - 1);
        list->scrollToTop();
        refreshDone.resolve(Done {});
        QTRY_VERIFY(!list->isRefreshing());
        QVERIFY(header->isHidden());
        QCOMPARE(list->rowWidget(0)->y(), 0);
    }

    // The wheel refreshes once it comes to rest pulled past the threshold, once per gesture; the
    // notches that bring a scrolled list up to its top do not pull.
    void wheelPullRefreshesOncePerGesture_data()
    {
        QTest::addColumn<int>("scrolledDown");      // pixels from the top where the first gesture starts
        QTest::addColumn<QStringList>("gestures");  // "+" a notch up, "-" a notch down; a rest after each
        QTest::addColumn<int>("expected");
        QTest::newRow("six notches at the top") << 0 << QStringList {"++++++"} << 1;
        QTest::newRow("two notches: not far enough") << 0 << QStringList {"++"} << 0;
        QTest::newRow("scrolling up to the top and on") << 240 << QStringList {"++++++++"} << 0;
        QTest::newRow("up to the top, a rest, then a pull") << 240 << QStringList {"++++++++", "++++"} << 1;
        QTest::newRow("pulled out and pushed back") << 0 << QStringList {"++++----"} << 0;
    }
    void wheelPullRefreshesOncePerGesture()
    {
        QFETCH(int, scrolledDown);
        QFETCH(QStringList, gestures);
        QFETCH(int, expected);
        make(50);
        list->verticalScrollBar()->setValue(scrolledDown);
        for (const QString& gesture : gestures) {
            // Notches that follow each other with no pause form one gesture.
            for (QChar notch : gesture)
                listContainerWheel(*list, notch == QLatin1Char('+') ? 1 : -1);
            // Held, not yet let go: nothing has started.
            QVERIFY(list->isWheelGestureUnderWay());
            QCOMPARE(list->isRefreshing(), false);
            // The hand rests: the gesture ends after its pause.
            QTRY_VERIFY(!list->isWheelGestureUnderWay());
            QTRY_VERIFY(list->headerExtent() == 0 || list->isRefreshing());
            if (list->isRefreshing()) {
                refreshDone.resolve(Done {});
                QTRY_VERIFY(!list->isRefreshing());
            }
        }
        QCOMPARE(refreshes, expected);
    }

    // The pressed row is shaded, and the shade ends with the press, also where the row takes
    // the release itself; a drag that ends over such a row scrolls and pulls, it does not click.
    void pressShadeEndsWithThePress_data()
    {
        QTest::addColumn<bool>("rowTakesRelease");
        QTest::newRow("row passes the release on") << false;
        QTest::newRow("row takes the release") << true;
    }
    void pressShadeEndsWithThePress()
    {
        QFETCH(bool, rowTakesRelease);
        make(10, 60, rowTakesRelease);
        QSignalSpy activated(list.get(), &ListContainer::rowActivated);
        QWidget* vp = list->viewport();
        const QPoint at(vp->width() - 20, list->rowWidget(1)->geometry().center().y());  // blank part of row 1
        const QRgb unpressed = vp->grab().toImage().pixel(at);
        QWidget* under = vp->childAt(at);
        QVERIFY(under);
        QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(vp, at));
        QVERIFY2(vp->grab().toImage().pixel(at) != unpressed, "the pressed row is not shaded");
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(vp, at));
        QTRY_COMPARE(vp->grab().toImage().pixel(at), unpressed);
        QCOMPARE(activated.count(), rowTakesRelease ? 0 : 1);
        if (rowTakesRelease)
            QCOMPARE(static_cast<ClickRow*>(list->rowWidget(1))->clicks, 1);

        drag(*list, 200, true);
        QCOMPARE(refreshes, 1);
        refreshDone.resolve(Done {});
        QTRY_VERIFY(!list->isRefreshing());
        int clicks = 0;
        for (int row = 0; row < 10; ++row)
            if (auto* r = dynamic_cast<ClickRow*>(list->rowWidget(row)))
                clicks += r->clicks;
        QCOMPARE(clicks, rowTakesRelease ? 1 : 0);
        QCOMPARE(activated.count(), rowTakesRelease ? 0 : 1);
        QTRY_COMPARE(vp->grab().toImage().pixel(at), unpressed);
    }

    void shortPullSpringsBack_data() { pullAtTheTopRefreshes_data(); }
    void shortPullSpringsBack()
    {
        QFETCH(bool, byWheel);
        make(50);
        if (byWheel)
            listContainerWheel(*list, 1);
        else
            drag(*list, 40);
        QTRY_COMPARE(list->headerExtent(), 0);
        QCOMPARE(refreshes, 0);
    }

    // A failed refresh closes the header all the same.
    void failedRefreshClosesTheHeader()
    {
        make(5);
        list->refresh();
        QVERIFY(list->isRefreshing());
        refreshDone.reject(std::make_exception_ptr(std::runtime_error("offline")));
        QTRY_VERIFY(!list->isRefreshing());
    }

    // Near the end the footer spins and asks once for more; the added rows follow the old ones
    // and the rows on screen stay where they were.
    void scrollingNearTheEndLoadsMore()
    {
        make(40);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() - 300);
        QCOMPARE(loads, 0);
        listContainerWheel(*list, -1);
        QCOMPARE(loads, 1);
        QCOMPARE(list->footerState(), Footer::Loading);
        QWidget* footer = list->viewport()->findChild<QWidget*>(QStringLiteral("loadFooter"));
        for (int i = 0; i < 5; ++i)
            listContainerWheel(*list, -1);
        QVERIFY(footer->isVisible());
        QCOMPARE(loads, 1);
        QCOMPARE(footer->y(), list->rowWidget(39)->geometry().bottom() + 1);

        const int value = list->verticalScrollBar()->value();
        const int y39 = list->rowWidget(39)->y();
        list->appendRows(20);
        loadDone.resolve(Done {});
        QTRY_COMPARE(list->footerState(), Footer::Idle);
        QCOMPARE(list->rowCount(), 60);
        QCOMPARE(list->verticalScrollBar()->value(), value);
        QCOMPARE(list->rowWidget(39)->y(), y39);
        list->setFocus();
        QTest::keyClick(list.get(), Qt::Key_End);
        QCOMPARE(titleOf(list->rowWidget(59)), QStringLiteral("row 59"));
    }

    // "No more" stops load-more until a refresh; "failed" waits for a new pull past the end.
    void footerStatesGateLoadMore_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("loadsByPosition");
        QTest::addColumn<int>("loadsByPullPastTheEnd");
        QTest::newRow("no more") << int(Footer::NoMore) << 0 << 0;
        QTest::newRow("failed") << int(Footer::Failed) << 0 << 1;
        QTest::newRow("idle") << int(Footer::Idle) << 1 << 1;
    }
    void footerStatesGateLoadMore()
    {
        QFETCH(int, state);
        QFETCH(int, loadsByPosition);
        QFETCH(int, loadsByPullPastTheEnd);
        make(40);
        list->setFooterText(Footer::NoMore, QStringLiteral("No more"));
        list->setFooterState(Footer(state));
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() - 100);
        QCOMPARE(loads, loadsByPosition);
        loadDone.resolve(Done {});
        QTRY_VERIFY(list->footerState() != Footer::Loading);
        list->setFooterState(Footer(state));
        loads = 0;
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        listContainerWheel(*list, -1);
        QCOMPARE(loads, loadsByPullPastTheEnd);
    }

    // Every way a reader has of reaching the end asks for more, at once: the wheel, the scroll
    // bar, End, Page Down and Down.
    void everyWayToTheEndLoadsMore_data() { testsupport::addWaysToTheEnd(); }
    void everyWayToTheEndLoadsMore()
    {
        QFETCH(QString, way);
        make(40);
        list->setLoadThreshold(0);
        list->setFooterText(Footer::Loading, QStringLiteral("Loading"));
        list->setFocus();
        list->setCurrentRow(0);
        for (int step = 0; step < 200 && loads == 0; ++step)
            testsupport::moveTowardTheEnd(*list, way);
        QCOMPARE(loads, 1);
        // The row that says more is coming shows under the last row.
        auto* footer = list->viewport()->findChild<QWidget*>(QStringLiteral("loadFooter"));
        QVERIFY(footer && footer->isVisible());
        QVERIFY(list->viewport()->rect().contains(footer->geometry()));
        QCOMPARE(footer->y(), list->rowWidget(39)->geometry().bottom() + 1);
        auto* text = footer->findChild<QLabel*>();
        QVERIFY(text && text->isVisible());
        QCOMPARE(text->text(), QStringLiteral("Loading"));
        loadDone.resolve(Done {});
        QTRY_COMPARE(list->footerState(), Footer::Idle);
    }

    // A list that holds a window of pages asks only when the reader moves to an end: the list's
    // own moves (rows replaced, a resize, a jump from code) ask nothing, so a page turn never sets
    // off the next one. The top asks for the page before while the header spins.
    void windowOfPagesAsksOnlyWhenTheReaderMoves()
    {
        make(40);
        int previous = 0;
        Promise<Done> previousDone;
        list->setLoadThreshold(0);
        list->setWindowOfPages(true);
        list->setOnRefresh({});
        list->setOnLoadPrevious([&] {
            ++previous;
            previousDone = Promise<Done>();
            return previousDone.future();
        });
        QScrollBar* bar = list->verticalScrollBar();
        // Jumps of the list's own, at both ends.
        list->scrollToRow(39);
        QCOMPARE(bar->value(), bar->maximum());
        list->scrollToTop();
        list->resize(400, 500);
        list->setCurrentRow(39);
        list->setRowCount(30);  // fewer rows: the position is cut back to the new end
        QCOMPARE(bar->value(), bar->maximum());
        list->setRowCount(40);
        list->scrollToTop();
        QCOMPARE(loads, 0);
        QCOMPARE(previous, 0);
        // The reader's moves.
        bar->setValue(bar->maximum());
        QCOMPARE(loads, 1);
        loadDone.resolve(Done {});
        QTRY_COMPARE(list->footerState(), Footer::Idle);
        bar->setValue(0);
        QCOMPARE(previous, 1);
        QVERIFY(list->isLoadingPrevious());
        QWidget* header = list->viewport()->findChild<QWidget*>(QStringLiteral("refreshHeader"));
        QVERIFY(header && header->isVisible());
        QCOMPARE(list->rowWidget(0)->y(), header->height());
        listContainerWheel(*list, 1);  // nothing more while it loads
        QCOMPARE(previous, 1);
        previousDone.resolve(Done {});
        QTRY_VERIFY(!list->isLoadingPrevious());
        QVERIFY(header->isHidden());
        listContainerWheel(*list, 1);  // at the top, turned on up: asks again
        QCOMPARE(previous, 2);
        previousDone.resolve(Done {});
        QTRY_VERIFY(!list->isLoadingPrevious());
        // F5 is no page turn.
        list->setFocus();
        QTest::keyClick(list.get(), Qt::Key_F5);
        QCOMPARE(previous, 2);
        QCOMPARE(refreshes, 0);
        // The glide a touchpad adds after the fingers lift asks nothing.
        bar->setValue(bar->maximum() - 10);
        QCOMPARE(loads, 1);
        const QPointF at(list->viewport()->width() / 2.0, list->viewport()->height() / 2.0);
        QWheelEvent glide(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::ScrollMomentum, false);
        QApplication::sendEvent(list->viewport(), &glide);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(loads, 1);
        listContainerWheel(*list, -1);  // the hand's own notch does
        QCOMPARE(loads, 2);
    }

    // A failed footer is asked again by a push at the very end from the keyboard too.
    void failedFooterRetriesOnAKeyAtTheEnd()
    {
        make(40);
        list->setFooterText(Footer::Failed, QStringLiteral("Failed"));
        list->setFooterState(Footer::Failed);
        list->setFocus();
        list->setCurrentRow(39);
        QCOMPARE(loads, 0);
        QTest::keyClick(list.get(), Qt::Key_Down);
        QCOMPARE(loads, 1);
    }

    void refreshClearsNoMore()
    {
        make(40);
        list->setFooterState(Footer::NoMore);
        list->setFocus();
        QTest::keyClick(list.get(), Qt::Key_F5);
        QCOMPARE(refreshes, 1);
        QCOMPARE(list->footerState(), Footer::Idle);
    }

    // A list shorter than its window asks for more only when pulled past its end.
    void shortListLoadsOnlyWhenPulledPastTheEnd()
    {
        make(3);
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        QCOMPARE(loads, 0);
        drag(*list, -150);
        QCOMPARE(loads, 1);
        loadDone.resolve(Done {});
        QTRY_COMPARE(list->footerState(), Footer::Idle);
        list->setLoadWhenPulledPastTheEnd(false);
        drag(*list, -150);
        listContainerWheel(*list, -3);
        QCOMPARE(loads, 1);
    }

    void emptyListShowsItsPictureAndStillRefreshes()
    {
        make(0);
        auto* inbox = new QLabel(QStringLiteral("inbox"));
        list->setEmptyWidget(inbox);
        QVERIFY(inbox->isVisible());
        QCOMPARE(inbox->geometry(), list->viewport()->rect());
        listContainerWheel(*list, 3);
        QTRY_COMPARE(refreshes, 1);
        listContainerWheel(*list, -5);
        QCOMPARE(loads, 0);
        list->setRowCount(2);
        QVERIFY(inbox->isHidden());
    }

    void clickAndKeyboardActivateRows()
    {
        make(100);
        QSignalSpy activated(list.get(), &ListContainer::rowActivated);
        QWidget* row2 = list->rowWidget(2);
        QTest::mouseClick(row2->findChild<QLabel*>(), Qt::LeftButton);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toInt(), 2);
        // A drag is a scroll, not a click.
        drag(*list, -200);
        QCOMPARE(activated.count(), 1);

        list->scrollToTop();
        list->setCurrentRow(0);
        list->setFocus();
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(list.get(), Qt::Key_Down);
        QTest::keyClick(list.get(), Qt::Key_Return);
        QCOMPARE(activated.count(), 2);
        QCOMPARE(activated.at(1).at(0).toInt(), 12);
        QVERIFY(list->rowWidget(12) && list->rowWidget(12)->geometry().bottom() < list->viewport()->height());
    }

    // Rows of different kinds and heights lie edge to edge; each kind has its own pool.
    void rowsOfSeveralKindsLieEdgeToEdge()
    {
        list = std::make_unique<ListContainer>();
        ListContainer::RowDelegate delegate;
        delegate.kind = [](int row) { return row % 5 == 0 ? 0 : 1; };
        int headers = 0;
        delegate.create = [&headers](int kind) -> QWidget* {
            if (kind == 0) {
                ++headers;
                auto* header = new QLabel;
                header->setFixedHeight(30);
                return header;
            }
            return new Card(70);
        };
        delegate.bind = [](QWidget* w, int row) {
            if (auto* header = qobject_cast<QLabel*>(w))
                header->setText(QStringLiteral("day %1").arg(row / 5));
            else
                static_cast<Card*>(w)->title->setText(QStringLiteral("row %1").arg(row));
        };
        list->setDelegate(delegate);
        list->setRowCount(10000);
        list->resize(400, 600);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        for (int step = 0; step < 50; ++step)
            listContainerWheel(*list, -1);
        int checked = 0;
        for (int row = 0; row < 9999; ++row) {
            QWidget* a = list->rowWidget(row);
            QWidget* b = list->rowWidget(row + 1);
            if (a && b) {
                QCOMPARE(b->y(), a->geometry().bottom() + 1);
                QCOMPARE(a->height(), row % 5 == 0 ? 30 : 70);
                ++checked;
            }
        }
        QVERIFY(checked >= 5);
        QVERIFY(headers <= 4);
        // Exact heights: 2000 headers of 30 and 8000 cards of 70.
        QCOMPARE(list->verticalScrollBar()->maximum(), 2000 * 30 + 8000 * 70 - list->viewport()->height());
    }

    // Wrapped texts give rows their own heights, measured as they show; rows coming in above
    // never push the rows on screen.
    void wrappedRowsAreMeasuredAndDoNotJump()
    {
        list = std::make_unique<ListContainer>();
        ListContainer::RowDelegate delegate;
        delegate.create = [](int) {
            auto* label = new QLabel;
            label->setWordWrap(true);
            return label;
        };
        delegate.bind = [](QWidget* w, int row) {
            static_cast<QLabel*>(w)->setText(QStringLiteral("row %1 ").arg(row) + QStringLiteral("word ").repeated(row % 7 * 12));
        };
        list->setDelegate(delegate);
        list->setRowCount(500);
        list->resize(300, 600);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QVERIFY(list->rowWidget(6)->height() > list->rowWidget(0)->height() * 3);

        QScrollBar* bar = list->verticalScrollBar();
        bar->setValue(bar->maximum());
        for (int step = 0; step < 20; ++step) {
            int first = 0;
            while (!list->rowWidget(first))
                ++first;
            const int y = list->rowWidget(first)->y();
            listContainerWheel(*list, 1);
            QCOMPARE(list->rowWidget(first)->y(), y + 120);
            for (int row = first - 10; row < first + 10; ++row) {
                QWidget* a = list->rowWidget(row);
                QWidget* b = list->rowWidget(row + 1);
                if (a && b)
                    QCOMPARE(b->y(), a->geometry().bottom() + 1);
            }
        }
    }

    // The keyboard's row, chosen far from what the list has shown so far, shows whole: rows not yet
    // seen were placed by estimate, and their true heights do not leave it cut at the top or under
    // the button floating over the list's end. In a list that holds a window of pages too, where
    // the very end is kept back for a further key.
    void chosenRowPastUnseenRowsShowsWhole_data()
    {
        QTest::addColumn<bool>("fromEnd");  // the list stands at its end, else at its top
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("windowOfPages");
        QTest::newRow("down to the last row") << false << 39 << false;
        QTest::newRow("down to the last row, window of pages") << false << 39 << true;
        QTest::newRow("down to a middle row") << false << 25 << false;
        QTest::newRow("up to a middle row") << true << 14 << false;
        QTest::newRow("up to a middle row, window of pages") << true << 14 << true;
    }
    void chosenRowPastUnseenRowsShowsWhole()
    {
        QFETCH(bool, fromEnd);
        QFETCH(int, row);
        QFETCH(bool, windowOfPages);
        // A button 80 pixels tall floats over the list's bottom; the list leaves a little air above it.
        constexpr int button = 80;
        constexpr int endSpace = button + 10;
        list = std::make_unique<ListContainer>();
        ListContainer::RowDelegate delegate;
        delegate.create = [](int) -> QWidget* { return new Card(50); };
        // The first rows are short, the later ones of three heights, all taller than the first.
        const auto heightOf = [](int r) { return r < 12 ? 50 : 70 + r % 3 * 25; };
        delegate.bind = [heightOf](QWidget* w, int r) {
            auto* card = static_cast<Card*>(w);
            card->setFixedHeight(heightOf(r));
            card->title->setText(QStringLiteral("row %1").arg(r));
        };
        list->setDelegate(delegate);
        list->setWindowOfPages(windowOfPages);
        list->setEndSpace(endSpace);
        list->setRowCount(40);
        list->resize(400, 600);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        list->setFocus();
        if (fromEnd)
            list->scrollToEnd();
        list->setCurrentRow(row);
        QCOMPARE(list->currentRow(), row);
        QWidget* shown = list->rowWidget(row);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(titleOf(shown), QStringLiteral("row %1").arg(row));
        QCOMPARE(shown->height(), heightOf(row));
        const QRect drawn = shown->geometry();
        const int buttonTop = list->viewport()->height() - button;
        QVERIFY2(drawn.top() >= 0 && drawn.bottom() < buttonTop,
                 qPrintable(QStringLiteral("row drawn at %1..%2, view 0..%3").arg(drawn.top()).arg(drawn.bottom()).arg(buttonTop - 1)));
        QCOMPARE(loads, 0);  // a row chosen from code asks nothing
    }

    // A window over a longer list that moves (a page dropped at one end, one added at the other)
    // leaves the row the reader holds where it was drawn: the keyboard's row when the list has the
    // focus, else the row at the top of the view.
    void movedWindowKeepsTheReadersRow_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("focused");
        QTest::newRow("on: first page dropped") << -40 << false;
        QTest::newRow("on, keyboard's row") << -40 << true;
        QTest::newRow("back: page put in front") << 40 << false;
        QTest::newRow("back, keyboard's row") << 40 << true;
    }
    void movedWindowKeepsTheReadersRow()
    {
        QFETCH(int, shift);
        QFETCH(bool, focused);
        make(80, 70);
        QScrollBar* bar = list->verticalScrollBar();
        // Part way into a row, in the page that stays.
        const int topRow = shift < 0 ? 55 : 10;
        bar->setValue(topRow * 70 + 25);
        if (focused) {
            list->setFocus();
            list->setCurrentRow(topRow + 4);
        }
        const int held = focused ? topRow + 4 : topRow;
        QWidget* before = list->rowWidget(held);
        QVERIFY(before);
        const QString title = titleOf(before);
        const int y = before->y();
        QVERIFY(list->viewport()->rect().contains(before->geometry().center()));

        itemBase -= shift;
        list->shiftRows(80, shift);
        QWidget* after = list->rowWidget(held + shift);
        QVERIFY(after && after->isVisible());
        QCOMPARE(titleOf(after), title);
        QCOMPARE(after->y(), y);
        if (focused)
            QCOMPARE(list->currentRow(), held + shift);
        // The rows around it lie edge to edge, the first shown row covering the view's top.
        QWidget* first = list->rowWidget(list->rowAt(QPoint(0, 0)));
        QVERIFY(first && first->y() <= 0);
        for (int row = held + shift - 5; row < held + shift + 5; ++row) {
            QWidget* a = list->rowWidget(row);
            QWidget* b = list->rowWidget(row + 1);
            if (a && b)
                QCOMPARE(b->y(), a->geometry().bottom() + 1);
        }
        QCOMPARE(loads, 0);  // the list's own move asks nothing
        // The reader goes on from there: to the end of the moved window.
        bar->setValue(bar->maximum());
        QCOMPARE(titleOf(list->rowWidget(79)), QStringLiteral("row %1").arg(itemBase + 79));
    }

    // Reaching the end again once nothing more came: the loading row closes, the last row meets
    // the view's bottom, and rows cover the view's top (no blank band where the loading row was).
    void noBlankBandWhenTheLoadingRowCloses_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("End") << "End";
        QTest::newRow("Down") << "Down";
    }
    void noBlankBandWhenTheLoadingRowCloses()
    {
        QFETCH(QString, way);
        make(40, 70);
        list->setLoadThreshold(0);
        list->setFooterText(Footer::Loading, QStringLiteral("Loading"));
        QScrollBar* bar = list->verticalScrollBar();
        list->setFocus();
        list->setCurrentRow(39);
        QCOMPARE(bar->value(), bar->maximum());
        if (way == QLatin1String("wheel"))
            listContainerWheel(*list, -1);
        else
            QTest::keyClick(list.get(), way == QLatin1String("End") ? Qt::Key_End : Qt::Key_Down);
        QCOMPARE(loads, 1);
        QTRY_COMPARE(list->footerState(), Footer::Loading);
        loadDone.resolve(Done {});  // nothing came
        QTRY_COMPARE(list->footerState(), Footer::Idle);
        QWidget* vp = list->viewport();
        QCOMPARE(list->rowWidget(39)->geometry().bottom(), vp->height() - 1);
        // Every line of the view is drawn by a row.
        for (int y = 0; y < vp->height(); ++y) {
            QWidget* row = list->rowWidget(list->rowAt(QPoint(0, y)));
            QVERIFY2(row && row->isVisible() && row->geometry().contains(QPoint(1, y)), qPrintable(QStringLiteral("line %1 blank").arg(y)));
        }
        // The band at the top shows the texts of the row drawn there.
        const QImage band = vp->grab(QRect(0, 0, vp->width(), 40)).toImage();
        int dark = 0;
        for (int y = 0; y < band.height(); ++y)
            for (int x = 0; x < band.width(); ++x)
                dark += qGray(band.pixel(x, y)) < 100 ? 1 : 0;
        QVERIFY(dark > 10);
    }

    // A list that knows nothing lies beyond an end asks nothing there and shows no loading row;
    // it asks again once something may.
    void endsAskOnlyWhileSomethingLiesBeyond()
    {
        make(40);
        int previous = 0;
        list->setLoadThreshold(0);
        list->setWindowOfPages(true);
        list->setOnRefresh({});
        list->setOnLoadPrevious([&previous] {
            ++previous;
            return Future<Done>::ready(Done {});
        });
        list->setHasMore([this] { return moreFollows; });
        list->setHasPrevious([this] { return rowsBefore; });
        moreFollows = rowsBefore = false;
        list->setFocus();
        list->setCurrentRow(0);
        QWidget* footer = list->viewport()->findChild<QWidget*>(QStringLiteral("loadFooter"));
        QWidget* header = list->viewport()->findChild<QWidget*>(QStringLiteral("refreshHeader"));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(list.get(), Qt::Key_End);
            listContainerWheel(*list, -1);
            QTest::keyClick(list.get(), Qt::Key_Down);
            QVERIFY(footer->isHidden());
            QTest::keyClick(list.get(), Qt::Key_Home);
            listContainerWheel(*list, 1);
            QTest::keyClick(list.get(), Qt::Key_Up);
            QVERIFY(header->isHidden());
        }
        QCOMPARE(loads, 0);
        QCOMPARE(previous, 0);
        QCOMPARE(list->footerState(), Footer::Idle);
        moreFollows = rowsBefore = true;
        QTest::keyClick(list.get(), Qt::Key_Home);
        QCOMPARE(previous, 1);
        QTRY_VERIFY(!list->isLoadingPrevious());
        QTest::keyClick(list.get(), Qt::Key_End);
        QCOMPARE(loads, 1);
    }

    // Rows of a spacer kind only space the others apart: the keys pass over them (a spacer at
    // either end too), a click on one activates nothing, and the tree leaves them out.
    void spacerRowsAreNoStops()
    {
        // Rows 0 and 6 and 3 are spacers: a band first and last, and one between the groups.
        const QList<int> spacers {0, 3, 6};
        ListContainer::RowDelegate delegate;
        delegate.kind = [spacers](int row) { return spacers.contains(row) ? 1 : 0; };
        delegate.create = [](int kind) -> QWidget* {
            if (kind == 0)
                return new Card(60);
            auto* band = new QWidget;
            band->setFixedHeight(7);
            return band;
        };
        delegate.bind = [](QWidget* w, int row) {
            if (auto* card = dynamic_cast<Card*>(w))
                card->title->setText(QStringLiteral("row %1").arg(row));
        };
        delegate.spacer = [](int kind) { return kind == 1; };
        QVERIFY(focusedWith(delegate, 7));
        QSignalSpy activated(list.get(), &ListContainer::rowActivated);
        QCOMPARE(list->currentRow(), 1);  // the band at the top is passed over
        const struct {
            Qt::Key key;
            int row;
        } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 4}, {Qt::Key_Down, 5}, {Qt::Key_Down, 5}, {Qt::Key_Up, 4},
                     {Qt::Key_Up, 2},   {Qt::Key_Up, 1},   {Qt::Key_Up, 1},   {Qt::Key_End, 5},  {Qt::Key_Home, 1}};
        for (const auto& step : steps) {
            QTest::keyClick(list.get(), step.key);
            QCOMPARE(list->currentRow(), step.row);
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowWidget(3)->geometry().center());
        QCOMPARE(activated.count(), 0);
        QCOMPARE(list->currentRow(), 1);

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list.get());
        QStringList names;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i); child && child->role() == QAccessible::ListItem)
                names << child->text(QAccessible::Name).section(QLatin1Char(','), 0, 0);
        QCOMPARE(names, (QStringList {"row 1", "row 2", "row 4", "row 5"}));
    }

    // Rows of a heading kind (a day over its orders) head the rows after them: the keys and a click
    // pass over them, a reader hears them as headings; after Page Down or Page Up the keyboard is on
    // a row wholly in sight with room for its ring, and a row reached from below brings its heading.
    void headingRowsAreReadNotStops_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("lands");  // the row the keys end on; -1 wherever the page leaves them
        QTest::newRow("page down twice") << QList<int> {Qt::Key_PageDown, Qt::Key_PageDown} << -1;
        QTest::newRow("page down, page up") << QList<int> {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << -1;
        QTest::newRow("end, page up") << QList<int> {Qt::Key_End, Qt::Key_PageUp} << -1;
        // Where the list scrolls no further, Page Down goes on to the last row and Page Up to the
        // first, past the rows still in sight.
        QTest::newRow("page down at the end") << QList<int> {Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_PageDown} << 159;
        QTest::newRow("page up at the top") << QList<int> {Qt::Key_PageUp} << 1;
    }
    void headingRowsAreReadNotStops()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, lands);
        // Every fourth row heads the three after it; the rows' heights vary, as orders' do.
        const auto isHeading = [](int row) { return row % 4 == 0; };
        ListContainer::RowDelegate delegate;
        delegate.kind = [isHeading](int row) { return isHeading(row) ? 1 : 0; };
        delegate.create = [](int kind) -> QWidget* {
            if (kind == 0)
                return new Card(60);
            auto* heading = new QLabel;
            heading->setFixedHeight(33);
            return heading;
        };
        delegate.bind = [](QWidget* w, int row) {
            if (auto* card = dynamic_cast<Card*>(w)) {
                card->title->setText(QStringLiteral("row %1").arg(row));
                card->setFixedHeight(row % 3 == 0 ? 87 : 60);
            } else {
                static_cast<QLabel*>(w)->setText(QStringLiteral("day %1").arg(row / 4));
            }
        };
        delegate.heading = [](int kind) { return kind == 1; };
        QVERIFY(focusedWith(delegate, 160));
        QSignalSpy activated(list.get(), &ListContainer::rowActivated);
        QCOMPARE(list->currentRow(), 1);  // the heading at the top is passed over
        QTest::keyClick(list.get(), Qt::Key_Down);
        QTest::keyClick(list.get(), Qt::Key_Down);
        QTest::keyClick(list.get(), Qt::Key_Down);
        QCOMPARE(list->currentRow(), 5);  // over the heading of row 4
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowWidget(4)->geometry().center());
        QCOMPARE(activated.count(), 0);
        QCOMPARE(list->currentRow(), 5);

        for (int key : keys)
            QTest::keyClick(list.get(), Qt::Key(key));
        const int row = list->currentRow();
        QVERIFY2(!isHeading(row), qPrintable(QString::number(row)));
        if (lands >= 0)
            QCOMPARE(row, lands);
        QWidget* shown = list->rowWidget(row);
        QVERIFY(shown);
        const int clearance = toolkit::FocusRing::viewClearance;
        const QRect sight = list->viewport()->rect().adjusted(0, clearance, 0, -clearance);
        const bool atAnEnd = list->verticalScrollBar()->value() == 0 || list->verticalScrollBar()->value() == list->verticalScrollBar()->maximum();
        QVERIFY2((atAnEnd ? list->viewport()->rect() : sight).contains(shown->geometry()),
                 qPrintable(QStringLiteral("row %1 at %2..%3").arg(row).arg(shown->geometry().top()).arg(shown->geometry().bottom())));
        QTest::keyClick(list.get(), Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toInt(), row);

        // Up to the first row of a day: its heading comes into sight over it.
        while (list->currentRow() % 4 != 1)
            QTest::keyClick(list.get(), Qt::Key_Up);
        QTest::keyClick(list.get(), Qt::Key_Up);
        QTest::keyClick(list.get(), Qt::Key_Up);
        QTest::keyClick(list.get(), Qt::Key_Up);
        QCOMPARE(list->currentRow() % 4, 1);
        QWidget* heading = list->rowWidget(list->currentRow() - 1);
        QVERIFY(heading && list->viewport()->rect().contains(heading->geometry()));

        // A reader hears the headings as headings, never chosen, and the rows as items.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list.get());
        int headings = 0;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child || !child->text(QAccessible::Name).startsWith(QLatin1String("day ")))
                continue;
            ++headings;
            QCOMPARE(child->role(), QAccessible::Heading);
            QVERIFY(!child->state().focusable && !child->state().selected && !child->state().focused);
            QVERIFY(child->actionInterface() == nullptr || !child->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
        QVERIFY(headings > 0);
        QAccessibleInterface* focused = node->focusChild();
        QVERIFY(focused && focused->role() == QAccessible::ListItem && focused->state().focused);
        QTest::keyClick(list.get(), Qt::Key_Home);
        QCOMPARE(list->currentRow(), 1);
    }

    void accessibleAndFocusable()
    {
        make(10);
        list->setAccessibleName(QStringLiteral("Paid orders"));
        QCOMPARE(list->focusPolicy(), Qt::StrongFocus);
    }
};

QTEST_MAIN(TestListContainer)
#include "tst_list_container.moc"
