/*
 * Scales fixed design sizes anew on each call, so nothing here is cached.
 */
#include "widget/forms/ZorvFieldValidationLayout.h"

#include "toolkit/ScreenAdapter.h"

namespace ZorvFieldValidationLayout {

double inputRowHeight()
{
    return toolkit::sw(50);
}

double messageSlotHeight()
{
    return toolkit::sw(20);
}

double termsRowHeight()
{
    return toolkit::sw(52);
}

QMarginsF fieldContentPadding()
{
    // The order is left, top, right, bottom: the 10 lies below the text.
    return QMarginsF(0, toolkit::sw(2), 0, toolkit::sw(10));
}

}  // namespace ZorvFieldValidationLayout
