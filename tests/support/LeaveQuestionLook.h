#pragma once

// The question asked before an editor is left, as drawn: a white panel in the middle of the window
// with its title and question from the leading edge and two text buttons in the brand blue, side
// by side at its lower trailing corner, Cancel first.

#include "support/ScreenCheck.h"
#include "utils/input/DoubleTapGuard.h"

#include <QImage>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testsupport {

// QTest data of the windows an editor's question is looked at in: columns "width" and "height",
// a phone ("portrait", 430 x 800) and a wide window ("landscape", 1000 x 620).
inline void addLeaveQuestionWindows()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("portrait") << 430 << 800;
    QTest::newRow("landscape") << 1000 << 620;
}

// Taps `button` 100 ms after another guarded tap, on a tap guard whose clock reads `now`.
inline void tapRightAfterAGuardedTap(qint64& now, QWidget* button)
{
    now += 1000;
    QVERIFY(DoubleTapGuard::allows());
    now += 100;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// What the open question draws otherwise, one line each (none: drawn as it should be).
inline QStringList leaveQuestionLookFaults(QWidget* window)
{
    QStringList faults;
    auto* panel = window->findChild<QWidget*>(QStringLiteral("confirmPanel"));
    if (!panel || !panel->isVisible())
        return {QStringLiteral("no question is shown")};
    auto* cancel = panel->findChild<QWidget*>(QStringLiteral("dialogCancel"));
    auto* confirm = panel->findChild<QWidget*>(QStringLiteral("dialogConfirm"));
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto box = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    const QRect whole = box(panel);
    const QRect no = box(cancel);
    const QRect yes = box(confirm);
    const auto white = [](QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; };
    // Close to #24459D: the labels' ink.
    const auto brandInk = [&shot](const QRect& area) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                ink += qAbs(qRed(p) - 0x24) < 40 && qAbs(qGreen(p) - 0x45) < 40 && qAbs(qBlue(p) - 0x9D) < 40;
            }
        return ink;
    };
    if (!white(shot.pixel(whole.left() + 8, whole.top() + 8)))
        faults << QStringLiteral("the panel is not white");
    if (qAbs(whole.center().x() - window->rect().center().x()) > 2)
        faults << QStringLiteral("the panel is not in the middle");
    const bool rtl = panel->isRightToLeft();
    for (const DrawnText& run : drawnTexts(panel)) {
        if (run.widget == cancel || run.widget == confirm)
            continue;
        const int lead = rtl ? panel->width() - 1 - run.ink.right() : run.ink.left();
        if (lead > 40)
            faults << QStringLiteral("\"%1\" does not start at the leading edge (%2)").arg(run.text).arg(lead);
    }
    for (const QRect& button : {no, yes}) {
        if (!white(shot.pixel(button.left() + 2, button.top() + 2)) || !white(shot.pixel(button.right() - 2, button.bottom() - 2)))
            faults << QStringLiteral("a button is no text button");
        if (brandInk(button) == 0)
            faults << QStringLiteral("a button's text is not in #24459D");
    }
    if (no.top() != yes.top() || (rtl ? yes.right() >= no.left() : no.right() >= yes.left()))
        faults << QStringLiteral("the buttons are not side by side, Cancel first");
    const QRect trailing = rtl ? no.united(yes).translated(-whole.left(), 0) : no.united(yes);
    if (rtl ? trailing.left() > 24 : whole.right() - trailing.right() > 24)
        faults << QStringLiteral("the buttons are not at the trailing edge");
    if (whole.bottom() - no.bottom() > 16 || no.top() < box(panel->findChild<QWidget*>(QStringLiteral("dialogContent"))).bottom())
        faults << QStringLiteral("the buttons are not at the foot, under the question");
    return faults;
}

}  // namespace testsupport
