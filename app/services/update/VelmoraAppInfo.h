#pragma once

#include "toolkit/Future.h"

#include <QString>

#include <functional>

// The application's version text and build number (the host's product version "1.0.48+29834684"
// split at "+"; the same values are compiled in) and the device identifier.
class VelmoraAppInfo {
public:
    static QString versionText();
    static QString buildNumberText();
    // The machine identifier the platform reports; "" when there is none.
    static Future<QString> getUniqueId();

    // Tests replace what the platform would report.
    static void overrideForTests(std::function<QString()> version, std::function<QString()> buildNumber,
                                 std::function<QString()> machineId);
};
