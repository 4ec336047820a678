#include "widget/AddressLineLabel.h"

#include "widget/LayoutDirectionText.h"

#include <algorithm>

namespace {
// Left-to-right isolate and its end: the address keeps its own order inside a right-to-left
// layout, where a leading digit or a trailing dot would otherwise move to the other side.
const QChar addressIsolate(0x2066);
const QChar addressIsolateEnd(0x2069);
}  // namespace

AddressLineLabel::AddressLineLabel(const QString& text, QWidget* parent) : toolkit::FittedTextLabel(text, parent)
{
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void AddressLineLabel::setFullText(const QString& text)
{
    setHeldText(text);
    setAccessibleName(text);
    m_cut = false;
    toolkit::setPlainToolTip(this, QString());
    refit();
    updateGeometry();
}

QSize AddressLineLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(fullText()) + 2, QLabel::sizeHint().height());
}

QSize AddressLineLabel::minimumSizeHint() const
{
    return QSize(1, QLabel::minimumSizeHint().height());
}

void AddressLineLabel::refit()
{
    alignToLayoutStart(this);
    const QString full = fullText();
    const int room = std::max(1, contentsRect().width());
    const QString shown = fontMetrics().elidedText(full, Qt::ElideMiddle, room);
    const bool cut = shown != full;
    if (cut != m_cut) {
        m_cut = cut;
        toolkit::setPlainToolTip(this, cut ? full : QString());
    }
    const QString isolated = full.isEmpty() ? QString() : addressIsolate + shown + addressIsolateEnd;
    if (isolated != text())
        setText(isolated);
}
