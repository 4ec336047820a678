/*
 * Runs the subclass's refit() after QLabel has handled a resize, font or layout direction change.
 */
#include "toolkit/FittedTextLabel.h"

#include <QEvent>

namespace toolkit {

// Only stores the text: refit() is still pure virtual here.
FittedTextLabel::FittedTextLabel(const QString& text, QWidget* parent) : Label(parent), m_full(text) {}

void FittedTextLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void FittedTextLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        refit();
}

}  // namespace toolkit
