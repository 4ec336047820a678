/*
 * Stacks a header over a content widget on a white ground and hands the given colour down to both
 * through the palette.
 */
#include "modules/loginPage/layouts/VelmoraDesktopAuthPanel.h"

#include <QVBoxLayout>

VelmoraDesktopAuthPanel::VelmoraDesktopAuthPanel(const QColor& color, QWidget* header, QWidget* content, QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    // Everything inside takes the brand colour as its accent (focus, selection, links).
    pal.setColor(QPalette::Highlight, color);
    pal.setColor(QPalette::Link, color);
    setPalette(pal);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    // The stretch gives the content the height that the header leaves over.
    layout->addWidget(content, 1);
}
