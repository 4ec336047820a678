/*
 * Turns a picture name into a pixmap: the name becomes a resource path, an SVG is rendered or a
 * bitmap scaled at size times pixel ratio, and tinting recolours that result.
 */
#include "widget/AppImage.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace AppImage {

QString resourcePath(const QString& assetName)
{
    QString path = assetName;
    if (path.startsWith(QLatin1String("./")))
        path.remove(0, 2);
    // "./images/fee.png" gives ":/images/fee.svg" if that exists, else ":/images/fee.png".
    const QFileInfo info(path);
    const QString svg = QStringLiteral(":/") + info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".svg");
    if (QFileInfo::exists(svg))
        return svg;
    return QStringLiteral(":/") + path;
}

QPixmap pixmap(const QString& assetName, const QSize& size, qreal devicePixelRatio)
{
    const QString path = resourcePath(assetName);
    QPixmap out(size * devicePixelRatio);
    out.fill(Qt::transparent);
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
    } else {
        QPixmap source(path);
        if (!source.isNull())
            out = source.scaled(size * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Set last, because the drawing above counts in device pixels.
    out.setDevicePixelRatio(devicePixelRatio);
    return out;
}

QPixmap tinted(const QString& assetName, const QSize& size, const QColor& color, qreal devicePixelRatio)
{
    QPixmap out = pixmap(assetName, size, devicePixelRatio);
    QPainter p(&out);
    // SourceIn takes the new colour but keeps the alpha already drawn, so transparent parts stay
    // transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRect(QPoint(0, 0), size), color);
    return out;
}

}  // namespace AppImage
