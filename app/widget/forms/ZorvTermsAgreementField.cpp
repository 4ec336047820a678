#include "widget/forms/ZorvTermsAgreementField.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/Label.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/forms/ZorvFieldValidationLayout.h"
#include "widget/forms/ZorvFieldValidationShell.h"

#include <QFocusEvent>
#include <QGlyphRun>
#include <QRawFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>

#include <cmath>

namespace {
const QColor termsErrorRed = QColor::fromRgba(0xFFFE5E5E);
const QColor borderGrey = QColor::fromRgba(0xFFB5B5B5);
const QColor textGrey = QColor::fromRgba(0xFF949494);

// `title` as markup whose blanks do not break the line.
QString termsTitleMarkup(const QString& title)
{
    return title.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

// `text` as markup whose last letter (or first, with `first`) takes `room` pixels of letter
// spacing more than the font gives it: space that is no character, so the sentence reads as it
// is written.
QString withRoom(const QString& text, int room, const std::function<QString(const QString&)>& markup, bool first)
{
    if (text.isEmpty())
        return {};
    qsizetype at = 0;
    qsizetype length = 1;
    if (first) {
        length = text.size() >= 2 && text.front().isHighSurrogate() ? 2 : 1;
    } else {
        at = text.size() >= 2 && text.back().isLowSurrogate() ? text.size() - 2 : text.size() - 1;
        length = text.size() - at;
    }
    const QString spaced = QStringLiteral("<span style=\"letter-spacing:%1px\">%2</span>").arg(room).arg(markup(text.mid(at, length)));
    return first ? spaced + markup(text.mid(length)) : markup(text.left(at)) + spaced;
}

// Keeps the text's own mark of the link the keyboard is on (a dotted outline) from being drawn:
// the text rings that link with the focus ring instead.
class TermsLinkStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returned) const override
    {
        if (hint == SH_TextControl_FocusIndicatorTextCharFormat) {
            if (auto* variant = qstyleoption_cast<QStyleHintReturnVariant*>(returned))
                variant->variant = QVariant::fromValue<QTextFormat>(QTextCharFormat());
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The terms text: reached by Tab, it puts the keyboard on its first link (its last with
// Shift+Tab); Tab moves between the links and Return or Enter opens the one marked. A screen
// reader is told of the link the keyboard is on, by its own name and at its own place, not of the
// whole sentence.
class TermsText : public toolkit::Label {
public:
    // The room the text keeps at its edges for the ring of a link there: the ring and a gap.
    static constexpr int ringRoom = toolkit::FocusRing::contentInset;
    // The gap between a link's letters and its ring where the letters around leave room for it;
    // beside a letter that follows closely it narrows, down to one pixel, so that the ring keeps
    // a clear pixel from that letter too.
    static constexpr double ringGap = toolkit::FocusRing::contentInset - toolkit::FocusRing::width;
    // The spacing kept between a link and the letter beside it, on top of what the font gives.
    static constexpr int linkRoom = 6;

    TermsText(QStringList titles, QStringList targets, std::function<void(int)> open, QWidget* parent)
        : toolkit::Label(parent), m_titles(std::move(titles)), m_targets(std::move(targets)), m_open(std::move(open))
    {
        auto* style = new TermsLinkStyle;
        style->setParent(this);
        setStyle(style);
    }

    // The link the keyboard is on (its place among the titles), -1 when none is.
    int linkWithKeyboard() const
    {
        if (!hasFocus() || !hasSelectedText())
            return -1;
        return int(m_titles.indexOf(selectedText().replace(QChar(0x00A0), QLatin1Char(' '))));
    }

    // Where link `index` is drawn, in the text's coordinates: the box around its characters (both
    // parts of a title broken over two lines); empty when it is not laid out.
    QRect linkRect(int index) const
    {
        const QTextDocument* document = findChild<QTextDocument*>();
        if (!document || index < 0 || index >= m_targets.size())
            return {};
        QRectF box;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            const QPointF origin = document->documentLayout()->blockBoundingRect(block).topLeft();
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment part = it.fragment();
                if (!part.isValid() || !part.charFormat().isAnchor() || part.charFormat().anchorHref() != m_targets[index])
                    continue;
                const int from = part.position() - block.position();
                const int to = from + part.length();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    const int start = qMax(from, line.textStart());
                    const int end = qMin(to, line.textStart() + line.textLength());
                    if (start >= end)
                        continue;
                    const qreal x1 = line.cursorToX(start);
                    const qreal x2 = line.cursorToX(end);
                    box |= QRectF(qMin(x1, x2), line.y(), qAbs(x2 - x1), line.height()).translated(origin);
                }
            }
        }
        // The room kept after a link is no part of it: a reader is shown the link's own letters.
        if (!box.isEmpty() && m_roomAtRight.value(index))
            box.setRight(qMax(box.left() + 1, box.right() - linkRoom));
        return box.isEmpty() ? QRect() : box.translated(textOrigin(*document)).toAlignedRect();
    }

    // Which links end in the room of letter spacing on their right (by their place).
    void setRoomAtRight(QList<bool> room) { m_roomAtRight = std::move(room); }

    // Where the ring of link `index` goes: around the ink of its letters, a gap away on each side
    // as far as the letters beside it and the text's edges leave room; empty when not laid out.
    QRectF ringRect(int index) const
    {
        QRectF link;
        QList<QRectF> others;
        forEachGlyph([&](const QRectF& ink, bool inLink) {
            if (inLink)
                link |= ink;
            else
                others << ink;
        }, index);
        if (link.isEmpty())
            return {};
        // In whole pixels: the columns and rows the link's ink covers, and the free ones up to
        // the nearest ink or edge on each side. The ring takes its width of them and keeps one
        // clear beside the other ink; the gap to the link's ink is what is left, 1 to 3.
        const int ring = int(toolkit::FocusRing::width);
        const int reach = int(ringGap) + ring + 1;
        const int inkLeft = int(std::floor(link.left()));
        const int inkRight = int(std::ceil(link.right()));
        const int inkTop = int(std::floor(link.top()));
        const int inkBottom = int(std::ceil(link.bottom()));
        int left = inkLeft;
        int right = width() - inkRight;
        int top = inkTop;
        int bottom = height() - inkBottom;
        const QRectF across = link.adjusted(-reach, -reach, reach, reach);
        for (const QRectF& ink : others) {
            const bool level = ink.bottom() > across.top() && ink.top() < across.bottom();
            const bool above = ink.right() > across.left() && ink.left() < across.right();
            if (level && ink.right() <= link.left() + 0.5)
                left = qMin(left, inkLeft - int(std::ceil(ink.right())));
            if (level && ink.left() >= link.right() - 0.5)
                right = qMin(right, int(std::floor(ink.left())) - inkRight);
            if (above && ink.bottom() <= link.top() + 0.5)
                top = qMin(top, inkTop - int(std::ceil(ink.bottom())));
            if (above && ink.top() >= link.bottom() - 0.5)
                bottom = qMin(bottom, int(std::floor(ink.top())) - inkBottom);
        }
        const auto out = [ring](int free) { return ring + qBound(1, free - ring - 1, int(ringGap)); };
        return QRectF(QPointF(inkLeft - out(left), inkTop - out(top)), QPointF(inkRight + out(right), inkBottom + out(bottom)));
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLabel::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
            QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
            // The text itself is announced as focused once this returns; the link is told after
            // it, so that the link is what the reader is left on.
            QMetaObject::invokeMethod(this, [this] { toolkit::reportCurrentItem(this, linkWithKeyboard()); }, Qt::QueuedConnection);
        }
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLabel::focusOutEvent(event);
        update();
    }
    bool focusNextPrevChild(bool next) override
    {
        const int before = linkWithKeyboard();
        const bool moved = QLabel::focusNextPrevChild(next);
        if (const int now = linkWithKeyboard(); now != before) {
            toolkit::reportCurrentItem(this, now);
            update();  // the ring leaves the link it was around
        }
        return moved;
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter open the marked link as a click does, once however long they are held.
        const int link = linkWithKeyboard();
        if (link >= 0 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            if (!event->isAutoRepeat() && m_open)
                m_open(link);
            event->accept();
            return;
        }
        toolkit::Label::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        toolkit::Label::paintEvent(event);
        const int link = linkWithKeyboard();
        if (link < 0 || !toolkit::FocusRing::shows(this))
            return;
        const QRectF ring = ringRect(link);
        if (ring.isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        toolkit::FocusRing::paint(painter, ring, toolkit::FocusRing::backgroundOf(this));
    }

private:
    // Calls `visit` with the ink box of every drawn letter of the text (in the text's
    // coordinates) and whether it belongs to link `index`.
    void forEachGlyph(const std::function<void(const QRectF&, bool)>& visit, int index) const
    {
        const QTextDocument* document = findChild<QTextDocument*>();
        if (!document || index < 0 || index >= m_targets.size())
            return;
        const QPointF shift = textOrigin(*document);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            const QPointF origin = document->documentLayout()->blockBoundingRect(block).topLeft() + shift;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment part = it.fragment();
                if (!part.isValid())
                    continue;
                const bool inLink = part.charFormat().isAnchor() && part.charFormat().anchorHref() == m_targets[index];
                const int from = part.position() - block.position();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    const int start = qMax(from, line.textStart());
                    const int end = qMin(from + part.length(), line.textStart() + line.textLength());
                    if (start >= end)
                        continue;
                    for (const QGlyphRun& run : line.glyphRuns(start, end - start)) {
                        const QRawFont font = run.rawFont();
                        const QList<quint32> glyphs = run.glyphIndexes();
                        const QList<QPointF> places = run.positions();
                        for (qsizetype g = 0; g < glyphs.size() && g < places.size(); ++g) {
                            const QRectF ink = font.boundingRect(glyphs[g]);
                            if (!ink.isEmpty())
                                visit(ink.translated(places[g] + origin), inLink);
                        }
                    }
                }
            }
        }
    }

    // Where the text's document is drawn: inside the margins, its block centred in the height
    // when the text is shorter than the label, as a label places rich text.
    QPointF textOrigin(const QTextDocument& document) const
    {
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        qreal top = area.top();
        const qreal height = document.documentLayout()->documentSize().height();
        if (alignment() & Qt::AlignVCenter)
            top += qMax<qreal>(0, (area.height() - height) / 2);
        else if (alignment() & Qt::AlignBottom)
            top += qMax<qreal>(0, area.height() - height);
        return QPointF(area.left(), top);
    }

    QStringList m_titles;
    QStringList m_targets;
    QList<bool> m_roomAtRight;
    std::function<void(int)> m_open;
};
}  // namespace

ZorvTermsCheckBox::ZorvTermsCheckBox(const QColor& activeColor, double edge, QWidget* parent)
    : QAbstractButton(parent), m_active(activeColor), m_edge(qMax(12, int(std::lround(edge))))
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(m_edge, m_edge);
}

void ZorvTermsCheckBox::setErrorShown(bool shown)
{
    if (shown == m_error)
        return;
    m_error = shown;
    update();
}

void ZorvTermsCheckBox::keyPressEvent(QKeyEvent* event)
{
    // A tick box answers Return as it answers Space: a keyboard user who lands on it and presses
    // Return means the box, not the form's button further on. Held down, it ticks once.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QSize ZorvTermsCheckBox::sizeHint() const
{
    return QSize(m_edge, m_edge);
}

void ZorvTermsCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box itself is 18/24 of the tap square, like a compact check box.
    const double side = m_edge * 0.75;
    const QRectF box((m_edge - side) / 2, (m_edge - side) / 2, side, side);
    if (isChecked() && !m_error) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_active);
        p.drawRoundedRect(box, 2, 2);
    } else {
        const double width = m_error ? 1.5 : 1.0;
        p.setPen(QPen(m_error ? termsErrorRed : borderGrey, width));
        p.setBrush(isChecked() ? m_active : QColor(Qt::transparent));
        p.drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), 2, 2);
    }
    if (isChecked()) {
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.52);
        tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
        tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.3);
        p.setPen(QPen(Qt::white, qMax(1.5, side / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    if (hasFocus()) {
        p.setPen(QPen(m_active, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

bool ZorvTermsAgreementField::hasError(const std::optional<QString>& errorText)
{
    return errorText && !errorText->trimmed().isEmpty();
}

ZorvTermsAgreementField::ZorvTermsAgreementField(std::optional<bool> accepted, std::function<void(std::optional<bool>)> onChanged,
                                                 const std::optional<QString>& errorText, int shakeTrigger, double scale,
                                                 const QColor& activeColor, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged))
{
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(toolkit::scaledWidth(4));
    m_box = new ZorvTermsCheckBox(activeColor, toolkit::sw(24) * scale, row);
    m_box->setChecked(accepted.value_or(false));
    const QString lead = tr_(QStringLiteral("请先阅读"));
    const QString agreement = tr_(QStringLiteral("《用户协议》"));
    const QString privacy = tr_(QStringLiteral("《隐私政策》"));
    // The comma between the two titles is drawn Latin in every language; a reader hears the two
    // as the display language joins the parts of a list.
    const QString spokenTerms = toolkit::spokenJoin({lead + agreement, privacy});
    m_box->setAccessibleName(spokenTerms);
    // Every change of the box counts, not only a click: Space, a screen reader's toggle action or
    // any other way of ticking it reaches the form, which reads the state from here.
    connect(m_box, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!m_settingState && m_onChanged)
            m_onChanged(checked);
    });

    const QString blue = activeColor.name();
    const QString grey = textGrey.name();
    // The links carry the page kinds: 2 the user agreement, 1 the privacy policy.
    const auto openLink = [this](int i) { emit m_text->linkActivated(i == 0 ? QStringLiteral("2") : QStringLiteral("1")); };
    auto* text = new TermsText({agreement, privacy}, {QStringLiteral("2"), QStringLiteral("1")}, openLink, row);
    m_text = text;
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setFont(FontStyleConstant::fontStylew500_14());
    // The sentence runs as written, with no blank around the comma. The link the keyboard is on
    // is ringed a gap away from its letters, and the ring must touch no letter beside it either:
    // the lead, the first title and the comma are each followed by a few pixels of letter
    // spacing, room that no reader hears as a blank. A zero-width space after the lead and after
    // the comma lets a narrow window wrap the line there, where a language's long words would
    // otherwise make one run wider than the form. A title itself keeps to one line (its blanks do
    // not break), so that it is one box to ring and to show a reader.
    const int room = TermsText::linkRoom;
    const auto plain = [](const QString& part) { return part.toHtmlEscaped(); };
    // Letter spacing follows a letter in the line's own direction of drawing: on a right-to-left
    // line it opens on the letter's right, before it in reading order, so there the room goes to
    // the first letter of what follows a gap.
    const bool mirrored = m_text->isRightToLeft();
    const QString leadMarkup = mirrored ? plain(lead) : withRoom(lead, room, plain, false);
    const QString agreementMarkup = mirrored ? withRoom(agreement, room, termsTitleMarkup, true)
                                             : withRoom(agreement, room, termsTitleMarkup, false);
    const QString privacyMarkup = mirrored ? withRoom(privacy, room, termsTitleMarkup, true) : termsTitleMarkup(privacy);
    text->setRoomAtRight({true, mirrored});
    m_text->setText(QStringLiteral("<span style=\"color:%1\">%2</span>&#8203;"
                                   "<a href=\"2\" style=\"color:%3; text-decoration:none\">%4</a>"
                                   "<span style=\"color:%1\">%6</span>&#8203;"
                                   "<a href=\"1\" style=\"color:%3; text-decoration:none\">%5</a>")
                        .arg(grey, leadMarkup, blue, agreementMarkup, privacyMarkup, withRoom(QStringLiteral(","), room, plain, false)));
    m_text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_text->setOpenExternalLinks(false);
    m_text->setAccessibleName(spokenTerms);
    // The first line of text sits level with the middle of the box.
    // Room is kept around it for the focus ring of a link at its edge.
    const int ring = TermsText::ringRoom;
    m_text->setContentsMargins(ring, qMax(ring, (m_box->height() - QFontMetrics(m_text->font()).height()) / 2), ring, ring);
    // The two titles are links a screen reader lists and presses; Tab reaches them in the text.
    toolkit::AccessibleItems links;
    links.role = QAccessible::StaticText;
    links.itemRole = QAccessible::Link;
    links.count = [] { return 2; };
    links.name = [agreement, privacy](int i) { return i == 0 ? agreement : privacy; };
    links.press = openLink;
    links.current = [text] { return text->linkWithKeyboard(); };
    links.rect = [text](int i) { return text->linkRect(i); };
    toolkit::setAccessibleItems(m_text, links);
    m_text->setFocusPolicy(Qt::StrongFocus);
    connect(m_text, &QLabel::linkActivated, this, [this](const QString& link) {
        const int kind = link.toInt();
        emit agreementLinkActivated(kind);
        if (agreementOpener())
            agreementOpener()(kind);
    });
    rowLayout->addWidget(m_box, 0, Qt::AlignTop);
    rowLayout->addWidget(m_text, 1, Qt::AlignTop);

    m_shell = new ZorvFieldValidationShell(row, errorText, shakeTrigger, ZorvFieldValidationLayout::termsRowHeight(), this);
    m_shell->setRowGrowsWithChild(true);
    m_box->setErrorShown(hasError(errorText));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    toolkit::handFocusTo(this, m_box);
}

std::function<void(int)>& ZorvTermsAgreementField::agreementOpener()
{
    static std::function<void(int)> opener;
    return opener;
}

void ZorvTermsAgreementField::setState(std::optional<bool> accepted, const std::optional<QString>& errorText, int shakeTrigger)
{
    m_settingState = true;
    m_box->setChecked(accepted.value_or(false));
    m_settingState = false;
    m_box->setErrorShown(hasError(errorText));
    m_shell->setValidation(errorText, shakeTrigger);
}
