#include "utils/feedback/WindowToast.h"

#include "toolkit/LoadingOverlay.h"
#include "toolkit/TextEditingController.h"

void WindowToast::show(const QString& text)
{
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showToast(text);
}

void WindowToast::show(const QString& text, const toolkit::TextEditingController& field)
{
    field.requestFocus();
    show(text);
}
