// Tab through a scrolling page of controls: each control it reaches is scrolled into sight with
// its whole focus ring and a gap beside it, never pressed against the window's edge.
#include "support/FocusMarks.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/FocusTools.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int kPageControls = 24;

// A page as the editors build theirs: flat buttons in a column that is taller than the window,
// the ring laid over each while the keyboard is on it.
struct ControlsPage {
    QWidget window;
    QScrollArea* area = nullptr;
    QList<QPushButton*> controls;

    // `notes`: a paragraph over each control that wraps to more lines in a narrower window, so
    // the content's height changes with the window's width.
    explicit ControlsPage(bool notes = false)
    {
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        auto* content = new QWidget;
        content->setAutoFillBackground(true);
        content->setPalette(QPalette(Qt::white));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(4);
        for (int i = 0; i < kPageControls; ++i) {
            if (notes) {
                auto* note = new QLabel(QStringLiteral("Note %1: a few words about the next control, long enough to take "
                                                       "more than one line when the window is narrow.").arg(i + 1),
                                        content);
                note->setWordWrap(true);
                column->addWidget(note);
            }
            auto* button = new QPushButton(QStringLiteral("Control %1").arg(i + 1), content);
            button->setFlat(true);
            button->setFixedHeight(40);
            button->setStyleSheet(QStringLiteral("QPushButton{color:#1f6fd1;text-align:left;padding:6px;border:none;}"));
            toolkit::ringKeyboardFocus(button);
            column->addWidget(button);
            controls << button;
        }
        area->setWidget(content);
        outer->addWidget(area);
        toolkit::scrollToControls(area);
    }

    // Where the view shows the page, in the window.
    QRect viewInWindow() const { return testsupport::placeInWindow(area->viewport()); }
};

// Every edge of `control`'s ring is drawn in the window, and the gap around the ring is the
// page's own white: the mouse is clicked on the page's empty corner to take the ring away for
// the picture without it.
void verifyRingDrawnWhole(QPushButton* control, QWidget* page)
{
    const int clearance = toolkit::FocusRing::viewClearance;
    const QImage rung = testsupport::shownPixels(control, clearance);
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(2, 2));  // the mouse: the ring goes
    QVERIFY(control->hasFocus());
    QTRY_VERIFY(testsupport::shownPixels(control, clearance) != rung);
    const QImage plain = testsupport::shownPixels(control, clearance);
    const QRect inner(clearance, clearance, control->width(), control->height());
    for (const Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
        const double cover = testsupport::markEdgeCover(plain.copy(inner), rung.copy(inner), edge);
        QVERIFY2(cover >= 0.95, qPrintable(QStringLiteral("edge %1: %2").arg(int(edge)).arg(cover)));
    }
    for (int y = 0; y < rung.height(); ++y)
        for (int x = 0; x < rung.width(); ++x)
            if (!inner.contains(x, y))
                QCOMPARE(QColor(rung.pixel(x, y)), QColor(Qt::white));
}

}  // namespace

class TestFocusInView : public QObject {
    Q_OBJECT
private slots:
    void tabLeavesRoomForTheRing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("key");
        QTest::newRow("wide, tab") << QSize(1000, 620) << int(Qt::Key_Tab);
        QTest::newRow("phone, tab") << QSize(430, 800) << int(Qt::Key_Tab);
        QTest::newRow("wide, backtab") << QSize(1000, 620) << int(Qt::Key_Backtab);
        QTest::newRow("phone, backtab") << QSize(430, 800) << int(Qt::Key_Backtab);
    }
    void tabLeavesRoomForTheRing()
    {
        QFETCH(QSize, size);
        QFETCH(int, key);
        ControlsPage page;
        page.window.resize(size);
        page.window.show();
        page.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        const bool forward = key == Qt::Key_Tab;
        QPushButton* start = forward ? page.controls.first() : page.controls.last();
        start->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(start->hasFocus());
        const int clearance = toolkit::FocusRing::viewClearance;
        for (int step = 1; step < kPageControls; ++step) {
            QPushButton* expected = page.controls.at(forward ? step : kPageControls - 1 - step);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget(), expected);
            // The control, its ring and the gap beside the ring lie inside the view.
            const QRect withRoom = testsupport::placeInWindow(expected).adjusted(-clearance, -clearance, clearance, clearance);
            QVERIFY2(page.viewInWindow().contains(withRoom),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a view %6 high")
                                    .arg(expected->text()).arg(withRoom.x()).arg(withRoom.y())
                                    .arg(withRoom.width()).arg(withRoom.height()).arg(page.viewInWindow().height())));
        }
        // As drawn: every edge of the last control's ring is there in the window, and the gap
        // around it is the page's own white.
        verifyRingDrawnWhole(qobject_cast<QPushButton*>(QApplication::focusWidget()), page.area->widget());
    }

    // The window is resized while a control low on the page has the keyboard (reached by Tab, so
    // its ring shows): once the page is laid out for the new size, that control is in the view
    // with room for its ring, and the ring is drawn whole.
    void resizeKeepsTheFocusedControlInView_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<int>("control");
        QTest::newRow("wide to lower") << QSize(1400, 800) << QSize(1000, 620) << false << 16;
        QTest::newRow("phone to wide") << QSize(430, 800) << QSize(1000, 620) << false << 16;
        QTest::newRow("wide to phone, texts wrap") << QSize(1400, 800) << QSize(430, 800) << true << 10;
    }
    void resizeKeepsTheFocusedControlInView()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(bool, notes);
        QFETCH(int, control);
        ControlsPage page(notes);
        page.window.resize(from);
        page.window.show();
        page.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        page.controls.at(control - 1)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QPushButton* focused = page.controls.at(control);
        QCOMPARE(QApplication::focusWidget(), focused);
        const int clearance = toolkit::FocusRing::viewClearance;
        QWidget* view = page.area->viewport();
        const auto inView = [focused, view, clearance] {
            const QRect withRoom = testsupport::placeInWindow(focused).adjusted(-clearance, -clearance, clearance, clearance);
            return testsupport::placeInWindow(view).contains(withRoom);
        };
        QVERIFY(inView());

        page.window.resize(to);
        // Laid out for the new size: the view fills the window, the content as wide as the view.
        QTRY_COMPARE(page.area->size(), to);
        QTRY_COMPARE(page.area->widget()->width(), page.area->viewport()->width());
        QTRY_VERIFY2(inView(), qPrintable(QStringLiteral("%1 at y %2, %3 high, in a view %4 high")
                                               .arg(focused->text()).arg(testsupport::placeInWindow(focused).y())
                                               .arg(focused->height()).arg(page.viewInWindow().height())));
        QCOMPARE(QApplication::focusWidget(), focused);
        verifyRingDrawnWhole(focused, page.area->widget());
    }
};

QTEST_MAIN(TestFocusInView)
#include "tst_focus_in_view.moc"
