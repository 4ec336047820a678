/*
 * Drives the application's dialog through the Navigator in a real window and checks what closes
 * it, where the keyboard focus sits, what a screen reader is told and when its confirm work lets
 * it go. init() gives each test a fresh window, overlay and opening route, and cleanup() takes
 * them down again. A test builds a dialog, sets its options before showing it, then acts by taps,
 * keys or back(). The tests share a clock that moves only when they move it, so the timing of
 * double taps does not depend on the speed of the machine.
 */
#include "services/session/HomeController.h"
#include "support/EventQueue.h"
#include "support/FocusMarks.h"
#include "toolkit/FocusRing.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/tfDiaLog.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using toolkit::Navigator;

class TestDialogOptions : public QObject {
    Q_OBJECT

    toolkit::RouteEntry page(const char* name)
    {
        toolkit::RouteEntry p;
        p.name = QString::fromLatin1(name);
        p.page = [] { return new QWidget; };
        return p;
    }
    // Looked up by object name at each call, since the barrier belongs to an open popup; the
    // result is null when none is found.
    QWidget* barrier() const { return window->findChild<QWidget*>(QStringLiteral("popupBarrier")); }

private slots:
    void initTestCase()
    {
        toolkit::Registry::instance().put(new HomeController, true);
        // The guard reads the fixture's own time from here on, so two taps are at the same instant
        // unless a test advances now between them.
        DoubleTapGuard::clockMs() = [this] { return now; };
    }
    void init()
    {
        // Ten seconds pass between tests, so that a tap late in one test does not count as the
        // first half of a double tap in the next.
        now += 10'000;
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        overlay = new toolkit::LoadingOverlay(window.get());
        window->show();
        // The host comes first, then the routes, then the opening page: offAllNamed() needs a
        // known route name and a window to show it in.
        Navigator::instance().setHost(window.get());
        Navigator::instance().setRoutes({page("/list"), page("/detail")});
        Navigator::instance().offAllNamed(QStringLiteral("/list"));
    }
    void cleanup()
    {
        // Popups and pages go while their host window still exists. The deferred deletions are
        // then run by hand, because no event loop does so between here and the window's own
        // destruction.
        Navigator::instance().resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

    // A dismissible dialog closes on a tap outside or back, but not while the overlay shows its
    // indicator, nor while it shows a toast where the dialog asks for that.
    void dismissibleOnlyWhileTheOverlayIsClear_data()
    {
        QTest::addColumn<QString>("overlayShows");
        QTest::addColumn<bool>("byBack");
        QTest::addColumn<bool>("refusedUnderToast");
        QTest::addColumn<bool>("closes");
        // Each row sets what the overlay shows, the way of closing and the dialog's own rule. A
        // toast alone does not hold the dialog open; it does so only together with
        // refusedUnderToast.
        QTest::newRow("nothing, tap outside") << "" << false << false << true;
        QTest::newRow("nothing, back") << "" << true << false << true;
        QTest::newRow("loading, back") << "loading" << true << false << false;
        QTest::newRow("loading, tap outside") << "loading" << false << false << false;
        QTest::newRow("toast, tap outside") << "toast" << false << false << true;
        QTest::newRow("toast, back") << "toast" << true << false << true;
        QTest::newRow("toast refused, tap outside") << "toast" << false << true << false;
        QTest::newRow("toast refused, back") << "toast" << true << true << false;
        // The refusal is about the toast, not about back: with nothing shown, the same option lets
        // the dialog close.
        QTest::newRow("nothing refused, back") << "" << true << true << true;
    }
    void dismissibleOnlyWhileTheOverlayIsClear()
    {
        QFETCH(QString, overlayShows);
        QFETCH(bool, byBack);
        QFETCH(bool, refusedUnderToast);
        QFETCH(bool, closes);
        // The fourth argument, 1, gives a cancel button beside the confirm button; 2 gives the
        // confirm button alone. The question is the third argument and the title the fifth.
        auto* dialog = new tfDiaLog(nullptr, nullptr, QStringLiteral("Review?"), 1, QStringLiteral("Review"));
        tfDiaLogOptions options;
        options.dismissible = true;
        options.refusedUnderToast = refusedUnderToast;
        dialog->setOptions(options);
        tfDiaLog::show(dialog);
        if (overlayShows == QLatin1String("loading"))
            overlay->showLoading();
        else if (overlayShows == QLatin1String("toast"))
            overlay->showToast(QStringLiteral("failed"));
        // QTest hands the click straight to the barrier, whatever lies above it, so a refusal has
        // to come from the handling of the tap and not from the overlay swallowing it. The point
        // (2, 2) is in the barrier's corner, clear of the dialog.
        if (byBack)
            Navigator::instance().back();
        else
            QTest::mouseClick(barrier(), Qt::LeftButton, {}, QPoint(2, 2));
        // Compared at once, without waiting: the popup has to be gone by the time the tap or
        // back() returns.
        QCOMPARE(!Navigator::instance().isPopupOpen(), closes);
        overlay->dismiss();
    }

    // A question holds the keyboard while it is open: a reader finds it a modal dialog, named by
    // its title with the question as its description; a second one over it is the modal one
    // then, and the first is modal again once the second has closed.
    void questionIsModalWhileItHoldsTheKeyboard()
    {
        auto* first = new tfDiaLog([] {}, [] {}, QStringLiteral("Leave without saving?"), 1, QStringLiteral("Leave"));
        tfDiaLog::show(first);
        QTRY_VERIFY(first->isVisible());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(first);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Dialog);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Leave"));
        QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Leave without saving?"));
        QVERIFY(node->state().modal);

        auto* second = new tfDiaLog([] {}, [] {}, QStringLiteral("Really?"), 1, QStringLiteral("Sure"));
        tfDiaLog::show(second);
        QTRY_VERIFY(second->isVisible());
        QVERIFY(QAccessible::queryAccessibleInterface(second)->state().modal);
        QVERIFY(!QAccessible::queryAccessibleInterface(first)->state().modal);
        Navigator::instance().closePopup(second);
        // Modality is read only after the first dialog is the top popup again, as closing the
        // second may take some turns of the event loop.
        QTRY_VERIFY(Navigator::instance().isTopPopup(first));
        QVERIFY(QAccessible::queryAccessibleInterface(first)->state().modal);
        // Closing may delete the dialog, so it is watched through a QPointer. Either it is gone,
        // or it must no longer call itself modal.
        QPointer<tfDiaLog> held(first);
        Navigator::instance().closePopup(first);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QVERIFY(!held || !QAccessible::queryAccessibleInterface(held)->state().modal);
    }

    // The keyboard starts on a delete question's Cancel, an outlined button on the white card:
    // its ring must stand out from the card, not wipe the button's outline away.
    void cancelTakenByKeysIsRingedOnTheCard()
    {
        auto* dialog = new tfDiaLog([] {}, [] {}, QStringLiteral("Delete it?"), 1, QStringLiteral("Delete"));
        tfDiaLogOptions options;
        options.destructive = true;
        dialog->setOptions(options);
        tfDiaLog::show(dialog);
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("dialogCancel"));
        QVERIFY(cancel);
        QTRY_VERIFY(cancel->isVisible() && cancel->hasFocus());
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));  // the pointer: no ring yet
        // Focus set from code is not keyboard use. The picture taken next thus shows the button
        // focused but without a ring, and the later difference is the ring alone.
        cancel->setFocus();
        QApplication::processEvents();
        const QImage before = testsupport::shownPixels(cancel);
        QTest::keyClick(cancel, Qt::Key_Shift);  // says nothing of keyboard use
        // Tab leaves the button and Backtab returns to it. The second key goes to the window
        // because the button no longer has the focus by then.
        QTest::keyClick(cancel, Qt::Key_Tab);
        QTest::keyClick(cancel->window(), Qt::Key_Backtab);
        QTRY_VERIFY(cancel->hasFocus());
        const auto mark = testsupport::focusMark(before, testsupport::shownPixels(cancel));
        QVERIFY2(mark.pixels > 20, qPrintable(QString::number(mark.pixels)));
        // The ring is measured against white because that is the colour of the card around the
        // button.
        QVERIFY2(testsupport::contrastRatio(mark.ring, Qt::white) >= 3, qPrintable(mark.ring.name()));
        Navigator::instance().back();
    }

    // A question too long for the window scrolls inside the dialog; the window resized under the
    // dialog leaves the button with the keyboard inside the dialog's view, its ring drawn there.
    void resizeKeepsTheFocusedButtonInTheDialogsView_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        // Both rows end at 1000 by 620, so the window loses 180 of its height and a button near
        // the bottom edge would drop out of view unless the dialog scrolls; this row also starts
        // from a phone's width.
        QTest::newRow("wider to wide") << QSize(1400, 800) << QSize(1000, 620);
        QTest::newRow("phone to wide") << QSize(430, 800) << QSize(1000, 620);
    }
    void resizeKeepsTheFocusedButtonInTheDialogsView()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        window->resize(from);
        window->activateWindow();
        // A widget reports focus only in an active window, so the Tab steps below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QStringList lines;
        // Forty sentences joined into one text make the content taller than the window, which puts
        // the confirm button inside the scrolled part.
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("Line %1 of a long explanation that the reader scrolls through.").arg(i);
        auto* dialog = new tfDiaLog([] {}, [] {}, lines.join(u' '), 1, QStringLiteral("Read this?"), QStringLiteral("Agree"));
        tfDiaLog::show(dialog);
        QPushButton* confirm = nullptr;
        // The button is looked up again on each attempt, and the null check comes first so that
        // isVisible() is not called on nothing.
        QTRY_VERIFY((confirm = window->findChild<QPushButton*>(QStringLiteral("dialogConfirm"))) && confirm->isVisible());
        // The keys take the focus round the dialog and back to the button: its ring shows.
        QVERIFY(testsupport::tabUntil(window.get(), [confirm](QWidget* w) { return w != confirm; }));
        // The first walk had to leave the button: had it held the focus from the start, this one
        // could end without a key pressed and no ring would show.
        QVERIFY(testsupport::tabUntil(window.get(), [confirm](QWidget* w) { return w == confirm; }));
        auto* area = dialog->findChild<QAbstractScrollArea*>();
        QVERIFY(area && area->isAncestorOf(confirm));
        const int clearance = toolkit::FocusRing::viewClearance;
        // The button's rectangle is grown by the ring's clearance on all four sides, in window
        // coordinates. It must fit both the viewport and the window, since a viewport reaching
        // past the window would hide the button all the same.
        const auto inView = [confirm, area, clearance] {
            const QRect withRoom = testsupport::placeInWindow(confirm).adjusted(-clearance, -clearance, clearance, clearance);
            return testsupport::placeInWindow(area->viewport()).contains(withRoom) && confirm->window()->rect().contains(withRoom);
        };
        QVERIFY(inView());

        window->resize(to);
        // The new size has to reach the window and the scroll area first; otherwise the next check
        // could pass on the old layout.
        QTRY_VERIFY(area->window()->size() == to && area->height() <= to.height());
        QTRY_VERIFY2(inView(), qPrintable(QStringLiteral("button at y %1 in a view from %2 to %3")
                                               .arg(testsupport::placeInWindow(confirm).y())
                                               .arg(testsupport::placeInWindow(area->viewport()).top())
                                               .arg(testsupport::placeInWindow(area->viewport()).bottom())));
        QVERIFY(confirm->hasFocus());
        // Here the ringed picture is taken first and the plain one after the focus is cleared, so
        // they are passed to focusMark() in the opposite order of taking. The clearance widens the
        // picture to include the ring around the button.
        const QImage rung = testsupport::shownPixels(confirm, clearance);
        confirm->clearFocus();
        QTRY_VERIFY(testsupport::shownPixels(confirm, clearance) != rung);
        const auto mark = testsupport::focusMark(testsupport::shownPixels(confirm, clearance), rung);
        // The count must exceed the button's perimeter: for a button of 200 by 48 that is 496
        // pixels, so a ring drawn on one side only, or mostly clipped by the view, fails.
        QVERIFY2(mark.pixels > 2 * (confirm->width() + confirm->height()) && mark.contrast >= 3,
                 qPrintable(QStringLiteral("%1 pixels at %2:1").arg(mark.pixels).arg(mark.contrast)));
        Navigator::instance().back();
    }

    // A caption set by the options is what a reader hears, not the cancel caption it replaced.
    void cancelCaptionIsItsSpokenName()
    {
        auto* dialog = new tfDiaLog([] {}, [] {}, QStringLiteral("Leave?"), 1, QStringLiteral("Discard"));
        tfDiaLogOptions options;
        options.cancelKey = QStringLiteral("Keep editing");
        dialog->setOptions(options);
        tfDiaLog::show(dialog);
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("dialogCancel"));
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Keep editing"));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(cancel);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Keep editing"));
        Navigator::instance().back();
    }

    void defaultDialogIgnoresBack()
    {
        // No options are set, so this also pins down the default: a dialog is not dismissible
        // unless asked to be.
        tfDiaLog::show(new tfDiaLog(nullptr, nullptr, QString(), 2, QStringLiteral("Saved")));
        Navigator::instance().back();
        QVERIFY(Navigator::instance().isPopupOpen());
    }

    // The confirm work keeps the dialog open: a second tap does nothing; true closes with "refreshPage".
    void confirmWorkKeepsTheDialogOpenUntilItSettles_data()
    {
        QTest::addColumn<bool>("outcome");
        QTest::newRow("succeeds") << true;
        QTest::newRow("fails") << false;
    }
    void confirmWorkKeepsTheDialogOpenUntilItSettles()
    {
        QFETCH(bool, outcome);
        // A dialog that settles closes and goes with the popup layer that holds it.
        QPointer<tfDiaLog> dialog = new tfDiaLog(nullptr, nullptr, QStringLiteral("Review?"), 1, QStringLiteral("Review"), QStringLiteral("审核1"));
        // The test holds the promise and so decides when the work ends; until resolve() is called
        // the dialog is in its running state.
        Promise<bool> work;
        int started = 0;
        tfDiaLogOptions options;
        options.cancelKey = QStringLiteral("取消16");
        options.confirmUntil = [&] { ++started; return work.future(); };
        dialog->setOptions(options);
        QVariant result;
        tfDiaLog::show(dialog).then(nullptr, [&](const QVariant& r) { result = r; });
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("dialogCancel"))->text(), QStringLiteral("取消16"));
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("dialogConfirm"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        // A second passes between the taps, so the second is not at the same instant as the first;
        // the running work is what must hold it off.
        now += 1000;
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(started, 1);
        QVERIFY(dialog->isConfirmRunning());
        testsupport::runQueuedEvents();  // what the taps set off has run: the dialog stays while its work runs
        QVERIFY(Navigator::instance().isPopupOpen());
        work.resolve(outcome);
        // On success the dialog may already be deleted, so the pointer is tested before it is
        // asked anything.
        QTRY_VERIFY(!dialog || !dialog->isConfirmRunning());
        // With true the popup has closed; with false it is still open and its work is no longer
        // running.
        QCOMPARE(!Navigator::instance().isPopupOpen(), outcome);
        if (outcome) {
            QTRY_COMPARE(result.toString(), QStringLiteral("refreshPage"));
            QTRY_VERIFY(!dialog);
        } else {
            QVERIFY(dialog);
        }
    }

    void unguardedButtonsActOnEveryTap()
    {
        int confirmed = 0;
        auto* dialog = new tfDiaLog([&] { ++confirmed; }, nullptr, QString(), 2, QStringLiteral("Saved"));
        tfDiaLogOptions options;
        options.guarded = false;
        dialog->setOptions(options);
        tfDiaLog::show(dialog);
        // Called for its effect on the guard, not its answer. The clock does not move before the
        // click, so a guarded button would take that click for a double tap and confirmed would
        // stay 0.
        DoubleTapGuard::allows();  // a guarded tap this very instant
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("dialogConfirm")), Qt::LeftButton);
        QCOMPARE(confirmed, 1);
    }

private:
    std::unique_ptr<QWidget> window;
    toolkit::LoadingOverlay* overlay = nullptr;
    // Milliseconds, advanced by 10,000 in init() and by 1,000 between the two confirm taps.
    qint64 now = 1'000'000'000;
};

// Creates the application and runs the private slots, pairing each test with the rows of its _data
// slot. The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestDialogOptions)
#include "tst_dialog_options.moc"
