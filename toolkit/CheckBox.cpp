#include "toolkit/CheckBox.h"

#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"

#include <QPainter>

namespace toolkit {

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setAccessibleName(text);
    clickOnReturn(this);
}

void CheckBox::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    if (!FocusRing::shows(this))
        return;
    QPainter p(this);
    FocusRing::paint(p, rect(), FocusRing::backgroundOf(this));
}

}  // namespace toolkit
