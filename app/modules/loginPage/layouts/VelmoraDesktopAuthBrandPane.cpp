/*
 * Fills its area with one colour and draws a centred square picture over it, working out the place
 * afresh at each paint, so nothing has to be updated on a resize.
 */
#include "modules/loginPage/layouts/VelmoraDesktopAuthBrandPane.h"

#include "widget/AppImage.h"

#include <QPainter>

#include <algorithm>

VelmoraDesktopAuthBrandPane::VelmoraDesktopAuthBrandPane(const QString& brandImage, const QColor& color, const QString& key, QWidget* parent)
    : QWidget(parent), m_image(brandImage), m_color(color)
{
    setObjectName(key);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
}

QRect VelmoraDesktopAuthBrandPane::imageRect() const
{
    // Square picture: the edge is limited by the 112 x 128 box and by the pane less 16 around.
    const int edge = std::max(0, std::min({112, 128, width() - 32, height() - 32}));
    // A pane of 400 x 600 gives an edge of 112 at (144, 244), one of 100 x 600 an edge of 68; at
    // 32 or less either way the rectangle is empty and paintEvent() stops after the colour.
    return QRect((width() - edge) / 2, (height() - edge) / 2, edge, edge);
}

void VelmoraDesktopAuthBrandPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    const QRect r = imageRect();
    if (r.isEmpty())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(r, AppImage::pixmap(m_image, r.size(), devicePixelRatioF()));
}
