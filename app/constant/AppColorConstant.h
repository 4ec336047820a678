#pragma once

#include <QColor>
#include <QList>

// The brand blue as style-sheet text, for style sheets put together at compile time:
// QStringLiteral("color:" VELMORA_BRAND_BLUE_CSS ";"). The same colour as `brandBlue`.
#define VELMORA_BRAND_BLUE_CSS "#24459D"
// The client's one accent orange (the pickers' stock figures, the stock count's day labels), as
// style-sheet text; deep enough to be read in small type on white and on the grey day band. The
// same colour as `accentOrange`.
#define VELMORA_ACCENT_ORANGE_CSS "#D97000"

namespace AppColorConstant {

// The catalogue's category colours; the service stores a colour as its 1-based position here.
const QList<QColor>& categoryColorList();

// Colours that carry meaning across the screens.
inline const QColor brandBlue = QColor::fromRgba(0xFF24459D);
inline const QColor accentOrange = QColor::fromRgba(0xFFD97000);
inline const QColor errorRed = QColor::fromRgba(0xFFFE5E5E);
inline const QColor grey7A = QColor::fromRgba(0xFF7A7A7A);
inline const QColor greyB5 = QColor::fromRgba(0xFFB5B5B5);

}  // namespace AppColorConstant
