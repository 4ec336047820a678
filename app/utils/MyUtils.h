#pragma once

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
namespace toolkit {
class TextEditingController;
}

// Small shared tools of every screen.
class MyUtils {
public:
    // An amount or quantity as text: a whole value as an integer ("12", "-3", "0" for -0.0),
    // any other with exactly two decimals rounded half away from zero on the exact binary
    // value ("2.67" for 2.675, "-0.00" for -0.001). Never grouped; the separator is ".".
    static QString numberFormat(double value);

    // Shows a toast on the window-wide overlay for 2 s.
    static void textToast(const QString& text);
    // The same for a toast that names a field the user must fill: the field takes the focus, so
    // the user types the missing entry straight away.
    static void textToast(const QString& text, const toolkit::TextEditingController& field);

    // The application-wide double-tap guard: true when more than `intervalMs` passed since the
    // last guarded tap anywhere. Every call, refused or not, becomes the latest tap.
    static bool preventDoubleTap(int intervalMs = 200);
    // The clock the guard reads; tests replace it.
    static std::function<qint64()>& clockMs();

    // Puts `text` in the field with the caret collapsed at its end.
    static void textControllerInit(QLineEdit* field, const QString& text);

    // Normalises a whole-number quantity field: "007" -> "7", "-05" -> "-5", "00" -> "0";
    // a text of one character, or one that is not a whole number, is left as it is.
    static void singleZero(const QString& text, QLineEdit* field);
    // The same for a field's text as a controller holds it (the caret goes to the end).
    static void singleZero(const QString& text, toolkit::TextEditingController& controller);
    // The normalised text, or nothing when `text` stays as it is.
    static std::optional<QString> singleZeroText(const QString& text);
};
