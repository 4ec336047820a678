#pragma once

#include <QString>

#include <functional>

// The application's version text and build number (the host's product version "1.0.48+29834684"
// split at "+"; the same values are compiled in). The device identifier is `MyUtils::getUniqueId`.
class VelmoraAppInfo {
public:
    static QString versionText();
    static QString buildNumberText();

    // Tests replace what the platform would report, the device identifier included.
    static void overrideForTests(std::function<QString()> version, std::function<QString()> buildNumber,
                                 std::function<QString()> machineId);
};
