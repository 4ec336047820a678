#pragma once

#include <QString>

// A short message over the whole window.
class WindowToast {
public:
    // Shows `text` as a toast on the window-wide overlay for 2 s.
    static void show(const QString& text);
};
