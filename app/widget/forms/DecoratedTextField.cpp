#include "widget/forms/DecoratedTextField.h"

#include "constant/AppColorConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/TextInk.h"
#include "widget/forms/ZorvFieldValidationLayout.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {
const QColor labelGrey = QColor::fromRgba(0xFF7A7A7A);
const QColor brandBlue = AppColorConstant::brandBlue;
}  // namespace

DecoratedTextField::DecoratedTextField(QWidget* parent) : QWidget(parent), m_edit(new toolkit::TextField(this))
{
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    setTextColor(Qt::black);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this] { update(); });
    toolkit::handFocusTo(this, m_edit);
    setDecoration(ZorvFieldValidationDecoration::applyErrorState(FieldDecoration {}, false));
}

void DecoratedTextField::setDecoration(const FieldDecoration& decoration)
{
    m_decoration = decoration;
    if (!decoration.label.isEmpty())
        m_edit->setAccessibleName(decoration.label);
    relayout();
    update();
}

void DecoratedTextField::setTextColor(const QColor& color)
{
    // Hidden passwords show a bullet (U+2022) for each character on every platform.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1;"
                                         " lineedit-password-character: 8226; }")
                              .arg(color.name(QColor::HexArgb)));
}

void DecoratedTextField::setTextFont(const QFont& font)
{
    m_edit->setFont(font);
    relayout();
}

void DecoratedTextField::setTrailing(QWidget* widget)
{
    if (m_trailing)
        m_trailing->deleteLater();
    m_trailing = widget;
    if (widget)
        widget->setParent(this);
    relayout();
}

bool DecoratedTextField::labelFloats() const
{
    return !m_decoration.floatingLabelAuto || m_edit->hasFocus() || !m_edit->text().isEmpty();
}

FieldUnderline DecoratedTextField::currentUnderline() const
{
    const bool focused = m_edit->hasFocus();
    const auto& d = m_decoration;
    if (focused && d.focusedBorder)
        return *d.focusedBorder;
    if (d.enabledBorder)
        return *d.enabledBorder;
    return FieldUnderline {ZorvFieldValidationDecoration::enabledColor, 1.0};
}

QFont DecoratedTextField::labelFont(bool floating) const
{
    QFont f = m_edit->font();
    if (floating)
        f.setPixelSize(qMax(9, int(f.pixelSize() > 0 ? f.pixelSize() * 0.75 : 11)));
    return f;
}

QSize DecoratedTextField::sizeHint() const
{
    const QMarginsF pad = m_decoration.contentPadding.value_or(ZorvFieldValidationLayout::fieldContentPadding());
    const int h = QFontMetrics(labelFont(true)).height() + m_edit->sizeHint().height() + int(pad.top() + pad.bottom());
    return QSize(200, h);
}

QSize DecoratedTextField::minimumSizeHint() const
{
    return QSize(40, sizeHint().height());
}

void DecoratedTextField::relayout()
{
    const QMarginsF pad = m_decoration.contentPadding.value_or(ZorvFieldValidationLayout::fieldContentPadding());
    const int editHeight = m_edit->sizeHint().height();
    const int bottom = height() - int(pad.bottom());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int right = width() - int(pad.right());
    int left = int(pad.left());
    if (m_trailing) {
        // The trailing control takes room at its own end only (the left one when mirrored), so
        // the text and its label still start at the field's leading edge.
        const QSize s = m_trailing->sizeHint();
        const int x = rtl ? left : right - s.width();
        // Level with the text, yet wholly inside the field and above its underline: the field
        // cuts off what lies past its edge, the bottom of the control's focus ring with it.
        const int underline = 2;
        const int lowest = height() - underline - s.height();
        const int y = std::max(0, std::min(bottom - (editHeight + s.height()) / 2, lowest));
        m_trailing->setGeometry(x, y, s.width(), s.height());
        if (rtl)
            left += s.width() + 4;
        else
            right -= s.width() + 4;
    }
    m_edit->setGeometry(left, bottom - editHeight, qMax(0, right - left), editHeight);
}

void DecoratedTextField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DecoratedTextField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::EnabledChange)
        relayout();
}

bool DecoratedTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void DecoratedTextField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FieldUnderline line = currentUnderline();
    const double y = height() - line.width / 2.0;
    p.setPen(QPen(isEnabled() ? line.color : line.color.lighter(115), line.width));
    p.drawLine(QPointF(0, y), QPointF(width(), y));

    if (m_decoration.label.isEmpty())
        return;
    const bool floating = labelFloats();
    QColor colour = labelGrey;
    if (floating && m_decoration.floatingLabelColor)
        colour = *m_decoration.floatingLabelColor;
    else if (m_decoration.labelColor)
        colour = *m_decoration.labelColor;
    else if (floating && m_edit->hasFocus())
        colour = brandBlue;
    p.setPen(colour);
    const QFont font = labelFont(floating);
    p.setFont(font);
    const QRect editRect = m_edit->geometry();
    // In the line as over it, the caption starts where the text does, which keeps clear of the
    // field's focus ring.
    const QRect textLine = m_edit->textLine().translated(editRect.topLeft());
    // The painter mirrors AlignLeft to the right in a right-to-left layout. A script drawn from a
    // fallback font (Burmese) lays out a line taller than this font's, which a box of this font's
    // height would cut: the caption is not clipped to its box, only to the field.
    const int align = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    if (floating) {
        const int lh = QFontMetrics(font).height();
        QRect r(textLine.left(), qMax(0, editRect.top() - lh), textLine.width(), lh);
        const QString text = QFontMetrics(font).elidedText(m_decoration.label, Qt::ElideRight, r.width());
        // Marks stacked high over such a line would reach past the field's top: lowered that far.
        const toolkit::TextInk ink = toolkit::textInk(font, text);
        const int inkTop = r.top() + (r.height() - ink.box.height()) / 2 + ink.ink.top();
        if (!ink.ink.isEmpty() && inkTop < 0)
            r.translate(0, -inkTop);
        p.drawText(r, align, text);
    } else {
        const QRect r(textLine.left(), editRect.top(), textLine.width(), editRect.height());
        p.drawText(r, align, QFontMetrics(font).elidedText(m_decoration.label, Qt::ElideRight, r.width()));
    }
}
