#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The pictures named by the screens ("./images/3.0x/sale_icon3x.png", "images/fee.png") are
// drawn as SVG files under app/images and rendered at the size a screen asks for.
namespace AppImage {

QString resourcePath(const QString& assetName);
QPixmap pixmap(const QString& assetName, const QSize& size, qreal devicePixelRatio = 1.0);
// The picture in one colour: every drawn pixel takes `color`, keeping its own opacity.
QPixmap tinted(const QString& assetName, const QSize& size, const QColor& color, qreal devicePixelRatio = 1.0);

}  // namespace AppImage
