/*
 * Joins a per-user root with the same two folder names for data and for config, unless a non-empty
 * override held in the file's two shared strings takes the place of the whole path.
 */
#include "services/session/VelmoraStorageFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString g_data;
QString g_config;
const QString kCompany = QStringLiteral("com.quilmar");
const QString kProduct = QStringLiteral("quilmar_zorv");
}  // namespace

QString VelmoraStorageFolders::dataFolder()
{
    // An override comes back exactly as given, without the two folder names appended.
    if (!g_data.isEmpty())
        return g_data;
#if defined(Q_OS_WIN)
    // Roaming application data, as the host's version block names it.
    const QString root = qEnvironmentVariable("APPDATA");
#else
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    return QDir(root).filePath(kCompany + QLatin1Char('/') + kProduct);
}

QString VelmoraStorageFolders::configFolder()
{
    if (!g_config.isEmpty())
        return g_config;
    // Config has no Windows branch of its own: QStandardPaths picks this root on every platform.
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(root).filePath(kCompany + QLatin1Char('/') + kProduct);
}

void VelmoraStorageFolders::overrideForTests(const QString& dataFolder, const QString& configFolder)
{
    g_data = dataFolder;
    g_config = configFolder;
}
