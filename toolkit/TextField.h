#pragma once

#include "toolkit/TextInputFormatter.h"

#include <QLineEdit>

namespace toolkit {

// A one-line text field whose edits pass a chain of input filters. A refused edit restores the
// previous text and caret. Every change that does not come from the screen's own code runs the
// filters and reports `changed`: typing, pasting, and text set by a screen reader or another
// assistive tool alike. Code that sets text without filtering says so with setTextFromCode().
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    void setFormatters(FormatterList formatters) { m_formatters = std::move(formatters); }
    void addFormatter(std::shared_ptr<TextInputFormatter> formatter) { m_formatters.push_back(std::move(formatter)); }

    // The accessible name follows the field's label (screen readers and GUI tests find it).
    void setLabel(const QString& label);

    TextEditingValue value() const;
    // Sets the text as the screen's code: no filters, no `changed`.
    void setTextFromCode(const QString& text);

signals:
    // The text after the filters, for every user edit that changed it.
    void changed(const QString& text);

private:
    void onEdited(const QString& text);
    void remember();

    FormatterList m_formatters;
    TextEditingValue m_last;
    int m_codeDepth = 0;
    bool m_editing = false;
};

}  // namespace toolkit
