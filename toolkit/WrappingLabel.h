#pragma once

#include "toolkit/Label.h"

namespace toolkit {

// A plain-text label that shows all of its text at any width: it wraps between words, or inside
// a word too long for a line (Burmese writes a phrase without blanks), and grows in height for
// the lines it takes. Its text() stays the text as given; only the drawing is broken into lines.
//
//     auto* question = new toolkit::WrappingLabel(tr_(key));
class WrappingLabel : public Label {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text = QString(), QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit
