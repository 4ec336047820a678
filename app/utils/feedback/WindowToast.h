#pragma once

#include <QString>

namespace toolkit {
class TextEditingController;
}

// A short message over the whole window.
class WindowToast {
public:
    // Shows `text` as a toast on the window-wide overlay for 2 s.
    static void show(const QString& text);
    // A notice of the client's own that the user must read before acting (a save that may have
    // gone through): it stays as long as its length takes to read, longer than a toast.
    static void showNotice(const QString& text);
    // The same for a toast that names a field the user must fill: the field takes the focus, so
    // the user types the missing entry straight away, and a screen reader hears the text as the
    // field's description until the user edits it.
    static void show(const QString& text, const toolkit::TextEditingController& field);
};
