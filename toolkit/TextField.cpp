#include "toolkit/TextField.h"

#include "toolkit/Label.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>

#include <algorithm>

namespace toolkit {

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TextField::onEdited);
    // A change that is neither typing (handled above) nor the screen's code came from outside,
    // for example a screen reader's "set text": it gets the same filters as typing.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (signalsBlocked())
            return;
        if (m_codeDepth > 0 || m_editing || text == m_last.text) {
            remember();
            return;
        }
        onEdited(text);
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { remember(); });
    remember();
}

TextField::~TextField()
{
    delete m_notice.data();  // it lives in the window, not in the field
}

void TextField::setLabel(const QString& label)
{
    setAccessibleName(label);
    setPlaceholderText(label);
}

TextEditingValue TextField::value() const
{
    TextEditingValue v;
    v.text = text();
    if (hasSelectedText()) {
        v.selectionBase = selectionStart();
        v.selectionExtent = selectionEnd();
    } else {
        v.selectionBase = v.selectionExtent = cursorPosition();
    }
    return v;
}

void TextField::setTextFromCode(const QString& text)
{
    ++m_codeDepth;
    setText(text);
    --m_codeDepth;
    remember();
}

void TextField::remember()
{
    m_last = value();
}

void TextField::onEdited(const QString& text)
{
    if (m_editing)
        return;
    // QLineEdit reports a user edit twice, textChanged first and textEdited after it; by the
    // second report the first has been filtered (and maybe corrected by a bound controller).
    if (text != QLineEdit::text())
        return;
    const QScopedValueRollback<bool> editing(m_editing, true);
    TextEditingValue next = value();
    next.text = text;
    const TextEditingValue result = applyFormatters(m_formatters, m_last, next);
    QString refusal;
    for (const auto& f : m_formatters) {
        if (refusal.isEmpty())
            refusal = f->refusal();
    }
    if (result.text != text || result.selectionExtent != next.selectionExtent) {
        const QSignalBlocker block(this);
        setText(result.text);
        if (result.selectionBase != result.selectionExtent)
            setSelection(result.selectionBase, result.selectionExtent - result.selectionBase);
        else
            setCursorPosition(result.selectionExtent);
    }
    const bool changedText = result.text != m_last.text;
    remember();
    // The reason stays while the user goes on typing: the text shown is then theirs, and the
    // message still tells what did not go in.
    if (!refusal.isEmpty())
        setNotice(refusal);
    if (changedText)
        emit changed(result.text);
}

QLabel* TextField::noticeLabel() const
{
    return m_notice && m_notice->isVisible() ? m_notice.data() : nullptr;
}

void TextField::setNotice(const QString& text)
{
    m_noticeText = text;
    setAccessibleDescription(text);
    if (text.isEmpty()) {
        watchAncestors(false);
        if (m_notice)
            m_notice->hide();
        return;
    }
    QWidget* host = window();
    if (!isVisible() || host == this)
        return;  // nowhere to show it; the description still tells a screen reader
    if (!m_notice || m_notice->parentWidget() != host) {
        delete m_notice.data();
        m_notice = new Label(host);
        m_notice->setObjectName(QStringLiteral("fieldNotice"));
        m_notice->setWordWrap(true);
        m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_notice->setStyleSheet(QStringLiteral("QLabel#fieldNotice{color:#B3261E;background:#FFF4F3;border:1px solid #E8B4B0;"
                                               "border-radius:4px;padding:2px 6px;}"));
        QFont small = font();
        if (small.pointSizeF() > 0)
            small.setPointSizeF(std::max(8.0, small.pointSizeF() * 0.85));
        else if (small.pixelSize() > 0)
            small.setPixelSize(std::max(10, small.pixelSize() * 85 / 100));
        m_notice->setFont(small);
    }
    m_notice->setText(text);
    m_notice->setAccessibleName(text);
    placeNotice();
    m_notice->show();
    m_notice->raise();
    watchAncestors(true);
    QAccessibleEvent alert(m_notice.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TextField::placeNotice()
{
    if (!m_notice)
        return;
    QWidget* host = m_notice->parentWidget();
    const int room = std::max(width(), std::min(host->width() - 8, 320));
    m_notice->setMaximumWidth(room);
    m_notice->adjustSize();
    const QSize size = m_notice->size();
    const QPoint topLeft = mapTo(host, QPoint(0, 0));
    int x = isRightToLeft() ? topLeft.x() + width() - size.width() : topLeft.x();
    x = std::clamp(x, 0, std::max(0, host->width() - size.width()));
    int y = topLeft.y() + height() + 2;
    if (y + size.height() > host->height())
        y = std::max(0, topLeft.y() - size.height() - 2);  // no room below: above the field
    m_notice->move(x, y);
}

void TextField::watchAncestors(bool watch)
{
    for (const QPointer<QWidget>& w : std::as_const(m_watched)) {
        if (w)
            w->removeEventFilter(this);
    }
    m_watched.clear();
    if (!watch)
        return;
    // The field moves with every ancestor (a scrolled list moves its content): follow them all.
    for (QWidget* w = this; w && w != window(); w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
    }
}

bool TextField::eventFilter(QObject* watched, QEvent* event)
{
    if (m_notice && m_notice->isVisible()) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            placeNotice();
        else if (event->type() == QEvent::Hide && watched != this)
            m_notice->hide();
    }
    return QLineEdit::eventFilter(watched, event);
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a menu taking the keyboard for a moment is not the user leaving the field.
    const bool left = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (!left)
        return;
    for (const auto& f : m_formatters)
        f->restart();
    if (!m_noticeText.isEmpty())
        setNotice(QString());
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    // Backspace and Delete start over even where they change nothing (an empty field): a key
    // refused before must not keep the field from taking what the user types next.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        for (const auto& f : m_formatters)
            f->restart();
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    if (m_notice)
        m_notice->hide();
}

}  // namespace toolkit
