#pragma once

#include <QColor>

namespace toolkit {

// Colours the generic controls fall back on when a screen gives none.
struct Theme {
    // Main buttons, side-menu header, links.
    static QColor brand() { return QColor(0xFF24459D); }
    // Progress indicators and focus rings of the classic look.
    static QColor primary() { return QColor(0xFF2196F3); }
    // Text and fill of disabled buttons: black at 38 % and 12 %.
    static QColor disabledText() { return QColor(0, 0, 0, 97); }
    static QColor disabledFill() { return QColor(0, 0, 0, 31); }
    static QColor divider() { return QColor(0, 0, 0, 31); }
    // Underline of fields and drop-downs.
    static QColor underline() { return QColor(0xFFB5B5B5); }
    static QColor secondaryText() { return QColor(0xFF7A7A7A); }
};

}  // namespace toolkit
