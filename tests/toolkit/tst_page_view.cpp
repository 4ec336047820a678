/*
 * Checks how a paged view places, hides and switches its pages, reading geometry and visibility
 * from real child widgets. Each test builds its own shown view of 400 by 300 with three labels as
 * pages, so no state passes between tests. Switching is tried both at once and animated, the
 * latter in both layout directions, followed by input that must change nothing and a resize.
 */
#include "toolkit/PageView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using toolkit::PageView;

class TestPageView : public QObject {
    Q_OBJECT
private:
    // The caller owns the view, which is shown before it is returned: without that, the visibility
    // check during the slide would fail.
    std::unique_ptr<PageView> make(Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        auto view = std::make_unique<PageView>();
        view->setLayoutDirection(direction);
        for (const char* name : {"summary", "calendar", "extra"})
            view->addPage(new QLabel(QString::fromLatin1(name)));
        view->resize(400, 300);
        view->show();
        return view;
    }

private slots:
    void firstPageShowsAlone()
    {
        auto view = make();
        QCOMPARE(view->currentIndex(), 0);
        QCOMPARE(view->page(0)->geometry(), QRect(0, 0, 400, 300));
        QVERIFY(view->page(1)->isHidden());
    }

    void jumpSwitchesAtOnce()
    {
        auto view = make();
        // Spying starts after the pages are added, so the count holds only what the jump emits.
        QSignalSpy changed(view.get(), &PageView::currentChanged);
        view->jumpToPage(2);
        QCOMPARE(view->currentIndex(), 2);
        QVERIFY(!view->isAnimating());
        QCOMPARE(view->page(2)->geometry(), QRect(0, 0, 400, 300));
        QVERIFY(view->page(0)->isHidden());
        QCOMPARE(changed.count(), 1);
    }

    // Forward, the new page comes from the trailing side: the right, or the left in Arabic.
    void animateSlidesForThreeHundredMilliseconds_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // A sign that is multiplied by the view's width: -1 expects the entering page to start at
        // x = -400, 1 at x = 400.
        QTest::addColumn<int>("enteringSide");
        QTest::newRow("forward") << Qt::LeftToRight << 0 << 1 << 1;
        QTest::newRow("backward") << Qt::LeftToRight << 1 << 0 << -1;
        QTest::newRow("forward rtl") << Qt::RightToLeft << 0 << 1 << -1;
        QTest::newRow("backward rtl") << Qt::RightToLeft << 1 << 0 << 1;
    }
    void animateSlidesForThreeHundredMilliseconds()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, enteringSide);
        auto view = make(direction);
        view->jumpToPage(from);
        QElapsedTimer clock;
        clock.start();
        view->animateToPage(to);
        // The index names the target as soon as the slide starts, not when it ends.
        QCOMPARE(view->currentIndex(), to);
        QVERIFY(view->isAnimating());
        // At the start both pages show: the new one just outside on the side it comes from.
        QWidget* entering = view->page(to);
        QWidget* leaving = view->page(from);
        QVERIFY(entering->isVisible() && leaving->isVisible());
        QCOMPARE(entering->x(), enteringSide * 400);
        QCOMPARE(leaving->x(), 0);
        QTRY_VERIFY(!view->isAnimating());
        // Started before the slide, the clock cannot read less than the slide took; 10 ms of slack
        // allow for timer rounding.
        QVERIFY(clock.elapsed() >= 290);
        QCOMPARE(entering->geometry(), QRect(0, 0, 400, 300));
        QVERIFY(leaving->isHidden());
    }

    // Drags, wheels and arrow keys never move the pages; only code does.
    void userInputNeverTurnsThePage()
    {
        auto view = make();
        QWidget* page = view->page(0);
        // The drag runs 330 of the 400 pixels leftwards, far enough to count as a swipe.
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(350, 150));
        QTest::mouseMove(page, QPoint(200, 150));
        QTest::mouseMove(page, QPoint(20, 150));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(20, 150));
        QWheelEvent wheel(QPointF(200, 150), view->mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(-120, 0),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page, &wheel);
        QTest::keyClick(view.get(), Qt::Key_Right);
        QTest::keyClick(view.get(), Qt::Key_PageDown);
        // No wait is needed: a slide would already have changed the index when it began.
        QCOMPARE(view->currentIndex(), 0);
        QCOMPARE(page->geometry(), QRect(0, 0, 400, 300));
        QVERIFY(view->page(1)->isHidden());
    }

    void resizeKeepsTheShownPageFull()
    {
        auto view = make();
        view->jumpToPage(1);
        view->resize(600, 200);
        QCOMPARE(view->page(1)->geometry(), QRect(0, 0, 600, 200));
    }
};

QTEST_MAIN(TestPageView)
#include "tst_page_view.moc"
