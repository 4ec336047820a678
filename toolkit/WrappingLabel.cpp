#include "toolkit/WrappingLabel.h"

#include "toolkit/WrappedText.h"

#include <QPainter>
#include <QStyle>

namespace toolkit {

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : Label(text, parent)
{
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int inner = width - m.left() - m.right() - 2 * margin();
    return wrappedHeight(text(), font(), inner) + m.top() + m.bottom() + 2 * margin();
}

QSize WrappingLabel::sizeHint() const
{
    // As wide as the text on one line, never wider than a reading line; as high as it then takes.
    const QMargins m = contentsMargins();
    const int natural = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 1;
    const int width = std::min(natural, 80 * fontMetrics().averageCharWidth());
    return QSize(width, heightForWidth(width));
}

QSize WrappingLabel::minimumSizeHint() const
{
    // Any width shows the whole text: a narrower label only takes more lines.
    const QMargins m = contentsMargins();
    const int width = fontMetrics().height() + m.left() + m.right() + 2 * margin();
    return QSize(width, fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * margin());
}

void WrappingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int mg = margin();
    const QRect box = contentsRect().adjusted(mg, mg, -mg, -mg);
    const QString shown = wrappedLines(text(), font(), box.width()).join(QLatin1Char('\n'));
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, box, flags, palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace toolkit
