#include "services/update/VelmoraAppInfo.h"

#include "VelmoraBuildConfig.h"

#include <QSettings>
#include <QSysInfo>

namespace {
std::function<QString()> g_version;
std::function<QString()> g_build;
std::function<QString()> g_machineId;

QString platformMachineId()
{
#if defined(Q_OS_WIN)
    const QSettings sqm(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\SQMClient"), QSettings::NativeFormat);
    const QVariant id = sqm.value(QStringLiteral("MachineId"));
    return id.typeId() == QMetaType::QString ? id.toString() : QString();
#else
    return QString::fromLatin1(QSysInfo::machineUniqueId());
#endif
}
}  // namespace

QString VelmoraAppInfo::versionText()
{
    return g_version ? g_version() : QString::fromUtf8(VelmoraBuildConfig::versionText);
}

QString VelmoraAppInfo::buildNumberText()
{
    return g_build ? g_build() : QString::number(VelmoraBuildConfig::buildNumber);
}

Future<QString> VelmoraAppInfo::getUniqueId()
{
    return Future<QString>::ready(g_machineId ? g_machineId() : platformMachineId());
}

void VelmoraAppInfo::overrideForTests(std::function<QString()> version, std::function<QString()> buildNumber,
                                      std::function<QString()> machineId)
{
    g_version = std::move(version);
    g_build = std::move(buildNumber);
    g_machineId = std::move(machineId);
}
