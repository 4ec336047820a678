#include "toolkit/TextInk.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace toolkit {

TextInk textInk(const QFont& font, const QString& text)
{
    // Drawn once per font and text: a label asks again on every layout pass.
    static QHash<QString, TextInk> known;
    const QString key = font.key() + QChar(0x1f) + text;
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;

    const QFontMetrics fm(font);
    TextInk result;
    result.box = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
    result.box.moveTopLeft(QPoint(0, 0));
    if (!result.box.isEmpty()) {
        // Room around the box for marks and hooks that reach past it.
        const int pad = fm.height() + 4;
        QImage canvas(result.box.size() + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter p(&canvas);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(result.box.translated(pad, pad), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        }
        int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
        for (int y = 0; y < canvas.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                if (qAlpha(line[x]) == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right >= 0)
            result.ink = QRect(QPoint(left - pad, top - pad), QPoint(right - pad, bottom - pad));
    }
    if (known.size() > 2000)
        known.clear();
    known.insert(key, result);
    return result;
}

int centredTextHeight(const QFont& font, const QString& text)
{
    const int own = QFontMetrics(font).height();
    const TextInk t = textInk(font, text);
    if (t.ink.isEmpty())
        return own;
    // Centred in a box of height h, the laid-out box starts at (h - box)/2: the ink's top must
    // not go above 0 and its bottom not below h.
    const int forTop = t.box.height() - 2 * t.ink.top();
    const int forBottom = 2 * (t.ink.bottom() + 1) - t.box.height();
    return std::max({own, forTop, forBottom});
}

QMargins inkOverhang(const QFont& font, const QString& text)
{
    const TextInk t = textInk(font, text);
    if (t.ink.isEmpty())
        return {};
    return QMargins(std::max(0, -t.ink.left()), std::max(0, -t.ink.top()), std::max(0, t.ink.right() + 1 - t.box.width()),
                    std::max(0, t.ink.bottom() + 1 - t.box.height()));
}

void keepInkInside(QLabel* label)
{
    label->setContentsMargins(inkOverhang(label->font(), label->text()));
}

}  // namespace toolkit
