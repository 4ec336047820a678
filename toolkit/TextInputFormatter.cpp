/*
 * Reduces a text field's new value to the stretches a pattern matches and moves its offsets to
 * fit. In a chain, a filter receives the previous one's result as the new value.
 */
#include "toolkit/TextInputFormatter.h"

namespace toolkit {

QRegularExpression ecmaRegex(const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

TextEditingValue AllowFilter::apply(const QRegularExpression& pattern, const TextEditingValue& value)
{
    QString kept;
    // For each offset of the old text, where it lands in the kept text.
    auto mapOffset = [&](int offset, const std::vector<std::pair<int, int>>& spans) {
        // An offset in a dropped stretch lands at the end of the kept text before it. With "a1b23"
        // and a one-digit pattern the spans are 1-2, 3-4 and 4-5, so offset 4 maps to 1 + 1 = 2.
        int mapped = 0;
        for (const auto& [start, end] : spans) {
            if (offset <= start)
                break;
            mapped += std::min(offset, end) - start;
        }
        return mapped;
    };
    std::vector<std::pair<int, int>> spans;
    auto it = pattern.globalMatch(value.text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedLength() == 0)
            continue;
        spans.emplace_back(int(m.capturedStart()), int(m.capturedEnd()));
        kept += m.captured();
    }
    TextEditingValue out;
    out.text = kept;
    out.selectionBase = mapOffset(value.selectionBase, spans);
    out.selectionExtent = mapOffset(value.selectionExtent, spans);
    // Without this check an absent range of -1 would map to 0.
    if (value.hasComposing()) {
        out.composingStart = mapOffset(value.composingStart, spans);
        out.composingEnd = mapOffset(value.composingEnd, spans);
        if (out.composingStart == out.composingEnd)
            out.composingStart = out.composingEnd = -1;
    }
    return out;
}

TextEditingValue AllowFilter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue)
{
    return apply(m_pattern, newValue);
}

// Every filter gets the same oldValue, so one that refuses by returning it also drops what earlier
// filters changed.
TextEditingValue applyFormatters(const FormatterList& formatters, const TextEditingValue& oldValue, TextEditingValue newValue)
{
    for (const auto& f : formatters)
        newValue = f->formatEditUpdate(oldValue, newValue);
    return newValue;
}

}  // namespace toolkit
