#include "widget/AppButtons.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/TextButton.h"
#include "utils/input/DoubleTapGuard.h"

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

QPushButton* titleAction(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* action = new toolkit::TextButton(text, parent);
    action->setObjectName(objectName);
    action->setFont(FontStyleConstant::fontStylew500_16());
    // The bar's light foreground for the label and for the hover, press and focus veils: the
    // brand blue a text button takes by default would vanish on the brand-blue bar.
    const QColor light(0xFF, 0xFF, 0xFF);
    action->setColor(light);
    action->setTextColor(light);  // disabled, the button dims it to half
    // A click leaves the focus (and the caret) in the field being typed in; Tab still reaches it.
    action->setFocusPolicy(Qt::TabFocus);
    return action;
}

QPushButton* guardedTitleAction(const QString& text, const QString& objectName, std::function<void()> onTap, QWidget* parent)
{
    QPushButton* action = titleAction(text, objectName, parent);
    QObject::connect(action, &QPushButton::clicked, action, [onTap = std::move(onTap)] {
        if (DoubleTapGuard::allows())
            onTap();
    });
    return action;
}

}  // namespace AppButtons
