/*
 * Rebuilds edited text from its allowed code points up to the length limit, and shows one toast if
 * anything was left out.
 */
#include "widget/forms/RegisterPasswordInputFormatter.h"

#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "widget/forms/RegisterPasswordValidator.h"

toolkit::TextEditingValue RegisterPasswordInputFormatter::formatEditUpdate(const toolkit::TextEditingValue& oldValue,
                                                                           const toolkit::TextEditingValue& newValue)
{
    // A mere caret or selection move passes through untouched.
    if (newValue.text == oldValue.text)
        return newValue;

    QString kept;
    bool dropped = false;
    int count = 0;
    bool cut = false;
    forEachCodePoint(newValue.text, [&](char32_t cp, qsizetype first, int units) {
        if (!RegisterPasswordValidator::isAllowedCodePoint(cp)) {
            dropped = true;
            return true;
        }
        // Only kept code points count: 127 letters, a blank and one more letter still give 128.
        if (count == RegisterPasswordValidator::maxLength) {
            cut = true;
            // The walk goes on past the limit so that a later disallowed character still sets the
            // flag that picks the toast.
            return true;
        }
        kept += newValue.text.mid(first, units);
        ++count;
        return true;
    });
    if (!dropped && !cut)
        return newValue;

    if (dropped)
        WindowToast::show(tr_(QStringLiteral("密码须为可打印 ASCII（英文、数字、常见符号），不含空格与中文")));
    else
        WindowToast::show(tr_(QStringLiteral("密码长度为8-128位")));
    toolkit::TextEditingValue out;
    out.text = kept;
    // The old caret may lie beyond the shortened text, so it goes to the end.
    out.selectionBase = out.selectionExtent = int(kept.size());
    return out;
}
