#pragma once

#include <QColor>
#include <QMarginsF>
#include <QString>

#include <optional>

// One underline of a text field: colour and width in logical pixels.
struct FieldUnderline {
    QColor color;
    double width = 1.0;
    bool operator==(const FieldUnderline&) const = default;
};

// How a text field of the account forms looks around its text: label, inner spacing, the
// underline in each state and the label colours. Unset values take the field's defaults.
struct FieldDecoration {
    QString label;
    std::optional<QMarginsF> contentPadding;
    std::optional<FieldUnderline> enabledBorder;
    std::optional<FieldUnderline> focusedBorder;
    std::optional<FieldUnderline> errorBorder;
    std::optional<FieldUnderline> focusedErrorBorder;
    std::optional<QColor> labelColor;
    std::optional<QColor> floatingLabelColor;
    bool floatingLabelAuto = false;  // the label moves above the text once focused or filled
    bool alignLabelWithHint = false;
};

// Turns a field's decoration into its normal or error look, with an inset that keeps the row
// height the same in both. The error text itself is never part of the decoration: the field's
// validation shell shows it in its own slot.
class ZorvFieldValidationDecoration {
public:
    static FieldDecoration applyErrorState(FieldDecoration decoration, bool hasError);

    static inline const QColor errorColor = QColor::fromRgba(0xFFFE5E5E);
    static inline const QColor enabledColor = QColor::fromRgba(0xFFB5B5B5);
    static inline const QColor focusedColor = QColor::fromRgba(0xFF7A7A7A);
    static constexpr double underlineWidth = 1.5;
};
