/*
 * Gives the toolkit's spinner a translated accessible name along with its colour and size, all at
 * construction.
 */
#include "widget/LoadingSpinner.h"

#include "constant/AppColorConstant.h"
#include "toolkit/Translations.h"

LoadingSpinner::LoadingSpinner(QWidget* parent, int diameter) : toolkit::Spinner(parent)
{
    setAccessibleName(tr_(QStringLiteral("加载中")));
    setColor(AppColorConstant::brandBlue);
    setDiameter(diameter);
}
