/*
 * Sets the accessible name, colour and diameter once, at construction, through the base class.
 */
#include "widget/Spinner.h"

#include "constant/AppColorConstant.h"

Spinner::Spinner(QWidget* parent, int diameter) : toolkit::Spinner(parent)
{
    setAccessibleName(QStringLiteral("loading"));
    setColor(AppColorConstant::brandBlue);
    setDiameter(diameter);
}
