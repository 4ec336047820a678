/*
 * Builds the day headers and order rows of a list and fills them with text. The constructors lay
 * out the labels once; setDay() and setFields() then put the values in, and can be called again to
 * show another entry in the same widget. The row keeps the values it was given in m_full, since
 * its title label may hold a cut text. Both setFields() and a resize end in elideTitle(), which
 * cuts the title afresh from that copy.
 */
#include "widget/OrderListRow.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The row's style sheet governs its labels, so a palette colour alone would be reset when the row
// is polished: the colour goes into the label's own style sheet.
void paint(QLabel* label, const QColor& color)
{
    // HexArgb writes the alpha first, a form style sheets accept: opaque grey 7A7A7A becomes
    // "color: #ff7a7a7a;".
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
}
}  // namespace

OrderDayHeader::OrderDayHeader(QWidget* parent) : toolkit::Label(parent)
{
    setObjectName(QStringLiteral("orderDayHeader"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#orderDayHeader { background: #F5F5F5; border-bottom: 1px solid #E5E5E5; }"));
    setFont(FontStyleConstant::fontStylew500_14());
    setContentsMargins(toolkit::scaledWidth(16), toolkit::scaledHeight(8), toolkit::scaledWidth(16), toolkit::scaledHeight(8));
}

void OrderDayHeader::setDay(const QString& text)
{
    setText(text);
    setAccessibleName(text);
}

OrderListRow::OrderListRow(const QString& iconAsset, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orderRow"));
    // Without this attribute a QWidget subclass does not paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the line to the row itself; a rule without it would
    // reach the labels too and underline each of them.
    setStyleSheet(QStringLiteral("#orderRow { background: white; border-bottom: 1px solid #E5E5E5; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(toolkit::scaledWidth(16), toolkit::scaledHeight(10), toolkit::scaledWidth(16), toolkit::scaledHeight(10));
    row->setSpacing(toolkit::scaledWidth(10));
    // With no asset no label is added, so the text starts at the margin instead of after an empty
    // square.
    if (!iconAsset.isEmpty()) {
        auto* icon = new toolkit::Label(this);
        const int edge = toolkit::scaledWidth(32);
        icon->setPixmap(AppImage::pixmap(iconAsset, QSize(edge, edge), 2.0));
        icon->setFixedSize(edge, edge);
        toolkit::setDecorative(icon);
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(toolkit::scaledHeight(4));
    auto* first = new QHBoxLayout;
    first->setSpacing(toolkit::scaledWidth(12));
    m_title = new toolkit::Label(this);
    m_title->setObjectName(QStringLiteral("orderTitle"));
    m_title->setFont(FontStyleConstant::fontStylew500_16());
    // Ignored drops the text's own width from the layout, so a long title cannot push the row
    // wider or squeeze the amount; the title gets what the amount leaves.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_amount = new toolkit::Label(this);
    m_amount->setObjectName(QStringLiteral("orderAmount"));
    m_amount->setFont(FontStyleConstant::fontStylew500_16());
    // Codes, amounts and times read left to right; in Arabic the row still opens at the right.
    alignToLayoutStart(m_title);
    alignToLayoutEnd(m_amount);
    first->addWidget(m_title, 1);
    first->addWidget(m_amount, 0);
    column->addLayout(first);
    m_middle = new toolkit::Label(this);
    m_middle->setObjectName(QStringLiteral("orderMiddle"));
    m_middle->setFont(FontStyleConstant::fontStylew400_12());
    alignToLayoutStart(m_middle);
    column->addWidget(m_middle);
    m_bottom = new toolkit::Label(this);
    m_bottom->setObjectName(QStringLiteral("orderBottom"));
    m_bottom->setFont(FontStyleConstant::fontStylew400_12());
    m_bottom->setWordWrap(true);
    alignToLayoutStart(m_bottom);
    column->addWidget(m_bottom);
    row->addLayout(column, 1);
}

void OrderListRow::setFields(const Fields& fields)
{
    // Stored first, because elideTitle() below and later resizes take the title from here.
    m_full = fields;
    paint(m_title, fields.titleColor);
    m_amount->setText(fields.amount);
    m_middle->setText(fields.middle);
    // A hidden label takes no room in the column, so a row without a middle line is shorter.
    m_middle->setVisible(!fields.middle.isEmpty());
    paint(m_middle, fields.middleColor);
    // "12:30" with the state "On credit" shows as "12:30 On credit"; without a state no blank is
    // added.
    m_bottom->setText(fields.bottomState.isEmpty() ? fields.bottom : fields.bottom + QLatin1Char(' ') + fields.bottomState);
    paint(m_bottom, fields.bottomColor);
    // Read whole, as the row shows it: the full code (the title may be cut), the amount, the
    // middle line, the time and the order's state ("On credit"), each a part of its own.
    QStringList said {fields.title, fields.amount, fields.middle, fields.bottom, fields.bottomState};
    // Empty parts go, so a missing middle line or state is not joined in as a blank part.
    said.removeAll(QString());
    setAccessibleName(toolkit::spokenJoin(said));
    elideTitle();
}

QString OrderListRow::amountText() const
{
    return m_amount->text();
}

QString OrderListRow::middleText() const
{
    // Asked relative to the row, so the answer holds even while the row itself is not on screen.
    return m_middle->isVisibleTo(this) ? m_middle->text() : QString();
}

QString OrderListRow::bottomText() const
{
    return m_bottom->text();
}

void OrderListRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elideTitle();
}

void OrderListRow::elideTitle()
{
    const int width = std::max(0, m_title->width());
    // Cutting from the full title, not from the label's text, lets a widened row show again what a
    // narrow one hid. At width zero the whole title is set.
    m_title->setText(width > 0 ? m_title->fontMetrics().elidedText(m_full.title, Qt::ElideRight, width) : m_full.title);
    toolkit::setPlainToolTip(m_title, m_full.title);
}
