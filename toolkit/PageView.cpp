/*
 * Keeps a set of child pages and shows one of them, or two while a slide runs. animateToPage and
 * jumpToPage only choose m_current and m_previous; placePages then works out the position and
 * visibility of each page from those two and a progress between 0 and 1. Outside a slide
 * m_previous is -1, which tells placePages to put the current page at x = 0.
 */
#include "toolkit/PageView.h"

namespace toolkit {

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { placePages(v.toReal()); });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        m_previous = -1;
        placePages(1.0);
    });
}

int PageView::addPage(QWidget* page)
{
    page->setParent(this);
    m_pages.emplace_back(page);
    // A page added during a slide is laid out at the slide's present progress, or the moving pages
    // would jump to their end positions.
    placePages(isAnimating() ? m_animation.currentValue().toReal() : 1.0);
    return count() - 1;
}

QWidget* PageView::page(int index) const
{
    return index >= 0 && index < count() ? m_pages[std::size_t(index)].data() : nullptr;
}

void PageView::animateToPage(int index, int durationMs)
{
    if (index < 0 || index >= count())
        return;
    // Asking again for the page being slid to passes this check: previous and current then become
    // equal, which ends the slide at once.
    if (index == m_current && !isAnimating())
        return;
    m_animation.stop();
    m_previous = m_current;
    m_current = index;
    if (m_previous == m_current || durationMs <= 0) {
        m_previous = -1;
        placePages(1.0);
    } else {
        m_animation.setDuration(durationMs);
        placePages(0.0);
        m_animation.start();
    }
    emit currentChanged(m_current);
}

void PageView::jumpToPage(int index)
{
    if (index < 0 || index >= count())
        return;
    m_animation.stop();
    m_previous = -1;
    const bool changed = index != m_current;
    m_current = index;
    placePages(1.0);
    if (changed)
        emit currentChanged(m_current);
}

void PageView::resizeEvent(QResizeEvent*)
{
    placePages(isAnimating() ? m_animation.currentValue().toReal() : 1.0);
}

void PageView::placePages(qreal progress)
{
    const int w = width();
    // +1: the new page comes from the trailing side (right, or left in right-to-left layouts).
    int sign = (m_previous >= 0 && m_current < m_previous) ? -1 : 1;
    if (layoutDirection() == Qt::RightToLeft)
        sign = -sign;
    for (int i = 0; i < count(); ++i) {
        QWidget* p = m_pages[std::size_t(i)];
        // A page deleted elsewhere leaves a null pointer in its slot, so the indexes of the others
        // stay valid.
        if (!p)
            continue;
        if (i == m_current) {
            // With a width of 400, going from page 0 to page 1 at progress 0.25 puts the new page
            // at 300 and the old one at -100, edge to edge.
            const int x = m_previous >= 0 ? qRound(sign * w * (1.0 - progress)) : 0;
            p->setGeometry(x, 0, w, height());
            p->show();
        } else if (i == m_previous) {
            p->setGeometry(qRound(-sign * w * progress), 0, w, height());
            p->show();
        } else {
            p->hide();
        }
    }
}

}  // namespace toolkit
