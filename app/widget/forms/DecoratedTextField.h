#pragma once

#include "toolkit/TextField.h"
#include "widget/forms/ZorvFieldValidationDecoration.h"

#include <QPointer>
#include <QWidget>

// A one-line text field of the account forms drawn the way its decoration says: a label that
// sits in the text line while the field is empty and unfocused and floats above it otherwise,
// an underline whose colour follows focus and error state, and an optional widget at the end
// (the eye button of a password field).
class DecoratedTextField : public QWidget {
    Q_OBJECT
public:
    explicit DecoratedTextField(QWidget* parent = nullptr);

    toolkit::TextField* edit() const { return m_edit; }
    void setDecoration(const FieldDecoration& decoration);
    const FieldDecoration& decoration() const { return m_decoration; }
    // Colour of the typed text (red while the field is in error).
    void setTextColor(const QColor& color);
    void setTextFont(const QFont& font);
    void setTrailing(QWidget* widget);
    // The underline currently drawn.
    FieldUnderline currentUnderline() const;
    bool labelFloats() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    QFont labelFont(bool floating) const;

    toolkit::TextField* m_edit;
    QPointer<QWidget> m_trailing;
    FieldDecoration m_decoration;
};
