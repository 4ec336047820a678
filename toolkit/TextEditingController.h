#pragma once

#include "toolkit/TextInputFormatter.h"

#include <QObject>
#include <QString>

class QLineEdit;

namespace toolkit {

// The text of a field as a controller holds it, apart from any widget: the view binds its field
// to it, so the text survives a rebuild of the page and the controller can read or clear it.
class TextEditingController : public QObject {
    Q_OBJECT
public:
    explicit TextEditingController(const QString& text = QString(), QObject* parent = nullptr);

    QString text() const { return m_value.text; }
    void setText(const QString& text);  // the caret goes to the end
    void clear() { setText(QString()); }
    const TextEditingValue& value() const { return m_value; }
    void setValue(const TextEditingValue& value);
    // A short message for the bound field to show, such as why the controller changed the text.
    void showNotice(const QString& text) { emit noticeRequested(text); }
    // The bound field takes the keyboard focus (the field a validation message names).
    void requestFocus() const { emit const_cast<TextEditingController*>(this)->focusRequested(); }
    // A check of the form refused the text (a required entry left empty): the bound field tells a
    // screen reader why until the user edits it. Shows nothing.
    void markRefused(const QString& reason) const { emit const_cast<TextEditingController*>(this)->refusalRequested(reason); }

    // The bound field refused some of what the user typed, for `typingRefusedReason()`, and the
    // user has not changed the text since. It belongs to the text, not to the field: a field
    // bound later (the page built anew for another window size) shows the same mark, so a save
    // still holds until the user corrects it. Putting another text in from code ends it.
    bool typingRefused() const { return !m_typingRefusedReason.isEmpty(); }
    QString typingRefusedReason() const { return m_typingRefusedReason; }
    void setTypingRefused(const QString& reason) { m_typingRefusedReason = reason; }

signals:
    // Any change of text, caret or selection.
    void changed();
    void noticeRequested(const QString& text);
    void focusRequested();
    void refusalRequested(const QString& reason);

private:
    TextEditingValue m_value;
    QString m_typingRefusedReason;
};

// Keeps `field` and `controller` in step both ways while both live; the field takes the
// controller's value at once.
void bindTextField(QLineEdit* field, TextEditingController* controller);

// Whether a field should have the keyboard focus, apart from any widget. The bound field reports
// its focus changes here; requestFocus()/unfocus() move the focus of the bound field.
class FocusNode : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool hasFocus() const { return m_hasFocus; }
    void setHasFocus(bool focus);
    void requestFocus() { emit focusRequested(); }
    void unfocus() { emit unfocusRequested(); }

signals:
    void focusChanged(bool hasFocus);
    void focusRequested();
    void unfocusRequested();

private:
    bool m_hasFocus = false;
};

// A node that has the focus when a new field is bound to it (the page was rebuilt) gives the
// focus to the new field.
void bindFocusNode(QWidget* field, FocusNode* node);

}  // namespace toolkit
