#pragma once

#include <QLabel>

class QWidget;

namespace toolkit {

// The label every screen builds: its text is drawn as plain text, character for character, so a
// name, remark or code typed by a user or sent by the service never turns into markup (a "<b>"
// made bold, an <img> read from the disk or blown up to any size). A label whose text the client
// writes as markup itself asks for rich text explicitly and escapes what it puts in:
//
//     auto* note = new toolkit::Label(remark);           // "Box <b>7</b>" shows as typed
//     terms->setTextFormat(Qt::RichText);                // own markup, data through toHtmlEscaped()
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);
};

// Gives `widget` the tooltip `text` shown as typed. A tooltip decides by itself whether its text is
// markup, so text that looks like markup is escaped and kept whole on its lines; any other text is
// set as it is. A screen reader reads a widget's toolTip() as its description, after its name: a
// text that only repeats the name (an icon button's, a label's not cut) is shown on hover all the
// same but kept out of toolTip(), so the reader says the name once. Set the widget's name first.
void setPlainToolTip(QWidget* widget, const QString& text);
// The text setPlainToolTip last gave `widget` (as given), whether or not it is its toolTip() too.
QString plainToolTip(const QWidget* widget);

}  // namespace toolkit
