/*
 * Answers the identifier request with an already completed future, using the replacement function
 * when one is set and the platform's value otherwise.
 */
#include "utils/device/MyUtils.h"

#include <QSettings>
#include <QSysInfo>

namespace {

std::function<QString()>& machineIdOverride()
{
    static std::function<QString()> id;
    return id;
}

QString platformMachineId()
{
#if defined(Q_OS_WIN)
    const QSettings sqm(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\SQMClient"), QSettings::NativeFormat);
    const QVariant id = sqm.value(QStringLiteral("MachineId"));
    // A missing value, or one stored as another type, yields an empty string rather than a
    // converted one.
    return id.typeId() == QMetaType::QString ? id.toString() : QString();
#else
    return QString::fromLatin1(QSysInfo::machineUniqueId());
#endif
}

}  // namespace

Future<QString> MyUtils::getUniqueId()
{
    return Future<QString>::ready(machineIdOverride() ? machineIdOverride()() : platformMachineId());
}

void MyUtils::overrideUniqueIdForTests(std::function<QString()> machineId)
{
    machineIdOverride() = std::move(machineId);
}
