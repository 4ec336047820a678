#pragma once

#include <QWidget>

class QLabel;

// A tappable row of the shift-record screens: a first line (an employee's name or a shift's
// code), an optional second line (the shift's times), a text at the end and a forward arrow.
// The list around it handles the tap.
class DutyRow : public QWidget {
    Q_OBJECT
public:
    explicit DutyRow(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle, const QString& trailing);
    QString title() const;
    QString subtitle() const;
    QString trailing() const;

    // Names, codes and amounts are often Latin text, which a label would align by its own
    // direction: these keep them at the start (or end) of a mirrored row too.
    static void alignToStart(QLabel* label);
    static void alignToEnd(QLabel* label);

private:
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_trailing = nullptr;
};
