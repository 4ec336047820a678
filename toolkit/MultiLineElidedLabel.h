#pragma once

#include "toolkit/FittedTextLabel.h"

namespace toolkit {

// A plain-text label of at most N lines that wraps between words, or anywhere inside a word too
// long for a line (an e-mail address), and ends its last line in "…" when the text does not fit.
// Its accessible name is always the whole text.
//
//     auto* name = new toolkit::MultiLineElidedLabel(user.loginName, 2);
class MultiLineElidedLabel : public FittedTextLabel {
    Q_OBJECT
public:
    explicit MultiLineElidedLabel(const QString& text = QString(), int maxLines = 2, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    void setMaxLines(int lines);
    // The lines shown at a given width (the last one elided when the text is longer).
    QStringList linesFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void refit() override;

private:
    int m_maxLines;
};

}  // namespace toolkit
