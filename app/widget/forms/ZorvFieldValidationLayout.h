#pragma once

#include <QMarginsF>

// Shared heights of the validated account fields, in window units (design units scaled by the
// width factor at the moment of the call).
namespace ZorvFieldValidationLayout {

double inputRowHeight();     // 50
double messageSlotHeight();  // 20
double termsRowHeight();     // 52
// Content inset of a validated field: 2 above, 10 below, none at the sides.
QMarginsF fieldContentPadding();

}  // namespace ZorvFieldValidationLayout
