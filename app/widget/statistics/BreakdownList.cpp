#include "widget/statistics/BreakdownList.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextInk.h"
#include "widget/LayoutDirectionText.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using toolkit::scaledFontSize;
using toolkit::sw;
using toolkit::scaledWidth;

BreakdownList::BreakdownList(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Screen readers read each painted row by what it shows: name, quantity and amount.
    toolkit::AccessibleItems items;
    items.count = [this] { return int(m_lines.size()); };
    items.name = [this](int i) { return accessibleRowName(i); };
    items.rect = [this](int i) { return rowRect(i); };
    items.press = [this](int i) {
        if (m_onActivate)
            m_onActivate(i);
    };
    // The keyboard's row is the one a screen reader is on; only rows that open something have one.
    items.current = [this] { return m_onActivate && !m_lines.empty() ? m_cursor : -1; };
    toolkit::setAccessibleItems(this, items);
    toolkit::setFocusSight(this, [this](int room) { return focusSight(room); });
    // A page built anew (a resize, a language switch) puts the keys back on the row they were on.
    toolkit::setKeysRow(
        this, [this] { return m_onActivate && !m_lines.empty() ? m_cursor : -1; },
        [this](int row) {
            if (!m_lines.empty())
                moveCursor(row);
        });
}

QRect BreakdownList::focusSight(int room) const
{
    const QRect row = m_lines.empty() ? rect() : rowRect(m_cursor);
    QRect heading;
    if (m_heading && m_heading->isVisible() && m_heading->window() == window())
        heading = QRect(mapFrom(window(), m_heading->mapTo(window(), QPoint(0, 0))), m_heading->size());
    for (const QRect& sight : {rect() | heading, row | heading}) {
        if (sight.height() <= room)
            return sight;
    }
    return row;
}

int BreakdownList::rowsPerPage() const
{
    const QAbstractScrollArea* area = toolkit::scrollAreaAround(this);
    const int room = area ? area->viewport()->height() : height();
    return std::max(1, room / rowHeight() - 1);
}

void BreakdownList::moveCursor(int row)
{
    m_cursor = std::clamp(row, 0, int(m_lines.size()) - 1);
    update();
    toolkit::reportCurrentItem(this, m_cursor);
    toolkit::showFocusSight(this);
}

QString BreakdownList::accessibleRowName(int index) const
{
    const BreakdownLine& line = m_lines[size_t(index)];
    // Read whole: a cut name is a sight aid, not what the row stands for.
    QStringList parts {line.spokenName.isEmpty() ? line.name : line.spokenName};
    if (!line.quantity.isEmpty())
        parts << QStringLiteral("x ") + line.quantity;
    parts << line.amount;
    return toolkit::spokenJoin(parts);
}

void BreakdownList::setLines(std::vector<BreakdownLine> lines)
{
    m_lines = std::move(lines);
    m_cursor = 0;
    setFixedHeight(sizeHint().height());
    takeKeysOnlyWithRows();
    update();
}

void BreakdownList::setOnActivate(std::function<void(int)> onActivate)
{
    m_onActivate = std::move(onActivate);
    takeKeysOnlyWithRows();
    setCursor(m_onActivate ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void BreakdownList::takeKeysOnlyWithRows()
{
    // A list with no rows is drawn with no height: a stop there would hold the keyboard on
    // nothing visible, with no ring and nothing to open.
    const bool stops = m_onActivate && !m_lines.empty();
    setFocusPolicy(stops ? Qt::StrongFocus : Qt::NoFocus);
    if (!stops && hasFocus())
        focusNextChild();
}

double BreakdownList::amountColumnWidth(const QFontMetrics& fm) const
{
    int widest = 0;
    for (const BreakdownLine& line : m_lines)
        widest = std::max(widest, fm.horizontalAdvance(line.amount));
    return std::min(std::max(sw(45), double(widest) + sw(8)), width() / 2.0);
}

int BreakdownList::rowHeight() const
{
    return scaledWidth(56);
}

QRect BreakdownList::rowRect(int index) const
{
    return QRect(0, index * rowHeight(), width(), rowHeight());
}

QSize BreakdownList::sizeHint() const
{
    return QSize(scaledWidth(343), int(m_lines.size()) * rowHeight());
}

void BreakdownList::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QFont font = FontStyleConstant::font(400, scaledFontSize(12));
    p.setFont(font);
    const QFontMetrics fm(font);
    const int h = rowHeight();
    const int first = std::max(0, event->rect().top() / h);
    const int last = std::min(int(m_lines.size()) - 1, event->rect().bottom() / h);
    const double mark = sw(32);
    const double gap = sw(12);
    // The amount column fits its widest text (a long amount or a minus sign is never cut),
    // one width for all rows so the amounts stay in a column.
    const double amountWidth = amountColumnWidth(fm);
    for (int i = first; i <= last; ++i) {
        const QRect r = rowRect(i);
        const BreakdownLine& line = m_lines[size_t(i)];
        p.setPen(QPen(QColor(0xE5, 0xE5, 0xE5), 1));
        p.drawLine(r.topLeft(), r.topRight());
        // Laid out inside the room the focus ring leaves along both ends of the row, so the ring
        // goes around the mark and the amount instead of across them.
        const double inset = toolkit::FocusRing::contentInset;
        const double span = r.width() - 2 * inset;
        auto mirrored = [&](double x, double w) { return inset + (rtl ? span - x - w : x); };
        p.setPen(Qt::NoPen);
        p.setBrush(markColor);
        p.drawEllipse(QRectF(mirrored(0, mark), r.top() + (h - mark) / 2, mark, mark));

        const double textX = mark + gap;
        const double textW = span - textX - amountWidth - gap;
        const Qt::Alignment side = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        const bool twoLines = !line.quantity.isEmpty();
        // A name in a script with stacked marks (Burmese) takes the taller line its fallback font
        // needs to show them; the quantity under it keeps the font's own line.
        const QString name = isolatedInLine(fm.elidedText(line.name, Qt::ElideRight, int(textW)));
        const double nameH = toolkit::centredTextHeight(font, name);
        const double lineH = fm.height();
        const double top = r.top() + (h - (twoLines ? nameH + lineH + 2 : nameH)) / 2;
        p.setPen(Qt::black);
        p.drawText(QRectF(mirrored(textX, textW), top, textW, nameH), side | Qt::AlignVCenter, name);
        if (twoLines) {
            p.setPen(QColor(0x99, 0x99, 0x99));
            p.drawText(QRectF(mirrored(textX, textW), top + nameH + 2, textW, lineH), side | Qt::AlignVCenter,
                       isolatedInLine(QStringLiteral("x ") + line.quantity));
        }
        p.setPen(Qt::black);
        // Amounts line up at the row's end, as figures in a column do; isolated, a negative
        // amount keeps its minus in front in a right-to-left row, as the total below shows it.
        p.drawText(QRectF(mirrored(span - amountWidth, amountWidth), r.top(), amountWidth, h),
                   (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter, isolatedInLine(line.amount));
        // The keyboard's row: the one ring of focus, in a colour that stands out from the page.
        if (toolkit::FocusRing::shows(this) && i == m_cursor)
            toolkit::FocusRing::paint(p, r, toolkit::FocusRing::backgroundOf(this));
    }
}

void BreakdownList::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_onActivate || event->button() != Qt::LeftButton)
        return;
    const int index = int(event->position().y()) / rowHeight();
    if (index >= 0 && index < int(m_lines.size())) {
        m_cursor = index;
        m_onActivate(index);
    }
}

void BreakdownList::keyPressEvent(QKeyEvent* event)
{
    if (!m_onActivate || m_lines.empty())
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    // The keys stay on the list's rows: a Home or End left to the page would scroll it away
    // from the row the keys are on.
    case Qt::Key_Up:
        moveCursor(m_cursor - 1);
        return;
    case Qt::Key_Down:
        moveCursor(m_cursor + 1);
        return;
    case Qt::Key_Home:
        moveCursor(0);
        return;
    case Qt::Key_End:
        moveCursor(int(m_lines.size()) - 1);
        return;
    case Qt::Key_PageUp:
        moveCursor(m_cursor - rowsPerPage());
        return;
    case Qt::Key_PageDown:
        moveCursor(m_cursor + rowsPerPage());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        m_onActivate(m_cursor);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BreakdownList::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    if (m_onActivate && !m_lines.empty())
        toolkit::reportCurrentItem(this, m_cursor);
}

void BreakdownList::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
