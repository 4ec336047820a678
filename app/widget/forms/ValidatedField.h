#pragma once

#include "toolkit/Rx.h"

#include <QString>

#include <optional>

class DecoratedTextField;
class ZorvFieldValidationShell;
namespace toolkit {
class FocusNode;
class TextEditingController;
}

// A labelled text field in its validation shell (message below, shake), bound to a controller's
// text and focus. Screens build their fields from it and rebuild the error look from their own
// observables with `show`.
struct ValidatedField {
    DecoratedTextField* field = nullptr;
    ZorvFieldValidationShell* shell = nullptr;
    QString label;

    // `accessibleName` empty: the label names the field. The shell starts from the state the
    // field is first shown with, so an error already standing (after a language switch rebuilt
    // the page) does not shake again.
    static ValidatedField make(const QString& label, toolkit::TextEditingController* text, toolkit::FocusNode* focus,
                               const std::optional<QString>& message = std::nullopt, int shake = 0,
                               const QString& accessibleName = QString());

    // The message and shake in the shell, and the red label, underline and (optionally) text.
    void show(const std::optional<QString>& message, bool errorLook, int shake, bool redText = true) const;

    // The eye at the end of a password field, toggling `flag`: the text shows while
    // `flag` == `flagMeansShown`; a crossed eye while it is hidden.
    void addPasswordEye(RxBool* flag, bool flagMeansShown) const;
};

// Whether a validation message is worth showing (not unset, not blank).
bool hasValidationMessage(const std::optional<QString>& message);
