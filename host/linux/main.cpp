// The Linux host: the same start-up as the Windows one with Linux means. One instance per
// executable path; a second start asks the first to bring its window forward and exits with 0.
#include "EngineProject.h"
#include "EngineWindow.h"
#include "ProductVersion.h"
#include "SingleInstanceGuard.h"
#include "WindowMetrics.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcHost, "velmora.host", QtWarningMsg)

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The version block: the application reads its version and build number from the product
    // version, and names its per-user data folder after the company and the product.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProductName));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_PRODUCT_VERSION));
    const QString title = QString::fromLatin1(kWindowTitle);

    SingleInstanceGuard guard(QCoreApplication::applicationFilePath());
    if (!guard.holdsMutex()) {
        QMessageBox::critical(nullptr, title, QStringLiteral("Quilmar Velmora could not verify single-instance ownership."));
        return 1;
    }
    if (guard.alreadyRunning()) {
        guard.askFirstInstanceToRaise(3000);
        return 0;
    }

    EngineProject project = EngineProject::fromDataFolder("data", '/');
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        project.entryArguments.push_back(arguments[i].toStdString());

    EngineWindow window(project);
    const auto origin = WindowMetrics::kInitialOrigin;
    const auto size = WindowMetrics::kInitialSize;
    if (!window.create(title, QPoint(origin.x, origin.y), QSize(size.width, size.height)))
        return 1;
    guard.listen([&window] {
        qCInfo(lcHost) << "another start asked to bring the window to the front";
        window.bringToFront();
    });
    return app.exec();
}
