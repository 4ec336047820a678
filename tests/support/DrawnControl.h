#pragma once

// A control as a person sees it: the window's pixels over the control's box, the colour most of
// them share (what lies behind the control), the drawn marks that stand out from it (its text or
// icon), how strongly they stand out, and a click where they are drawn.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <cmath>

namespace testsupport {

// Relative luminance of a colour as the web's contrast rules define it.
inline double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Contrast ratio of two opaque colours, 1 (the same) to 21 (black on white).
inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct DrawnMarks {
    QColor background;   // the colour most pixels of the box share
    QColor ink;          // the drawn colour that stands out most from it
    double ratio = 1.0;  // contrast of `ink` against `background`
    QPoint centre;       // middle of the marks, in window coordinates
    int pixels = 0;      // how many pixels stand out at all (contrast 1.5 or more)
};

// Reads `widget`'s box from a grab of its whole window, so what is drawn behind it (a bar, a
// card) counts as it does on screen.
inline DrawnMarks drawnMarks(QWidget* widget)
{
    DrawnMarks out;
    QWidget* window = widget->window();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    const QRect box = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & window->rect();
    const QRect pixelsBox(QPoint(qRound(box.left() * dpr), qRound(box.top() * dpr)),
                          QSize(qRound(box.width() * dpr), qRound(box.height() * dpr)));
    QHash<QRgb, int> counts;
    for (int y = pixelsBox.top(); y <= pixelsBox.bottom(); ++y)
        for (int x = pixelsBox.left(); x <= pixelsBox.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    out.background = QColor(common);
    qint64 sumX = 0, sumY = 0;
    for (int y = pixelsBox.top(); y <= pixelsBox.bottom(); ++y)
        for (int x = pixelsBox.left(); x <= pixelsBox.right(); ++x) {
            const QColor c(shot.pixel(x, y));
            const double r = contrast(c, out.background);
            if (r > out.ratio) {
                out.ratio = r;
                out.ink = c;
            }
            if (r >= 1.5) {
                ++out.pixels;
                sumX += x;
                sumY += y;
            }
        }
    if (out.pixels > 0)
        out.centre = QPoint(qRound(sumX / dpr / out.pixels), qRound(sumY / dpr / out.pixels));
    return out;
}

// Clicks the window where `widget`'s marks are drawn, as a person aiming at its text would: the
// click goes to whatever lies at that point. False (with a warning) when nothing readable is drawn
// there: no marks, or marks below 3:1 against what is behind them.
bool clickDrawn(QWidget* widget);

}  // namespace testsupport
