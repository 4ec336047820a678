#pragma once

#include "toolkit/TextInputFormatter.h"

#include <QLineEdit>

namespace toolkit {

// A one-line text field whose user edits pass a chain of input filters. A refused edit
// restores the previous text and caret. Text set by code is not filtered.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    void setFormatters(FormatterList formatters) { m_formatters = std::move(formatters); }
    void addFormatter(std::shared_ptr<TextInputFormatter> formatter) { m_formatters.push_back(std::move(formatter)); }

    // The accessible name follows the field's label (screen readers and GUI tests find it).
    void setLabel(const QString& label);

    TextEditingValue value() const;

signals:
    // The text after the filters, for every user edit that changed it.
    void changed(const QString& text);

private:
    void onEdited(const QString& text);
    void remember();

    FormatterList m_formatters;
    TextEditingValue m_last;
};

}  // namespace toolkit
