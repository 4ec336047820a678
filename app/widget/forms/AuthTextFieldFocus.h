#pragma once

#include <QObject>

class QMouseEvent;
class QWidget;

// A press outside the text fields of an account form takes the caret away from the focused field.
class AuthTextFieldFocus : public QObject {
    Q_OBJECT
public:
    // Watches presses anywhere on `page` (and its children) for as long as the page lives.
    static void install(QWidget* page);
    static void unfocusOnTapOutside(QMouseEvent* event, QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    QWidget* m_page = nullptr;
};
