#pragma once

#include "toolkit/Future.h"

#include <QString>

#include <functional>

// What the client tells the service about the device it runs on.
class MyUtils {
public:
    // The device identifier that the sign-in and the version report send as "deviceId": the
    // machine identifier the platform reports; "" when there is none.
    static Future<QString> getUniqueId();

    // Tests replace what the platform would report (empty: the platform's own again).
    static void overrideUniqueIdForTests(std::function<QString()> machineId);
};
