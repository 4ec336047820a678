#pragma once

#include "support/PatientWaits.h"
#include "toolkit/Navigator.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace testsupport {

// The folder for pictures a person looks at: VELMORA_SCREENSHOT_DIR when set (made if missing),
// else a temporary folder of this run, so no test writes to a fixed path.
inline QString screenshotDir()
{
    const QString chosen = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (!chosen.isEmpty()) {
        QDir().mkpath(chosen);
        return chosen;
    }
    static QTemporaryDir temporary;
    return temporary.path();
}

// Waits (at most 10 s: a loaded machine) until the top page has slid in: it stands at the host's origin.
inline void waitForPagesToSettle()
{
    // A page that never settles is the caller's to report: this only waits.
    (void)QTest::qWaitFor([] {
        const QWidget* page = toolkit::Navigator::instance().currentPage();
        return !page || page->pos() == QPoint(0, 0);
    }, testsupport::waitMs(10000));
}

// True while an animation below `root` runs: a page sliding in, a row growing or shrinking.
inline bool animating(const QObject& root)
{
    for (const QAbstractAnimation* a : root.findChildren<QAbstractAnimation*>())
        if (a->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

// Lets every pending layout run, so a text just set has its room: a few rounds, as one layout
// may ask for its parent's.
inline void flushLayouts()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Waits (at most 10 s) until the top page has slid in and nothing below `root` moves any more:
// what a person sees from then on stays put. True when it came to rest.
inline bool waitForStillness(const QWidget& root)
{
    flushLayouts();
    const bool still = QTest::qWaitFor([&root] {
        const QWidget* page = toolkit::Navigator::instance().currentPage();
        return (!page || page->pos() == QPoint(0, 0)) && !animating(root);
    }, testsupport::waitMs(10000));
    flushLayouts();
    return still;
}

// Saves `widget` as <screenshot folder>/<name>.png once everything on it has come to rest, for a
// person to look at. Writing a picture proves nothing about the screen, so it is no check: a
// picture that cannot be written is only logged.
inline void saveScreenshot(const QWidget& widget, const QString& name)
{
    waitForStillness(widget);
    const QString path = QDir(screenshotDir()).filePath(name + QStringLiteral(".png"));
    if (!const_cast<QWidget&>(widget).grab().save(path))
        qWarning("screenshot not written: %s", qPrintable(path));
}

}  // namespace testsupport
