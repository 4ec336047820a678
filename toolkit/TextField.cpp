#include "toolkit/TextField.h"

#include "toolkit/FocusRing.h"
#include "toolkit/ReadOnlyFieldNode.h"
#include "toolkit/WrappingLabel.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace toolkit {

namespace {

// QLineEdit lays its text out this far inside the room its style and text margins leave, yet
// draws the cut letters of a scrolled text out to that room's edge.
constexpr int kLineEditTextInset = 2;
// How far from the field's edge its text may be drawn: as far in as every control that rings its
// own edge keeps its content, the ring and a gap beside it, so the first and last letters stay
// clear of the ring.
constexpr int kTextRingRoom = FocusRing::contentInset;

// A number as the screen's code gives it (a service value, a draft): digits with at most one
// point. It is shown as given and never marked, whatever the field takes; only what the user
// types is judged.
bool isGivenNumber(const QString& stored)
{
    static const QRegularExpression number(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return number.match(stored).hasMatch();
}

// The entries from `layout` down to `target` (a widget or a layout nested in it): each layout on
// the way and the index of its entry that leads to the target. Empty when `target` is not in it.
QList<QPair<QLayout*, int>> pathInLayout(QLayout* layout, const QObject* target)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == target || item->layout() == target)
            return {{layout, i}};
        if (QLayout* inner = item->layout()) {
            auto path = pathInLayout(inner, target);
            if (!path.isEmpty()) {
                path.prepend({layout, i});
                return path;
            }
        }
    }
    return {};
}

bool isColumn(const QLayout* layout)
{
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    return box && box->direction() == QBoxLayout::TopToBottom;
}

int shownEntries(const QLayout* layout)
{
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i)
        shown += !layout->itemAt(i)->isEmpty();
    return shown;
}

// The nearest column of a layout that holds `w`, from its own parent up to its window, and the
// index of the column's entry that holds it; {nullptr, -1} when none does.
QPair<QBoxLayout*, int> nearestColumn(QWidget* w)
{
    const QWidget* top = w->window();
    for (; w && w != top; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (!parent || !parent->layout())
            return {nullptr, -1};  // placed by hand (a scrolled area's content, say): no column here
        const auto path = pathInLayout(parent->layout(), w);
        if (path.isEmpty())
            return {nullptr, -1};
        for (auto it = path.crbegin(); it != path.crend(); ++it) {
            if (isColumn(it->first))
                return {static_cast<QBoxLayout*>(it->first), it->second};
        }
    }
    return {nullptr, -1};
}

// Whether `w` stands in a row beside other shown entries, below any column around it.
bool standsInARow(QWidget* w)
{
    QWidget* parent = w->parentWidget();
    if (!parent || !parent->layout())
        return false;
    const auto path = pathInLayout(parent->layout(), w);
    for (auto it = path.crbegin(); it != path.crend(); ++it) {
        if (isColumn(it->first))
            return false;
        if (qobject_cast<const QBoxLayout*>(it->first) && shownEntries(it->first) > 1)
            return true;
    }
    return false;
}

// Where the notice of `field` takes its line: the nearest column around the field. A field that
// shares a small box of its own with its caption, the box in a row beside other fields, has it
// under the whole row instead, so that the fields beside it keep their places.
QPair<QBoxLayout*, int> columnAround(QWidget* field)
{
    const auto near = nearestColumn(field);
    QWidget* box = near.first ? near.first->parentWidget() : nullptr;
    if (box && box != field->window() && box->layout() == near.first && shownEntries(near.first) <= 2 && standsInARow(box)) {
        const auto underTheRow = nearestColumn(box);
        if (underTheRow.first)
            return underTheRow;
    }
    return near;
}

// A read-only field is heard as read-only, not as an entry to type in (see ReadOnlyFieldNode).
QAccessibleInterface* readOnlyFieldFactory(const QString&, QObject* object)
{
    auto* field = qobject_cast<TextField*>(object);
    return field && field->isReadOnly() ? new ReadOnlyFieldNode(field) : nullptr;
}

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    static const bool nodes = [] {
        QAccessible::installFactory(readOnlyFieldFactory);
        return true;
    }();
    Q_UNUSED(nodes);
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
    // Selecting all leaves the caret where it was (at the end): what a paste then replaces is the
    // selection, and the filters must see it as the edit's start.
    connect(this, &QLineEdit::selectionChanged, this, [this] { remember(); });
    remember();
}

TextField::~TextField()
{
    // The notice lives in the column under the field or over the window, not in the field.
    delete m_noticeRow.data();
    delete m_notice.data();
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
    const QString shownText = shown(text);
    // Another text from the screen (a draft loaded, a line reset) is no longer what was refused.
    if (m_typingRefused && shownText != QLineEdit::text()) {
        setTypingRefused(false, QString());
        setNotice(QString());
    }
    ++m_codeDepth;
    setText(shownText);
    --m_codeDepth;
    remember();
    if (!isGivenNumber(text))
        markHeldText();
}

void TextField::markHeldText()
{
    // A text that keeps a mark the user typed is no value yet, whichever way it came in (a page
    // built anew for another size or language, a controller's text): the field says so again,
    // in the language it is built in.
    for (const auto& f : m_formatters) {
        const QString reason = f->heldBack(text());
        if (!reason.isEmpty()) {
            markTypingRefused(reason);
            return;
        }
    }
}

void TextField::setFormatters(FormatterList formatters)
{
    m_formatters = std::move(formatters);
    takeMarkOfFormatters();
}

void TextField::addFormatter(std::shared_ptr<TextInputFormatter> formatter)
{
    m_formatters.push_back(std::move(formatter));
    takeMarkOfFormatters();
}

void TextField::takeMarkOfFormatters()
{
    QString mark;
    bool number = false;
    bool pointIsMark = false;
    for (const auto& f : m_formatters) {
        number = number || f->readsNumber();
        pointIsMark = pointIsMark || f->pointIsAMark();
        if (mark.isEmpty())
            mark = f->shownDecimalMark();
    }
    if (mark == QLatin1String("."))
        mark.clear();
    if (mark == m_mark && number == m_number && pointIsMark == m_pointIsMark)
        return;
    // A text put in before the field knew it holds a number (a value loaded with the page) is
    // the stored form: it is shown anew with the mark, the caret where it was.
    const QString storedNow = stored(text());
    const int caret = cursorPosition();
    m_mark = mark;
    m_number = number;
    m_pointIsMark = pointIsMark;
    const QString shownNow = shown(storedNow);
    if (shownNow != text()) {
        ++m_codeDepth;
        setText(shownNow);
        setCursorPosition(caret);
        --m_codeDepth;
    }
    remember();
    if (!isGivenNumber(storedNow))
        markHeldText();
}

QString TextField::shown(const QString& stored) const
{
    if (!m_number)
        return stored;
    QString out = stored;
    if (!m_mark.isEmpty())
        out.replace(QLatin1Char('.'), m_mark);
    // A kept mark shows as typed where that character is no point of this field; where it is (a
    // "." kept in German, shown in English), it shows as its lookalike: still no number.
    if (m_pointIsMark)
        out.replace(QChar(keptPoint), QLatin1Char('.'));
    if (m_mark != QLatin1String(","))
        out.replace(QChar(keptComma), QLatin1Char(','));
    return out;
}

QString TextField::stored(const QString& shown) const
{
    if (!m_number)
        return shown;
    QString out = shown;
    if (m_pointIsMark)
        out.replace(QLatin1Char('.'), QChar(keptPoint));
    if (m_mark != QLatin1String(","))
        out.replace(QLatin1Char(','), QChar(keptComma));
    if (!m_mark.isEmpty())
        out.replace(m_mark, QStringLiteral("."));
    return out;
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
    // A refusal's reason stays while further keys are refused; the next edit that goes in answers
    // it. Cleared before `changed`: a check that runs on it (a cap) may show its own notice.
    if (!refusal.isEmpty()) {
        setTypingRefused(true, refusal);
        setNotice(refusal);
    } else if (changedText) {
        setTypingRefused(false, QString());
        if (!m_noticeText.isEmpty())
            setNotice(QString());
    }
    if (changedText && !m_refusal.isEmpty())
        setRefusal(QString());
    if (changedText)
        emit changed(stored(result.text));
}

QLabel* TextField::noticeLabel() const
{
    return m_notice && m_notice->isVisible() ? m_notice.data() : nullptr;
}

void TextField::setNotice(const QString& text)
{
    m_noticeText = text;
    describe();
    if (text.isEmpty()) {
        hideNotice();
        return;
    }
    QWidget* host = window();
    if (!isVisible() || host == this)
        return;  // nowhere to show it; the description still tells a screen reader
    if (!m_notice) {
        // However narrow the field, the whole reason shows: it wraps, inside a word too long
        // for the field's width as well, and takes the lines it needs.
        m_notice = new WrappingLabel(QString(), host);
        m_notice->setObjectName(QStringLiteral("fieldNotice"));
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
    // In the column that holds the field, the notice takes its own line under the field and moves
    // what follows down; only a field placed by hand gets it over the window, beside the field.
    // The line is made afresh each time, in the place the field has now.
    if (m_noticeRow) {
        m_notice->setParent(host);
        delete m_noticeRow.data();
    }
    const auto [column, entry] = columnAround(this);
    if (column)
        showNoticeIn(column, entry);
    else
        showNoticeOver(host);
    QAccessibleEvent alert(m_notice.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TextField::setRefusal(const QString& reason)
{
    m_refusal = reason;
    describe();
}

void TextField::describe()
{
    setAccessibleDescription(m_noticeText.isEmpty() ? m_refusal : m_noticeText);
}

void TextField::showNoticeIn(QBoxLayout* column, int entry)
{
    watchAncestors(false);
    QWidget* owner = column->parentWidget();
    m_noticeRow = new QWidget(owner);
    m_noticeRow->setObjectName(QStringLiteral("fieldNoticeRow"));
    m_noticeColumn = column;
    auto* line = new QHBoxLayout(m_noticeRow);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    m_notice->setParent(m_noticeRow);
    // As wide as the field may let it be, and only then does it wrap.
    line->addWidget(m_notice, 1);
    line->addStretch(0);
    column->insertWidget(entry + 1, m_noticeRow);
    alignNoticeRow();
    m_notice->show();
    m_noticeRow->show();
    // The field's place in its row is known once the row is laid out, and moves with the window:
    // the notice's line follows it.
    watchAncestors(true);
}

void TextField::alignNoticeRow()
{
    if (!m_noticeRow || !m_noticeColumn || !m_notice)
        return;
    QWidget* owner = m_noticeRow->parentWidget();
    if (!owner || !owner->isAncestorOf(this))
        return;
    const QRect field(mapTo(owner, QPoint(0, 0)), size());
    QRect across = m_noticeColumn->contentsRect();
    if (across.width() <= 0) {
        // Not laid out yet (a page being built): the column spans its widget, inside its margins.
        const QMargins m = m_noticeColumn->contentsMargins();
        across = owner->rect().adjusted(m.left(), 0, -m.right(), 0);
    }
    const int indent = std::max(0, isRightToLeft() ? across.right() - field.right() : field.left() - across.left());
    // A layout's margins are sides of the screen, not of the reading: the indent goes on the side
    // the field starts from. No wider than the field: in a row of fields it stays under its own.
    const QMargins margins(isRightToLeft() ? 0 : indent, 0, isRightToLeft() ? indent : 0, 0);
    if (m_noticeRow->layout()->contentsMargins() != margins)
        m_noticeRow->layout()->setContentsMargins(margins);
    if (m_notice->maximumWidth() != width())
        m_notice->setMaximumWidth(width());
}

void TextField::showNoticeOver(QWidget* host)
{
    if (m_notice->parentWidget() != host)
        m_notice->setParent(host);
    m_notice->setMaximumWidth(QWIDGETSIZE_MAX);
    placeNotice();
    m_notice->show();
    m_notice->raise();
    watchAncestors(true);
}

void TextField::hideNotice()
{
    watchAncestors(false);
    if (m_noticeRow)
        m_noticeRow->hide();
    if (m_notice)
        m_notice->hide();
}

void TextField::placeNotice()
{
    if (!m_notice)
        return;
    if (m_noticeRow && m_notice->parentWidget() == m_noticeRow.data()) {
        alignNoticeRow();
        return;
    }
    QWidget* host = m_notice->parentWidget();
    // No wider than the field, so it never reaches under a control beside it; as many lines as
    // the reason takes at that width.
    const int room = std::max(1, std::min(width(), host->width()));
    m_notice->setMaximumWidth(room);
    const int noticeWidth = std::min(room, m_notice->sizeHint().width());
    m_notice->resize(noticeWidth, m_notice->heightForWidth(noticeWidth));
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
        else if (event->type() == QEvent::Hide && watched != this && m_notice->parentWidget() != m_noticeRow.data())
            m_notice->hide();  // over the window, it does not go with the field's page by itself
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
    // The reason of a refused edit stays with the field it marks: the user may leave the field
    // without having seen that it kept less than was typed.
    if (!m_noticeText.isEmpty() && !m_typingRefused)
        setNotice(QString());
}

void TextField::setTypingRefused(bool refused, const QString& reason)
{
    if (!refused && !m_typingRefused)
        return;
    m_typingRefused = refused;
    m_typingRefusedReason = refused ? reason : QString();
    update();
    emit typingRefusedChanged(refused, refused ? reason : QString());
}

void TextField::markTypingRefused(const QString& reason)
{
    setTypingRefused(true, reason);
    setNotice(reason);
}

TextField* TextField::firstTypingRefusedIn(const QWidget* root)
{
    if (!root)
        return nullptr;
    const auto fields = root->findChildren<TextField*>();
    for (TextField* field : fields) {
        if (field->typingRefused() && field->isVisible())
            return field;
    }
    return nullptr;
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    // Backspace and Delete start over even where they change nothing (an empty field): a key
    // refused before must not keep the field from taking what the user types next.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        for (const auto& f : m_formatters)
            f->restart();
    }
    // The keypad's decimal key sends what the keyboard layout has there ("," on a German one);
    // in a number it types the decimal mark of the display language.
    const bool decimalKey = event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma;
    if ((event->modifiers() & Qt::KeypadModifier) && decimalKey) {
        for (const auto& f : m_formatters) {
            const QString mark = f->keypadDecimal();
            if (mark.isEmpty() || mark == event->text())
                continue;
            QKeyEvent typed(event->type(), event->key(), event->modifiers(), mark, event->isAutoRepeat(), event->count());
            QLineEdit::keyPressEvent(&typed);
            event->setAccepted(typed.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

QRect TextField::textLine() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // QLineEdit ends a text aligned at the right two pixels short of its line.
    return contents.marginsRemoved(textMargins()).adjusted(kLineEditTextInset, 0, -kLineEditTextInset - 2, 0);
}

void TextField::keepRingRoom()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style's room (frame, border, padding) does not depend on the size: a wide box measures
    // it as well for a field not laid out yet.
    option.rect = QRect(0, 0, 1000, 100);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins room(std::max(0, kTextRingRoom - (contents.left() - option.rect.left())), 0,
                        std::max(0, kTextRingRoom - (option.rect.right() - contents.right())), 0);
    if (room == m_ringRoom)
        return;
    m_ringRoom = room;
    setTextMargins(room);
}

QSize TextField::sizeHint() const
{
    const QSize hint = QLineEdit::sizeHint();  // polishes first, which settles the ring's room
    return QSize(hint.width() - m_ringRoom.left() - m_ringRoom.right(), hint.height());
}

QSize TextField::minimumSizeHint() const
{
    const QSize hint = QLineEdit::minimumSizeHint();
    return QSize(std::max(0, hint.width() - m_ringRoom.left() - m_ringRoom.right()), hint.height());
}

bool TextField::event(QEvent* event)
{
    const bool done = QLineEdit::event(event);
    // The style's room is known once the field is polished; a frame turned off after that is
    // caught when the field shows. Style sheets and the direction come as changes.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
        keepRingRoom();
    return done;
}

void TextField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (m_typingRefused) {
        // The field that kept less than was typed is marked in the colour of its reason.
        QPainter p(this);
        p.setPen(QPen(QColor(0xB3, 0x26, 0x1E), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // The caret alone is too thin to find at a glance: the field reached by the keyboard carries
    // the ring every other control does, over the field's own ground where it paints one.
    if (!FocusRing::shows(this))
        return;
    const QColor base = palette().color(QPalette::Base);
    QPainter p(this);
    FocusRing::paint(p, rect(), base.alpha() == 255 ? base : FocusRing::backgroundOf(parentWidget()));
}

void TextField::changeEvent(QEvent* event)
{
    // When the field turns read-only or back, the node made for the other state is dropped, so the
    // next question gets the right one.
    if (event->type() == QEvent::ReadOnlyChange) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(this);
        if (node && (dynamic_cast<ReadOnlyFieldNode*>(node) != nullptr) != isReadOnly())
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
    }
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange)
        keepRingRoom();
}

void TextField::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    hideNotice();
}

void TextField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // Shown again (a page back on top, a folded part opened): its mark still holds.
    if (m_typingRefused && !m_noticeText.isEmpty() && !noticeLabel())
        setNotice(m_noticeText);
}

}  // namespace toolkit
