#include "widget/forms/ZorvFieldValidationDecoration.h"

#include "widget/forms/ZorvFieldValidationLayout.h"

namespace {

FieldDecoration stableRowLayout(FieldDecoration d)
{
    // A field whose inset leaves less than 8 below its text would grow or shrink with the
    // underline; the standard inset keeps every row the same height.
    if (!d.contentPadding || d.contentPadding->bottom() < 8)
        d.contentPadding = ZorvFieldValidationLayout::fieldContentPadding();
    d.floatingLabelAuto = true;
    d.alignLabelWithHint = true;
    return d;
}

FieldDecoration withNormalUnderline(FieldDecoration d)
{
    if (!d.enabledBorder || !d.focusedBorder) {
        d.enabledBorder = FieldUnderline {ZorvFieldValidationDecoration::enabledColor, ZorvFieldValidationDecoration::underlineWidth};
        d.focusedBorder = FieldUnderline {ZorvFieldValidationDecoration::focusedColor, ZorvFieldValidationDecoration::underlineWidth};
    }
    return d;
}

}  // namespace

FieldDecoration ZorvFieldValidationDecoration::applyErrorState(FieldDecoration decoration, bool hasError)
{
    FieldDecoration d = withNormalUnderline(stableRowLayout(std::move(decoration)));
    if (!hasError)
        return d;
    d.labelColor = errorColor;
    d.floatingLabelColor = errorColor;
    const FieldUnderline red {errorColor, underlineWidth};
    d.enabledBorder = red;
    d.focusedBorder = red;
    d.errorBorder = red;
    d.focusedErrorBorder = red;
    return d;
}
