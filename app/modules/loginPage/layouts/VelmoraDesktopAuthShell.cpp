/*
 * Assembles a two-column page in its constructor: a brand pane beside a panel with the header
 * above the form. Nothing is rearranged later, and only the header is kept, for callers that need
 * its parts.
 */
#include "modules/loginPage/layouts/VelmoraDesktopAuthShell.h"

#include "modules/loginPage/layouts/VelmoraDesktopAuthBrandPane.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthHeader.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthPanel.h"
#include "modules/loginPage/layouts/VelmoraDesktopScrollableForm.h"

#include <QHBoxLayout>

VelmoraDesktopAuthShell::VelmoraDesktopAuthShell(const QString& brandImage, QWidget* form, std::function<void()> onBack,
                                                 const std::optional<QString>& title, const QColor& brandColor, bool fillForm, bool showBack,
                                                 QWidget* parent)
    : QWidget(parent)
{
    m_header = new VelmoraDesktopAuthHeader(brandColor, std::move(onBack), title, showBack, QStringLiteral("velmora-desktop-auth-back"));
    QWidget* content = nullptr;
    if (fillForm) {
        content = new QWidget;
        auto* fill = new QVBoxLayout(content);
        fill->setContentsMargins(24, 0, 24, 16);
        fill->addWidget(form);
    } else {
        content = new VelmoraDesktopScrollableForm(form, 440);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Both halves ignore their own width hints, so the stretches 5 and 7 alone divide the row:
    // 1200 gives 500 and 700. Without that policy a wide form would shift the border between them.
    row->addWidget(new VelmoraDesktopAuthBrandPane(brandImage, brandColor, QStringLiteral("velmora-desktop-auth-brand")), 5);
    row->addWidget(new VelmoraDesktopAuthPanel(brandColor, m_header, content), 7);
}
