#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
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

// Saves `widget` as <screenshot folder>/<name>.png; true when written.
inline bool saveScreenshot(const QWidget& widget, const QString& name)
{
    return const_cast<QWidget&>(widget).grab().save(QDir(screenshotDir()).filePath(name + QStringLiteral(".png")));
}

}  // namespace testsupport
