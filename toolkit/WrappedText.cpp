#include "toolkit/WrappedText.h"

#include "toolkit/TextInk.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>
#include <QTextLayout>

namespace toolkit {

QStringList wrappedLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int wrappedHeight(const QString& text, const QFont& font, int width)
{
    const QStringList lines = wrappedLines(text, font, width);
    const int plain = int(std::max<qsizetype>(1, lines.size())) * QFontMetrics(font).lineSpacing();
    if (lines.isEmpty())
        return plain;
    // Text drawn in a fallback font (Han, Burmese) may need more room than the label's own font gives a line.
    const int drawn = QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, text).height();
    return std::max({plain, drawn, centredTextHeight(font, lines.join(QLatin1Char('\n')))});
}

}  // namespace toolkit
