#include "widget/RadioRow.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "widget/KeyGroupRows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>

RadioRow::RadioRow(QWidget* parent) : RadioRow(QString(), parent) {}

RadioRow::RadioRow(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    // A radio choice to a screen reader even where the screen handles the exclusivity itself
    // (Qt reads a radio that is not auto-exclusive as a check box).
    toolkit::AccessibleRole role;
    role.role = QAccessible::RadioButton;
    role.checked = [this] { return std::optional<bool>(isChosen()); };
    role.press = [this] { click(); };
    toolkit::setAccessibleRole(this, std::move(role));
    connect(this, &QAbstractButton::toggled, this, [this] {
        toolkit::reportCheckedChanged(this);
        if (m_keys)
            m_keys->chosenChanged();
    });
    // A choice is taken by Return and Enter as by Space, wherever the row stands.
    toolkit::clickOnReturn(this);
}

bool RadioRow::isChosen() const
{
    return isChecked() || property("shownChosen").toBool();
}

void RadioRow::groupForKeys(const QList<RadioRow*>& rows)
{
    joinKeyGroup(rows, &RadioRow::m_keys, [](const QAbstractButton* row) { return static_cast<const RadioRow*>(row)->isChosen(); },
                 KeyGroupRows::Ends::Wrap);
}

void RadioRow::focusInEvent(QFocusEvent* event)
{
    if (m_keys)
        m_keys->enter(this);
    QRadioButton::focusInEvent(event);
}

void RadioRow::focusOutEvent(QFocusEvent* event)
{
    if (m_keys)
        m_keys->leave(event);
    QRadioButton::focusOutEvent(event);
}

void RadioRow::keyPressEvent(QKeyEvent* event)
{
    if (m_keys && m_keys->moveByKey(this, event))
        return;
    // A choice the screen keeps exclusive itself (not in a group) has no neighbours Qt knows of:
    // its arrows would walk on to whatever control comes next, a Save button among them, where
    // Return then saves. The arrows stay on the choice; Tab moves on.
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left ||
                       event->key() == Qt::Key_Right;
    if (arrow && !autoExclusive() && !group()) {
        event->accept();
        return;
    }
    const bool wasTicked = isChecked();
    QPointer<QButtonGroup> choices = group();
    QRadioButton::keyPressEvent(event);
    // From the ticked row an arrow ticks the neighbour and moves there. Where the screen did
    // not take that choice (a second press too soon), the tick stays, and the keyboard with it.
    if (arrow && wasTicked && choices && choices->exclusive()) {
        QAbstractButton* ticked = choices->checkedButton();
        auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (ticked && focused && focused != ticked && choices->buttons().contains(focused))
            ticked->setFocus(Qt::OtherFocusReason);
    }
}

void RadioRow::tabToTicked(QButtonGroup* group)
{
    QAbstractButton* ticked = group ? group->checkedButton() : nullptr;
    if (!ticked)
        return;
    for (QAbstractButton* b : group->buttons()) {
        const Qt::FocusPolicy policy = b->focusPolicy();
        b->setFocusPolicy(Qt::FocusPolicy(b == ticked ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus)));
    }
}

QStyleOptionButton RadioRow::contentOption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int inset = toolkit::FocusRing::contentInset;
    option.rect = rect().adjusted(inset, inset, -inset, -inset);
    // The ring is the mark of the focus: the style's own (a pale fill behind the text) would lie
    // under it, across the content.
    option.state &= ~QStyle::State_HasFocus;
    return option;
}

QRect RadioRow::indicatorRect() const
{
    const QStyleOptionButton option = contentOption();
    return style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
}

QSize RadioRow::sizeHint() const
{
    const int inset = toolkit::FocusRing::contentInset;
    return QRadioButton::sizeHint() + QSize(2 * inset, 2 * inset);
}

void RadioRow::setShownChosen(bool chosen)
{
    setProperty("shownChosen", chosen);
    toolkit::reportCheckedChanged(this);
    if (m_keys)
        m_keys->chosenChanged();
}

void RadioRow::setAccent(const QColor& color)
{
    m_accent = color;
    update();
}

void RadioRow::setIdleColor(const QColor& color)
{
    m_idle = color;
    update();
}

void RadioRow::paintEvent(QPaintEvent*)
{
    const QStyleOptionButton option = contentOption();
    if (!m_accent.isValid()) {
        QStylePainter p(this);
        p.drawControl(QStyle::CE_RadioButton, option);
        if (toolkit::FocusRing::shows(this)) {
            p.setRenderHint(QPainter::Antialiasing);
            toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
        }
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const qreal edge = qMin(indicator.width(), indicator.height());
    const QRectF ring(QPointF(indicator.center()) - QPointF(edge / 2 - 1, edge / 2 - 1), QSizeF(edge - 2, edge - 2));
    p.setPen(QPen(isChecked() ? m_accent : m_idle, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_accent);
        p.drawEllipse(ring.adjusted(edge * 0.22, edge * 0.22, -edge * 0.22, -edge * 0.22));
    }
    const QRect label = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(label, int(Qt::AlignVCenter) | int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft)), text());
    if (toolkit::FocusRing::shows(this))
        toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
}
