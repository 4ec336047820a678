#include "widget/AppButtons.h"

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

}  // namespace AppButtons
