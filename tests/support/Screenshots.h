#pragma once

#include "toolkit/Navigator.h"

#include <QDir>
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

// Waits (at most 2 s) until the top page has slid in: it stands at the host's origin.
inline void waitForPagesToSettle()
{
    QTest::qWaitFor([] {
        const QWidget* page = toolkit::Navigator::instance().currentPage();
        return !page || page->pos() == QPoint(0, 0);
    }, 2000);
}

// Saves `widget` as <screenshot folder>/<name>.png once the page transitions have ended; true
// when written.
inline bool saveScreenshot(const QWidget& widget, const QString& name)
{
    waitForPagesToSettle();
    return const_cast<QWidget&>(widget).grab().save(QDir(screenshotDir()).filePath(name + QStringLiteral(".png")));
}

}  // namespace testsupport
