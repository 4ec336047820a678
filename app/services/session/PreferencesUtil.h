#pragma once

#include "toolkit/Future.h"

#include <QString>

#include <optional>

// Typed access to every preference of the application.
class PreferencesUtil {
public:
    // The text under the key, "" when there is none; a value of another type is an error.
    static Future<QString> getStringData(const QString& key);
    static Future<bool> setStringData(const QString& key, const QString& value);
    // None when there is no value; a value of another type is an error.
    static Future<std::optional<bool>> getBoolData(const QString& key);
    static Future<bool> setBoolData(const QString& key, bool value);
    static Future<bool> removeData(const QString& key);
};
