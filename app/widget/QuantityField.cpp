#include "widget/QuantityField.h"

#include "toolkit/TextEditingController.h"
#include "utils/input/FieldText.h"
#include "utils/input/InputFormatters.h"

#include <QPointer>
#include <QRegularExpression>

QuantityField::QuantityField(toolkit::TextEditingController* controller, const QString& label, QWidget* parent,
                             LeadingZeros zeros)
    : toolkit::TextField(parent)
{
    setObjectName(QStringLiteral("quantityField"));
    setLabel(label);
    setPlaceholderText(QString());  // the line's label stands beside the field already
    setAlignment(Qt::AlignCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_number = std::make_shared<PrecisionLimitFormatter>(2, lengthLimit, QStringLiteral("[^0-9.]"));
    // The point shows as the display language's mark, which the allow-list keeps too.
    const QString mark = QRegularExpression::escape(m_number->shownDecimalMark());
    setFormatters({m_number, std::make_shared<CustomizedTextInputFormatter>(QStringLiteral("[0-9.%1]+").arg(mark))});
    toolkit::bindTextField(this, controller);
    if (zeros == LeadingZeros::Keep)
        return;
    QPointer<toolkit::TextEditingController> bound(controller);
    connect(this, &toolkit::TextField::changed, this, [bound](const QString& text) {
        if (bound)
            FieldText::singleZero(text, *bound);
    });
}

void QuantityField::setMaxTextLength(int length)
{
    m_number->setMaxTextLength(length);
}
