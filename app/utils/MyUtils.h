#pragma once

// Former home of four unrelated tools, each now in a file of its own; kept only until every
// caller names the tool it uses.
#include "utils/AmountText.h"
#include "utils/DoubleTapGuard.h"
#include "utils/FieldText.h"
#include "utils/WindowToast.h"

class MyUtils {
public:
    static QString numberFormat(double value) { return AmountText::format(value); }
    static void textToast(const QString& text) { WindowToast::show(text); }
    static void textToast(const QString& text, const toolkit::TextEditingController& field) { WindowToast::show(text, field); }
    static bool preventDoubleTap(int intervalMs = 200) { return DoubleTapGuard::allows(intervalMs); }
    static std::function<qint64()>& clockMs() { return DoubleTapGuard::clockMs(); }
    static void textControllerInit(QLineEdit* field, const QString& text) { FieldText::setWithCaretAtEnd(field, text); }
    static void singleZero(const QString& text, QLineEdit* field) { FieldText::singleZero(text, field); }
    static void singleZero(const QString& text, toolkit::TextEditingController& controller) { FieldText::singleZero(text, controller); }
    static std::optional<QString> singleZeroText(const QString& text) { return FieldText::singleZeroText(text); }
};
