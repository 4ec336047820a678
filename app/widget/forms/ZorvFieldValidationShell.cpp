/*
 * Stacks an input row over a message slot and keeps the row's place, the message and the field's
 * spoken description in step with one error text. New results enter through setValidation, which
 * refreshes message and description, then compares text and counter with the last ones seen to
 * decide on a shake. The animation and resizeEvent both position the child through placeChild, so
 * a resize in mid-shake keeps the current offset.
 */
#include "widget/forms/ZorvFieldValidationShell.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/Translations.h"
#include "widget/forms/ZorvFieldValidationLayout.h"
#include "widget/forms/ZorvFieldValidationMessage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The last-seen text and counter start equal to the given ones, so a first setValidation with the
// same values finds nothing new.
ZorvFieldValidationShell::ZorvFieldValidationShell(QWidget* child, const std::optional<QString>& errorText, int shakeTrigger,
                                                   std::optional<double> inputHeight, QWidget* parent)
    : QWidget(parent),
      m_child(child),
      m_box(new QWidget(this)),
      m_rowHeight(int(std::lround(inputHeight.value_or(ZorvFieldValidationLayout::inputRowHeight())))),
      m_slotHeight(int(std::lround(ZorvFieldValidationLayout::messageSlotHeight()))),
      m_errorText(errorText),
      m_shakeTrigger(shakeTrigger),
      m_lastErrorText(errorText),
      m_lastShakeTrigger(shakeTrigger)
{
    m_message = new ZorvFieldValidationMessage(errorText, m_slotHeight, this);
    // Inside m_box the child is clipped to the row while it swings sideways.
    if (child)
        child->setParent(m_box);
    setFixedHeight(m_rowHeight + m_slotHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolkit::handFocusTo(this, child);
    describeChild();
    // Progress runs evenly from 0 to 1; the swing and its fading come from shakeOffset alone.
    m_shake.setStartValue(0.0);
    m_shake.setEndValue(1.0);
    m_shake.setDuration(450);
    m_shake.setEasingCurve(QEasingCurve::Linear);
    connect(&m_shake, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { placeChild(shakeOffset(v.toDouble())); });
    connect(&m_shake, &QVariantAnimation::finished, this, [this] { placeChild(0); });
}

double ZorvFieldValidationShell::shakeOffset(double t)
{
    // Three full swings that fade out: t = 0.25 gives -1 * 10 * 0.75 = -7.5, and t = 1 gives 0.
    return std::sin(t * 6 * std::numbers::pi) * 10 * (1 - t);
}

void ZorvFieldValidationShell::setValidation(const std::optional<QString>& errorText, int shakeTrigger)
{
    // Stored first, because describeChild and maybeShake read these members.
    m_errorText = errorText;
    m_shakeTrigger = shakeTrigger;
    m_message->setErrorText(errorText);
    describeChild();
    maybeShake();
}

void ZorvFieldValidationShell::setDescribed(QWidget* control)
{
    // Must run before m_described changes, or the old control would keep the error in its
    // description.
    if (QWidget* before = describedControl())
        before->setAccessibleDescription(QString());
    m_described = control;
    describeChild();
}

QWidget* ZorvFieldValidationShell::describedControl() const
{
    // Falls back to the child when no control was set or the one set has been destroyed.
    QWidget* target = m_described ? m_described.data() : m_child.data();
    while (target && target->focusProxy())
        target = target->focusProxy();
    return target;
}

void ZorvFieldValidationShell::describeChild()
{
    // No invalid-entry state reaches a screen reader from here, so the field's description
    // says it, with the message: the field is read as invalid and why whenever it is reached.
    QWidget* target = describedControl();
    if (!target)
        return;
    const QString text = m_errorText.value_or(QString()).trimmed();
    target->setAccessibleDescription(text.isEmpty() ? QString() : tr_(QStringLiteral("输入有误")) + QStringLiteral(": ") + text);
}

void ZorvFieldValidationShell::maybeShake()
{
    const QString now = m_errorText.value_or(QString()).trimmed();
    const QString before = m_lastErrorText.value_or(QString()).trimmed();
    const bool hasError = !now.isEmpty();
    const bool hadError = !before.isEmpty();
    // The counter matters only beside an error: the same text with the counter going from 3 to 4
    // shakes again, a blank text never does.
    if (hasError && (!hadError || now != before || m_shakeTrigger != m_lastShakeTrigger)) {
        // start() does nothing on a running animation, so stopping first makes the shake begin
        // anew.
        m_shake.stop();
        m_shake.start();
        emit shakeStarted();
    }
    m_lastErrorText = m_errorText;
    m_lastShakeTrigger = m_shakeTrigger;
}

QSize ZorvFieldValidationShell::sizeHint() const
{
    const int w = m_child ? m_child->sizeHint().width() : 200;
    return QSize(w, m_rowHeight + m_slotHeight);
}

QSize ZorvFieldValidationShell::minimumSizeHint() const
{
    const int w = m_child ? m_child->minimumSizeHint().width() : 0;
    return QSize(w, m_rowHeight + m_slotHeight);
}

void ZorvFieldValidationShell::placeChild(double dx)
{
    if (m_child)
        m_child->setGeometry(int(std::lround(dx)), 0, m_box->width(), m_rowHeight);
}

void ZorvFieldValidationShell::setRowGrowsWithChild(bool grows)
{
    // The present height becomes the floor for later growth, so call this before the row has
    // grown.
    m_baseRowHeight = m_rowHeight;
    m_grows = grows;
}

void ZorvFieldValidationShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_grows && m_child) {
        // A wrapped text taller than the row in this language (Burmese) makes the row taller.
        const int needed = m_child->hasHeightForWidth() ? m_child->heightForWidth(width()) : m_child->sizeHint().height();
        // With a base of 40, a child needing 56 gets 56; once widened to need 30, it returns to
        // 40.
        const int row = std::max(m_baseRowHeight, needed);
        // The height change can bring another resize; at the same width this test then ends the
        // cycle.
        if (row != m_rowHeight) {
            m_rowHeight = row;
            setFixedHeight(m_rowHeight + m_slotHeight);
            updateGeometry();
        }
    }
    // The box is sized before placeChild, which takes the child's width from it.
    m_box->setGeometry(0, 0, width(), m_rowHeight);
    m_message->setGeometry(0, m_rowHeight, width(), m_slotHeight);
    placeChild(isShaking() ? shakeOffset(m_shake.currentValue().toDouble()) : 0);
}
