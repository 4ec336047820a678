#include "widget/AppButtons.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/TextButton.h"

namespace AppButtons {

namespace {
template <class Button>
Button* sized(Button* b)
{
    QFont f = b->font();
    f.setPixelSize(16);
    f.setWeight(QFont::Normal);
    b->setFont(f);
    return b;
}
}  // namespace

toolkit::FilledButton* filled(const QString& text, QWidget* parent)
{
    return sized(new toolkit::FilledButton(text, parent));
}

toolkit::OutlinedButton* outlined(const QString& text, QWidget* parent)
{
    return sized(new toolkit::OutlinedButton(text, parent));
}

QPushButton* titleAction(const QString& text, const QString& objectName)
{
    auto* action = new toolkit::TextButton(text);
    action->setObjectName(objectName);
    action->setFont(FontStyleConstant::fontStylew500_16());
    action->setTextColor(Qt::white);
    return action;
}

}  // namespace AppButtons
