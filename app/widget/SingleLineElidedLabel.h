#pragma once

#include "toolkit/Label.h"

#include <QString>

// A one-line text cut with an ellipsis at its own end (the left of an Arabic text, the right of a
// Latin one) to the width it gets; the whole text is its tooltip and accessible name. It stands at
// the start edge of its layout direction.
class SingleLineElidedLabel : public toolkit::Label {
    Q_OBJECT
public:
    explicit SingleLineElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString m_text;
};
