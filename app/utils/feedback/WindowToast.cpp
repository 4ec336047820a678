#include "utils/feedback/WindowToast.h"

#include "toolkit/LoadingOverlay.h"
#include "toolkit/TextEditingController.h"

void WindowToast::show(const QString& text)
{
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showToast(text);
}

void WindowToast::showNotice(const QString& text)
{
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showToast(text, toolkit::LoadingOverlay::readingTimeMs(text));
}

void WindowToast::show(const QString& text, const toolkit::TextEditingController& field)
{
    // Marked before it takes the focus, so a screen reader reaching it hears why at once.
    field.markRefused(text);
    field.requestFocus();
    show(text);
}
