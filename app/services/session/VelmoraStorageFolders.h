#pragma once

#include <QString>

// The per-user folders of the client's files: data (roaming application data, then "com.quilmar",
// then "quilmar_zorv") and config (where the secure store's key file lives when no Secret Service
// answers). Tests point both at a temporary folder.
class VelmoraStorageFolders {
public:
    static QString dataFolder();
    static QString configFolder();
    // Empty texts go back to the platform's folders.
    static void overrideForTests(const QString& dataFolder, const QString& configFolder);
};
