#pragma once

#include <QWidget>

class QLabel;
namespace toolkit {
class TextEditingController;
class TextField;
}

// The remark of a document: an editable field of at most `limit` characters with a counter, or,
// read only, the label and the remark as text.
class MemoField : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultLimit = 100;

    // Editable: `hint` ends with ":" as the documents write it.
    MemoField(toolkit::TextEditingController* controller, const QString& hint, int limit = defaultLimit,
              QWidget* parent = nullptr);
    // Read only.
    MemoField(const QString& label, const QString& text, QWidget* parent = nullptr);

    toolkit::TextField* field() const { return m_field; }
    // The editable field's counter (shown unless a document's editor goes without it).
    void setCounterVisible(bool visible);

private:
    toolkit::TextField* m_field = nullptr;
    QLabel* m_counter = nullptr;
};
