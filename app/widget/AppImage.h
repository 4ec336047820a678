#pragma once

#include <QPixmap>
#include <QString>

// The pictures named by the screens ("./images/3.0x/sale_icon3x.png", "images/fee.png") are
// drawn as SVG files under app/images and rendered at the size a screen asks for.
namespace AppImage {

QString resourcePath(const QString& assetName);
QPixmap pixmap(const QString& assetName, const QSize& size, qreal devicePixelRatio = 1.0);

}  // namespace AppImage
