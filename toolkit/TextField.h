#pragma once

#include "toolkit/TextInputFormatter.h"

#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>

class QBoxLayout;
class QLabel;

namespace toolkit {

// A one-line text field whose edits pass a chain of input filters. A refused edit restores the
// previous text and caret. Every change that does not come from the screen's own code runs the
// filters and reports `changed`: typing, pasting, and text set by a screen reader or another
// assistive tool alike. Code that sets text without filtering says so with setTextFromCode().
// Reached by the keyboard, it carries the focus ring of every other control. Its text keeps clear
// of that ring on both sides: the field adds to its style's own side room what the ring and a
// gap beside it need, out of the text's width, never on top of the field's size.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    void setFormatters(FormatterList formatters);
    void addFormatter(std::shared_ptr<TextInputFormatter> formatter);

    // The accessible name follows the field's label (screen readers and GUI tests find it).
    void setLabel(const QString& label);

    // The text as shown, with its selection (what the filters see).
    TextEditingValue value() const;
    // Sets the text as the screen's code: no filters, no `changed`. A number is given with "."
    // and shown with the field's decimal mark.
    void setTextFromCode(const QString& text);

    // A field holding a number shows it with the display language's decimal mark ("1,5" in
    // German), the mark its filters say (TextInputFormatter::shownDecimalMark); the screen's code
    // reads and sets the number with "." (`changed`, setTextFromCode(), a bound controller). The
    // mark is taken when the filters are set: a page built for another language has new fields.
    // The two forms differ in that one character only, so a caret or a selection stands at the
    // same place in both.
    // A kept "." or "," is a lookalike in the stored form (`keptPoint`, `keptComma`).
    QString decimalMark() const { return m_mark; }
    // The field's filters read its text as a number.
    bool holdsNumber() const { return m_number; }
    // `stored` ("1.5") as the field shows it ("1,5"), and back.
    QString shown(const QString& stored) const;
    QString stored(const QString& shown) const;
    QString storedText() const { return stored(text()); }

    // A short message right under the field, such as why an edit was refused; it is the field's
    // accessible description too, and screen readers are alerted. Empty hides it. In a column of
    // a layout it takes a line of its own under the field, so it covers nothing. It goes with the
    // user's next edit that the filters take, or when the field loses the focus (or is hidden);
    // the reason of a refused edit outlives the focus (see typingRefused()).
    void setNotice(const QString& text);
    QString notice() const { return m_noticeText; }
    // The label showing the notice, while one is shown (tests and screenshots look at it).
    QLabel* noticeLabel() const;

    // What a check of the form refused about this field (a required entry left empty), for a
    // screen reader only: the form shows the message its own way (a toast), so nothing is drawn
    // here. It is the field's description (a notice shown meanwhile goes first), heard when it
    // changes and whenever the reader reaches the field; the user's next edit takes it away.
    void setRefusal(const QString& reason);
    QString refusal() const { return m_refusal; }

    // The filters refused something the user typed or pasted here, and the user has not changed
    // the text since: what the field holds may fall short of what was meant. The field stays
    // marked (a red frame and the reason under it, also after the focus left) until the user's
    // next edit it takes, or until the screen's code puts another text in.
    bool typingRefused() const { return m_typingRefused; }
    QString typingRefusedReason() const { return m_typingRefused ? m_typingRefusedReason : QString(); }
    // Takes over the mark of a field this one replaces (its page built anew for another window
    // size): the same text fell short of what was typed, for the same reason.
    void markTypingRefused(const QString& reason);
    // The first field under `root`, shown, whose typing was refused; nullptr when there is none.
    static TextField* firstTypingRefusedIn(const QWidget* root);

    // Where the text is laid out while it is not scrolled (the placeholder too), in the field's
    // coordinates: what a caption drawn beside the field lines up with.
    QRect textLine() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The text after the filters, for every user edit that changed it (a number with ".").
    void changed(const QString& text);
    // The field became marked as refusing what was typed, or its mark or reason went or changed.
    void typingRefusedChanged(bool refused, const QString& reason);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onEdited(const QString& text);
    void remember();
    void showNoticeIn(QBoxLayout* column, int entry);
    void showNoticeOver(QWidget* host);
    void hideNotice();
    void describe();
    void placeNotice();
    void alignNoticeRow();
    void watchAncestors(bool watch);
    void setTypingRefused(bool refused, const QString& reason);
    void keepRingRoom();
    void takeMarkOfFormatters();
    void markHeldText();

    FormatterList m_formatters;
    QString m_mark;  // the decimal mark a number is shown with; empty: shown as stored
    bool m_number = false;
    bool m_pointIsMark = false;
    QString m_typingRefusedReason;
    TextEditingValue m_last;
    int m_codeDepth = 0;
    bool m_editing = false;
    bool m_typingRefused = false;
    QString m_noticeText;
    QString m_refusal;
    QPointer<QLabel> m_notice;
    QPointer<QWidget> m_noticeRow;  // the notice's line in the column under the field
    QPointer<QBoxLayout> m_noticeColumn;  // the column that holds that line
    QList<QPointer<QWidget>> m_watched;
    QMargins m_ringRoom;  // the side text margins added for the ring, beyond the style's own room
};

}  // namespace toolkit
