#pragma once

#include <QWidget>

#include <optional>

// The message slot under a validated field: always its full height, so that setting or clearing
// an error never moves the fields below. Shows the trimmed text in red on at most two lines,
// ending in an ellipsis; a missing or blank text shows nothing.
class ZorvFieldValidationMessage : public QWidget {
    Q_OBJECT
public:
    ZorvFieldValidationMessage(const std::optional<QString>& errorText, double slotHeight, QWidget* parent = nullptr);

    void setErrorText(const std::optional<QString>& errorText);
    QString shownText() const { return m_text; }
    // The lines as drawn for the current width (at most two, the last elided when cut).
    QStringList visibleLines() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_slotHeight;
};
