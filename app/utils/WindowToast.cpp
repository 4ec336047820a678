/*
 * Passes the text to the overlay; without one, nothing shows.
 */
#include "utils/WindowToast.h"

#include "toolkit/LoadingOverlay.h"

void WindowToast::show(const QString& text)
{
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showToast(text);
}
