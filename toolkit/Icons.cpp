/*
 * Turns one-colour SVG path data into icons at run time. The named functions supply a glyph's path
 * and pass the colour on to fromPath, which wraps the path in a small SVG document, renders it at
 * several sizes and keeps the finished icon in a cache shared by all of them. A repeated request
 * for the same path, colour and direction returns from that cache without drawing.
 */
#include "toolkit/Icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace toolkit {

QIcon Icons::fromPath(const char* svgPath, const QColor& color, bool mirrored)
{
    // Controls ask for their icons on every paint: draw each glyph once per colour.
    static QHash<QString, QIcon> cache;
    // Whatever changes the picture must be part of this key, or a call gets an icon drawn for
    // other arguments. The colour goes in with its alpha.
    const QString key = QString::fromLatin1(svgPath) + QString::number(color.rgba()) + (mirrored ? u'm' : u'n');
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // The HexRgb name drops alpha, so fill-opacity carries it: alpha 128 is written as 0.502.
    const QByteArray svg = QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path fill='")
        + color.name(QColor::HexRgb).toLatin1() + QByteArrayLiteral("' fill-opacity='")
        + QByteArray::number(color.alphaF(), 'f', 3) + QByteArrayLiteral("' d='") + svgPath
        + QByteArrayLiteral("'/></svg>");
    QSvgRenderer renderer(svg);
    QIcon icon;
    for (int size : {16, 24, 48, 96}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is flipped and copied.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            renderer.render(&p);
        }
        // Flips left to right only: the back arrow's tip moves from x = 4 to x = 20 of 24.
        if (mirrored)
            image = image.mirrored(true, false);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    cache.insert(key, icon);
    return icon;
}

QIcon Icons::back(const QColor& color, bool mirrored)
{
    return fromPath("M20 11H7.83l5.59-5.59L12 4l-8 8 8 8 1.41-1.41L7.83 13H20v-2z", color, mirrored);
}

QIcon Icons::menu(const QColor& color)
{
    return fromPath("M3 18h18v-2H3v2zm0-5h18v-2H3v2zm0-7v2h18V6H3z", color, false);
}

QIcon Icons::dropDown(const QColor& color)
{
    return fromPath("M7 10l5 5 5-5z", color, false);
}

QIcon Icons::dropUp(const QColor& color)
{
    return fromPath("M7 14l5-5 5 5z", color, false);
}

QIcon Icons::addCircle(const QColor& color)
{
    // The plus runs the opposite way round to the circle, so SVG's default nonzero fill rule
    // leaves it as a hole.
    return fromPath("M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm5 11h-4v4h-2v-4H7v-2h4V7h2v4h4v2z", color, false);
}

QIcon Icons::removeCircle(const QColor& color)
{
    return fromPath("M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm5 11H7v-2h10v2z", color, false);
}

QIcon Icons::refresh(const QColor& color)
{
    return fromPath("M17.65 6.35A7.958 7.958 0 0 0 12 4c-4.42 0-7.99 3.58-7.99 8s3.57 8 7.99 8c3.73 0 6.84-2.55 "
                    "7.73-6h-2.08A5.99 5.99 0 0 1 12 18c-3.31 0-6-2.69-6-6s2.69-6 6-6c1.66 0 3.14.69 4.22 "
                    "1.78L13 11h7V4l-2.35 2.35z",
                    color, false);
}

QIcon Icons::close(const QColor& color)
{
    return fromPath("M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 "
                    "17.59 13.41 12z",
                    color, false);
}

QIcon Icons::chevron(const QColor& color, bool mirrored)
{
    return fromPath("M10 6L8.59 7.41 13.17 12l-4.58 4.59L10 18l6-6z", color, mirrored);
}

}  // namespace toolkit
