/*
 * Lays out a remark in one of two forms, chosen by the constructor. The editable form ties a
 * length-limited field to the caller's controller and refreshes a counter on each text change. The
 * read-only form builds just a wrapping, selectable label, so the field and counter pointers stay
 * null there.
 */
#include "widget/MemoField.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/Label.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/TextEditingController.h"
#include "toolkit/TextField.h"
#include "widget/LayoutDirectionText.h"

#include <QHBoxLayout>
#include <QLabel>

MemoField::MemoField(toolkit::TextEditingController* controller, const QString& hint, int limit, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("memoField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_field = new toolkit::TextField(this);
    m_field->setObjectName(QStringLiteral("memoText"));
    m_field->setPlaceholderText(hint);
    m_field->setLabel(hint);
    m_field->setFormatters({std::make_shared<toolkit::LengthLimitingFormatter>(limit)});
    toolkit::bindTextField(m_field, controller);
    alignToLayoutStart(m_field);
    m_counter = new toolkit::Label(this);
    m_counter->setObjectName(QStringLiteral("memoCounter"));
    m_counter->setFont(FontStyleConstant::fontStylew400_12());
    m_counter->setStyleSheet(QStringLiteral("color:#999999;"));
    // The size is in UTF-16 units, so an emoji outside the basic plane adds 2 to the count.
    const auto count = [this, limit] { m_counter->setText(QStringLiteral("%1/%2").arg(m_field->text().size()).arg(limit)); };
    connect(m_field, &QLineEdit::textChanged, this, count);
    // Fills the counter for the text present now, which the connection made just above has not
    // reported.
    count();
    // Reserves the width of the longest count, "100/100" for a limit of 100, so the field does not
    // shrink as digits are added; the font must be set before this measurement.
    m_counter->setMinimumWidth(m_counter->fontMetrics().horizontalAdvance(QStringLiteral("%1/%1").arg(limit)) + 4);
    row->addWidget(m_field, 1);
    row->addWidget(m_counter);
}

MemoField::MemoField(const QString& label, const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("memoField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* value = new toolkit::Label(label + QStringLiteral(": ") + text, this);
    value->setObjectName(QStringLiteral("memoText"));
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(value, 1);
}

void MemoField::setCounterVisible(bool visible)
{
    // The read-only form has no counter, and the call does nothing there.
    if (m_counter)
        m_counter->setVisible(visible);
}
