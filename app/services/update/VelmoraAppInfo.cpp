/*
 * Supplies the version and build texts from the compiled-in values unless a test has installed
 * replacements.
 */
#include "services/update/VelmoraAppInfo.h"

#include "VelmoraBuildConfig.h"
#include "utils/device/MyUtils.h"

namespace {
// An empty function means that the compiled-in value is used, so passing empty functions to
// overrideForTests undoes an earlier replacement.
std::function<QString()> g_version;
std::function<QString()> g_build;
}  // namespace

QString VelmoraAppInfo::versionText()
{
    return g_version ? g_version() : QString::fromUtf8(VelmoraBuildConfig::versionText);
}

QString VelmoraAppInfo::buildNumberText()
{
    return g_build ? g_build() : QString::number(VelmoraBuildConfig::buildNumber);
}

void VelmoraAppInfo::overrideForTests(std::function<QString()> version, std::function<QString()> buildNumber,
                                      std::function<QString()> machineId)
{
    g_version = std::move(version);
    g_build = std::move(buildNumber);
    MyUtils::overrideUniqueIdForTests(std::move(machineId));
}
