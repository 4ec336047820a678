#pragma once

#include "toolkit/FittedTextLabel.h"

#include <QString>

// A one-line text cut with an ellipsis at its own end (the left of an Arabic text, the right of a
// Latin one) to the width it gets; the whole text is its tooltip and accessible name. It stands at
// the start edge of its layout direction.
class SingleLineElidedLabel : public toolkit::FittedTextLabel {
    Q_OBJECT
public:
    explicit SingleLineElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void refit() override;
};
