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
    // The allow-list keeps what the number filter let stand: its digits, the point as the
    // display language shows it, and a mark the user typed that the field does not take, which
    // stays in the text so that the digits around it never join.
    const QString marks = QRegularExpression::escape(NumberInput::markCharacters() + m_number->shownDecimalMark());
    setFormatters({m_number, std::make_shared<CustomizedTextInputFormatter>(QStringLiteral("[0-9%1]+").arg(marks))});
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
