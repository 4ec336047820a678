/*
 * Keeps the category palette in one list built on first use; reordering or removing an entry would
 * recolour categories already stored by position.
 */
#include "constant/AppColorConstant.h"

namespace AppColorConstant {

const QList<QColor>& categoryColorList()
{
    static const QList<QColor> colors = {
        QColor::fromRgba(0xFFF1F3F4), QColor::fromRgba(0xFFF34336), QColor::fromRgba(0xFFE81F63),
        QColor::fromRgba(0xFFFF9702), QColor::fromRgba(0xFFCDDC3B), QColor::fromRgba(0xFF4CB050),
        QColor::fromRgba(0xFF2196F3), QColor::fromRgba(0xFF9B29B2),
    };
    return colors;
}

}  // namespace AppColorConstant
