#pragma once

#include "toolkit/Future.h"

#include <QString>

#include <functional>

// Where the chosen language is kept between runs: the preference "sharedLanguageCode". The
// locale service reads it once at start-up and writes it on every choice; tests and the start-up
// plug in the application's preferences store here.
struct LanguagePreference {
    static inline const QString key = QStringLiteral("sharedLanguageCode");

    // The stored text; the empty text when nothing is stored.
    std::function<Future<QString>()> read;
    // True when the store accepted the text.
    std::function<Future<bool>(const QString&)> write;

    // The one the application uses: the application's preferences store.
    static LanguagePreference& current();
};
