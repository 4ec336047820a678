#include "widget/PickerRow.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Icons.h"
#include "widget/AppImage.h"
#include "widget/KeyGroupRows.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <cstdlib>

PickerRow::PickerRow(const QString& name, const QFont& font, const QColor& color, bool marked, int height, QWidget* parent)
    : QAbstractButton(parent), m_color(color), m_marked(marked), m_height(height)
{
    setText(name);
    setAccessibleName(name);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setCheckable(false);
    describeToScreenReaders();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qMax(height, QFontMetrics(font).height() + 4));
    toolkit::clickOnReturn(this);
}

void PickerRow::setTrailingText(const QString& text)
{
    m_trailing = text;
    setAccessibleName(toolkit::spokenJoin({this->text(), text}));
    update();
}

void PickerRow::setDivider(bool divider)
{
    m_divider = divider;
    update();
}

void PickerRow::setChevron(bool chevron)
{
    m_chevron = chevron;
    describeToScreenReaders();
    update();
}

void PickerRow::describeToScreenReaders()
{
    // A choice among the picker's rows reads as a radio button, the marked row (the shop or area
    // in use) as the checked one; a row that opens a page of its own is a plain button.
    toolkit::AccessibleRole role;
    role.role = m_chevron ? QAccessible::Button : QAccessible::RadioButton;
    if (!m_chevron)
        role.checked = [this] { return std::optional<bool>(m_marked); };
    toolkit::setAccessibleRole(this, std::move(role));
}

QSize PickerRow::sizeHint() const
{
    return QSize(200, height());
}

void PickerRow::groupForKeys(const QList<PickerRow*>& rows)
{
    // A choice here acts at once, so the arrows stop at the ends rather than go round to a row
    // far out of sight.
    joinKeyGroup(rows, &PickerRow::m_keys, [](const QAbstractButton* row) { return static_cast<const PickerRow*>(row)->isMarked(); },
                 KeyGroupRows::Ends::Stay);
}

void PickerRow::focusInEvent(QFocusEvent* event)
{
    if (m_keys)
        m_keys->enter(this);
    QAbstractButton::focusInEvent(event);
}

void PickerRow::focusOutEvent(QFocusEvent* event)
{
    if (m_keys)
        m_keys->leave(event);
    QAbstractButton::focusOutEvent(event);
}

QAbstractButton* PickerRow::rowForPage(int direction) const
{
    const QList<QAbstractButton*> rows = m_keys->reachableRows();
    const int at = int(rows.indexOf(const_cast<PickerRow*>(this)));
    if (at < 0)
        return nullptr;
    QAbstractButton* end = direction > 0 ? rows.last() : rows.first();
    QAbstractScrollArea* area = toolkit::scrollAreaAround(this);
    if (!area)
        return end;
    QWidget* viewport = area->viewport();
    QScrollBar* bar = area->verticalScrollBar();
    const int before = bar->value();
    const int was = mapTo(viewport, QPoint(0, 0)).y();
    bar->triggerAction(direction > 0 ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    // The view goes no further that way: the keys go on to the end row.
    if (bar->value() == before)
        return end;
    // In sight: wholly inside the view, with room for the ring where the view could still move.
    const int clearance = toolkit::FocusRing::viewClearance;
    const int top = bar->value() > bar->minimum() ? clearance : 0;
    const int bottom = viewport->height() - (bar->value() < bar->maximum() ? clearance : 0);
    // The keys keep their place in the view as the rows pass under it: the row now nearest the
    // place this one had, shown whole, past this one in the way the page went.
    QAbstractButton* best = nullptr;
    int bestOff = 0;
    for (int i = at + direction; i >= 0 && i < int(rows.size()); i += direction) {
        QAbstractButton* row = rows.at(i);
        const int y = row->mapTo(viewport, QPoint(0, 0)).y();
        if (y < top || y + row->height() > bottom)
            continue;
        const int off = std::abs(y - was);
        if (!best || off < bestOff) {
            best = row;
            bestOff = off;
        }
    }
    return best ? best : end;
}

void PickerRow::keyPressEvent(QKeyEvent* event)
{
    const bool page = event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp;
    if (page && m_keys && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (QAbstractButton* to = rowForPage(event->key() == Qt::Key_PageDown ? 1 : -1)) {
            if (to != this)
                to->setFocus(Qt::OtherFocusReason);
            event->accept();
            return;
        }
    }
    if (m_keys && m_keys->moveByKey(this, event))
        return;
    // Plain Return and Enter are taken before they get here (shown pressed while held, clicked
    // when let go); held with Ctrl, Shift or Alt they click at once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PickerRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int mark = 24;
    // The name, the tick, the chevron and the trailing text keep clear of the focus ring along
    // both ends of the row: the ring goes around them, not across them.
    const int inset = toolkit::FocusRing::contentInset;
    const QRect inner = rect().adjusted(inset, 0, -inset, 0);
    QRect textBox = inner;
    if (m_chevron) {
        const int edge = 20;
        const QRect box(rtl ? inner.left() : inner.right() + 1 - edge, (height() - edge) / 2, edge, edge);
        toolkit::Icons::chevron(QColor::fromRgba(0xFF999999), rtl).paint(&p, box);
        textBox = rtl ? textBox.adjusted(edge + 4, 0, 0, 0) : textBox.adjusted(0, 0, -(edge + 4), 0);
    }
    if (m_marked) {
        const QRect markBox(rtl ? inner.left() : inner.right() + 1 - mark, (height() - mark) / 2, mark, mark);
        p.drawPixmap(markBox, AppImage::pixmap(QStringLiteral("./images/3.0x/right_icon3x.png"), QSize(mark, mark), devicePixelRatioF()));
        textBox = rtl ? textBox.adjusted(mark + 8, 0, 0, 0) : textBox.adjusted(0, 0, -(mark + 8), 0);
    }
    if (!m_trailing.isEmpty()) {
        // The trailing text keeps its whole width; the name gives way and ends in "…".
        const int w = QFontMetrics(font()).horizontalAdvance(m_trailing) + 4;
        const QRect trailingBox(rtl ? textBox.left() : textBox.right() - w + 1, 0, w, height());
        p.setPen(QColor::fromRgba(0xFF7A7A7A));
        p.setFont(font());
        // In its own direction: a dialling code keeps its "+" before its digits in a mirrored row.
        // The "+" has no direction of its own, so the code also goes as a left-to-right isolate:
        // a short code ("+1") is never shown "1+" whatever the text layout makes of the flag.
        const bool leftToRight = !m_trailing.isRightToLeft();
        const int own = leftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
        const QString shown = leftToRight ? QChar(0x2066) + m_trailing + QChar(0x2069) : m_trailing;
        p.drawText(trailingBox, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter | own, shown);
        textBox = rtl ? textBox.adjusted(w + 12, 0, 0, 0) : textBox.adjusted(0, 0, -(w + 12), 0);
    }
    if (m_divider) {
        p.setPen(QPen(QColor::fromRgba(0xFFE5E5E5), 1));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
    p.setPen(m_color);
    p.setFont(font());
    // The painter mirrors AlignLeft to the right in a right-to-left layout.
    const Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    p.drawText(textBox, align, QFontMetrics(font()).elidedText(text(), Qt::ElideRight, textBox.width()));
    if (toolkit::FocusRing::shows(this))
        toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
}
