#pragma once

// What a line of text looks like once drawn, read from the pixels of a grabbed widget: where its
// ink lies, whether it ends in an ellipsis at one side, and whether a given text is drawn at one
// side. For checks of elision and alignment that hold for what a person sees, whatever the
// widget's properties claim.

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace testsupport {

// The ink of an image: pixels that differ clearly from its background (the colour of its top left
// corner), as a mask of the same size. Antialiased edges count when they are at least 45 % of the
// way from the background to the strongest ink, so grey text on white is read like black.
class InkMask {
public:
    explicit InkMask(const QImage& picture)
    {
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        m_w = image.width();
        m_h = image.height();
        m_ink.assign(size_t(m_w * m_h), false);
        if (m_w == 0 || m_h == 0)
            return;
        const QRgb back = image.pixel(0, 0);
        std::vector<int> distance(size_t(m_w * m_h));
        int strongest = 0;
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                const QRgb c = image.pixel(x, y);
                const int d = std::abs(qRed(c) - qRed(back)) + std::abs(qGreen(c) - qGreen(back)) + std::abs(qBlue(c) - qBlue(back));
                distance[size_t(y * m_w + x)] = d;
                strongest = std::max(strongest, d);
            }
        }
        const int threshold = std::max(40, strongest * 45 / 100);
        for (size_t i = 0; i < distance.size(); ++i)
            m_ink[i] = distance[i] >= threshold;
    }

    int width() const { return m_w; }
    int height() const { return m_h; }
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h && m_ink[size_t(y * m_w + x)]; }
    bool near(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy))
                    return true;
        return false;
    }
    // The box around all ink; empty when there is none.
    QRect bounds() const
    {
        QRect box;
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                if (at(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // The boxes of the separate marks of ink (touching pixels, diagonals included).
    std::vector<QRect> blobs() const
    {
        std::vector<QRect> out;
        std::vector<bool> seen(m_ink.size(), false);
        std::vector<QPoint> stack;
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                if (!at(x, y) || seen[size_t(y * m_w + x)])
                    continue;
                QRect box;
                stack.push_back({x, y});
                seen[size_t(y * m_w + x)] = true;
                while (!stack.empty()) {
                    const QPoint p = stack.back();
                    stack.pop_back();
                    box |= QRect(p, QSize(1, 1));
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = p.x() + dx, ny = p.y() + dy;
                            if (at(nx, ny) && !seen[size_t(ny * m_w + nx)]) {
                                seen[size_t(ny * m_w + nx)] = true;
                                stack.push_back({nx, ny});
                            }
                        }
                    }
                }
                out.push_back(box);
            }
        }
        return out;
    }

private:
    int m_w = 0;
    int m_h = 0;
    std::vector<bool> m_ink;
};

// True when the one line of text drawn in `image` ends in "…" at `side` (Qt::LeftEdge or
// Qt::RightEdge): the three marks nearest that side are dots of one size, side by side on one
// line and evenly spaced.
inline bool ellipsisAt(const QImage& image, Qt::Edge side)
{
    const InkMask ink(image);
    std::vector<QRect> marks = ink.blobs();
    if (marks.size() < 4)
        return false;
    const int lineHeight = ink.bounds().height();
    std::sort(marks.begin(), marks.end(), [side](const QRect& a, const QRect& b) {
        return side == Qt::LeftEdge ? a.left() < b.left() : a.right() > b.right();
    });
    for (int i = 0; i < 3; ++i) {
        const QRect& dot = marks[size_t(i)];
        if (dot.height() * 4 > lineHeight + 4 || dot.width() > dot.height() + 2)
            return false;
        if (i > 0) {
            const QRect& last = marks[size_t(i - 1)];
            if (std::abs(dot.center().y() - last.center().y()) > 1 || std::abs(dot.height() - last.height()) > 1)
                return false;
        }
    }
    const int gap1 = std::abs(marks[1].center().x() - marks[0].center().x());
    const int gap2 = std::abs(marks[2].center().x() - marks[1].center().x());
    return gap1 > 0 && std::abs(gap1 - gap2) <= 1;
}

// `text` drawn alone in `font`, black on white, in its own direction, with a little room around.
inline QImage drawnAlone(const QString& text, const QFont& font)
{
    const QFontMetrics fm(font);
    QImage out(fm.horizontalAdvance(text) + 8, fm.height() + 8, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(out.rect().adjusted(4, 4, -4, -4),
               Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter
                   | (text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight),
               text);
    return out;
}

// True when `image` shows `text` (drawn in `font`) at `side` of its ink: the first word of a Latin
// line at its left, an Arabic label at its right. Compared mark by mark with the text drawn alone,
// a pixel of slack either way.
inline bool drawnAt(const QImage& image, const QString& text, const QFont& font, Qt::Edge side)
{
    const InkMask shown(image);
    const InkMask alone(drawnAlone(text, font));
    const QRect s = shown.bounds();
    const QRect a = alone.bounds();
    if (s.isEmpty() || a.isEmpty() || a.width() > s.width() + 1)
        return false;
    int inkCount = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            inkCount += alone.at(x, y) ? 1 : 0;
    // Where `text` would begin in `image`: its outer ink edge on that side.
    const int x0 = side == Qt::LeftEdge ? s.left() : s.right() - a.width() + 1;
    int best = inkCount;
    for (int dy = -2 - a.height(); dy <= s.height() + 2; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int wrong = 0;
            for (int y = a.top(); y <= a.bottom() && wrong < best; ++y) {
                for (int x = a.left(); x <= a.right(); ++x) {
                    const int ix = x0 + dx + (x - a.left());
                    const int iy = s.top() + dy + (y - a.top());
                    const bool inAlone = alone.at(x, y);
                    if (inAlone && !shown.near(ix, iy))
                        ++wrong;
                    else if (!inAlone && shown.at(ix, iy) && !alone.near(x, y))
                        ++wrong;
                }
            }
            best = std::min(best, wrong);
        }
    }
    return best * 10 <= inkCount;
}

// `text` with each dialling code in it ("+44") kept as a left-to-right run: how a line has to
// draw it, "(+44)" after an Arabic name, where the text as typed draws "(44+)". For drawnAt.
inline QString plusBeforeDigits(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("(\\+[0-9]+)"));
    QString out = text;
    out.replace(code, QChar(0x2066) + QStringLiteral("\\1") + QChar(0x2069));
    return out;
}

// A widget as it is drawn on screen.
inline QImage drawn(QWidget* widget)
{
    return widget->grab().toImage();
}

// Whether a drag of the mouse across `widget` along its middle, left end to right end, as a
// person marks text to copy it, changes how the widget is drawn (marked text shows highlighted).
inline bool dragChangesDrawing(QWidget* widget)
{
    const QImage before = drawn(widget).convertToFormat(QImage::Format_RGB32);
    const QPoint from(1, widget->height() / 2);
    const QPoint to(widget->width() - 2, widget->height() / 2);
    auto send = [widget](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    return drawn(widget).convertToFormat(QImage::Format_RGB32) != before;
}

// True when the text drawn in `widget` comes within `slack` pixels of its `side` (Qt::LeftEdge or
// Qt::RightEdge): a Latin name at the right of an Arabic field, a price at its row's end. Only the
// widget's middle half of rows, three pixels in from each side, is read, so a field's frame and
// underline do not count as text.
inline bool textAtEdge(QWidget* widget, Qt::Edge side, int slack = 8)
{
    const QImage image = drawn(widget);
    const int inset = 3;
    const QRect middle(inset, image.height() / 4, image.width() - 2 * inset, image.height() / 2);
    const QRect ink = InkMask(image.copy(middle)).bounds();
    if (ink.isEmpty())
        return false;
    return side == Qt::LeftEdge ? ink.left() <= slack : middle.width() - 1 - ink.right() <= slack;
}

}  // namespace testsupport
