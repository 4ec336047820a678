#include "widget/AppButtons.h"

namespace AppButtons {

namespace {
QPushButton* make(const QString& text, QWidget* parent, const QString& style)
{
    auto* b = new QPushButton(text, parent);
    b->setAccessibleName(text);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}
}  // namespace

QPushButton* filled(const QString& text, QWidget* parent)
{
    return make(text, parent,
                QStringLiteral("QPushButton { background: #24459D; color: white; border: none; border-radius: 4px;"
                               " font-size: 16px; padding: 0 12px; }"
                               "QPushButton:focus { border: 2px solid #0F2A73; }"
                               "QPushButton:disabled { background: #9AA8CE; }"));
}

QPushButton* outlined(const QString& text, QWidget* parent)
{
    return make(text, parent,
                QStringLiteral("QPushButton { background: white; color: #24459D; border: 1px solid #24459D;"
                               " border-radius: 4px; font-size: 16px; padding: 0 12px; }"
                               "QPushButton:focus { border: 2px solid #24459D; }"));
}

}  // namespace AppButtons
