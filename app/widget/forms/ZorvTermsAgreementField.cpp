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
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>

#include <array>
#include <cmath>

namespace {
const QColor termsErrorRed = QColor::fromRgba(0xFFFE5E5E);
const QColor borderGrey = QColor::fromRgba(0xFFB5B5B5);
const QColor textGrey = QColor::fromRgba(0xFF949494);

// `title` as markup whose blanks do not break. Scripts written without blanks (Japanese, Burmese)
// break between any characters, joiners or not: the text keeps a title whole by starting it on
// a line of its own where it would be broken (see TermsText).
QString termsTitleMarkup(const QString& title)
{
    return title.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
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
    // How far the ring of a link stands out from the link's letters: a gap, then the ring. The
    // text keeps that much room around the links (at its edges, and between a link and the
    // words beside it), so that the ring touches no other letter.
    static constexpr int ringRoom = toolkit::FocusRing::contentInset;

    // `markup(breaks)` is the text with a line break before title i where breaks[i] is set.
    using Markup = std::function<QString(const std::array<bool, 2>& breaks)>;

    TermsText(QStringList titles, QStringList targets, std::function<void(int)> open, Markup markup, QWidget* parent)
        : toolkit::Label(parent), m_titles(std::move(titles)), m_targets(std::move(targets)), m_open(std::move(open)),
          m_markup(std::move(markup))
    {
        auto* style = new TermsLinkStyle;
        style->setParent(this);
        setStyle(style);
        setText(m_markup({false, false}));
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
        return box.isEmpty() ? QRect() : box.translated(textOrigin(*document)).toAlignedRect();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        toolkit::Label::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            keepTitlesWhole();
    }
    void changeEvent(QEvent* event) override
    {
        toolkit::Label::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            keepTitlesWhole();
    }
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
        const QRect box = linkRect(link);
        if (box.isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        toolkit::FocusRing::paint(painter, QRectF(box).adjusted(-ringRoom, -ringRoom, ringRoom, ringRoom),
                                  toolkit::FocusRing::backgroundOf(this));
    }

private:
    // Each title stays on one line: where the line breaker would split one (Burmese and Khmer
    // are broken between syllables whatever joins them), the title starts the next line instead.
    // A title wider than a whole line is left to break.
    void keepTitlesWhole()
    {
        const int width = contentsRect().width() - 2 * margin();
        if (width <= 0)
            return;
        std::array<bool, 2> breaks {false, false};
        for (int i = 0; i < 2; ++i) {
            if (!titleBroken(m_markup(breaks), width, i))
                continue;
            breaks[size_t(i)] = true;
            if (titleBroken(m_markup(breaks), width, i))
                breaks[size_t(i)] = false;
        }
        const QString wanted = m_markup(breaks);
        if (wanted != text())
            setText(wanted);
    }

    // Whether title `index` of `markup` is laid out over more than one line at `width`, as the
    // label lays out its text.
    bool titleBroken(const QString& markup, int width, int index) const
    {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font());
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(layoutDirection());
        document.setDefaultTextOption(option);
        document.setHtml(markup);
        document.setTextWidth(width);
        document.documentLayout()->documentSize();  // lays the text out
        int lines = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment part = it.fragment();
                if (!part.isValid() || part.charFormat().anchorHref() != m_targets[index])
                    continue;
                const int from = part.position() - block.position();
                const int to = from + part.length();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    if (qMax(from, line.textStart()) < qMin(to, line.textStart() + line.textLength()))
                        ++lines;
                }
            }
        }
        return lines > 1;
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
    std::function<void(int)> m_open;
    Markup m_markup;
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
    // The ring of every other control, in the margin around the box, for the keyboard only.
    if (toolkit::FocusRing::shows(this))
        toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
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
    const QFont font = FontStyleConstant::fontStylew500_14();
    // Fixed blanks stand between the lead, the titles and the comma, as wide as the focus ring of
    // the link the keyboard is on and a gap of the same width beyond it: the ring would otherwise
    // lie over or against the letter beside it (a rich text's run of ordinary blanks shrinks to
    // one). A zero-width space after them lets a narrow window wrap the line there, where a
    // language's long words would otherwise make one run wider than the form. A title itself
    // keeps to one line (its blanks do not break), so that it is one box to ring and to show a
    // reader. The lines stand apart by the same room, so that the ring of a link clears the
    // line above it and the line below it where the sentence wraps.
    const int ring = TermsText::ringRoom;
    const int blankWidth = qMax(1, QFontMetrics(font).horizontalAdvance(QChar(0x00A0)));
    const QString blanks = QStringLiteral("&nbsp;").repeated(qMax(2, (2 * ring + blankWidth - 1) / blankWidth));
    const auto markup = [=](const std::array<bool, 2>& breaks) {
        const auto before = [](bool lineBreak) { return lineBreak ? QStringLiteral("<br>") : QStringLiteral("&#8203;"); };
        return QStringLiteral("<p style=\"-qt-line-height-type:line-distance; line-height:%6px\">"
                              "<span style=\"color:%1\">%2</span>%7%8"
                              "<a href=\"2\" style=\"color:%3; text-decoration:none\">%4</a>"
                              "%7<span style=\"color:%1\">,</span>%7%9"
                              "<a href=\"1\" style=\"color:%3; text-decoration:none\">%5</a></p>")
            .arg(grey, lead.toHtmlEscaped(), blue, termsTitleMarkup(agreement), termsTitleMarkup(privacy),
                 QString::number(2 * ring), blanks, before(breaks[0]), before(breaks[1]));
    };
    auto* text = new TermsText({agreement, privacy}, {QStringLiteral("2"), QStringLiteral("1")}, openLink, markup, row);
    m_text = text;
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setFont(font);
    m_text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_text->setOpenExternalLinks(false);
    m_text->setAccessibleName(spokenTerms);
    // The first line of text sits level with the middle of the box.
    // Room is kept around it for the focus ring of a link at its edge; below the last line the
    // room between lines is that room already.
    m_text->setContentsMargins(ring, qMax(ring, (m_box->height() - QFontMetrics(m_text->font()).height()) / 2), ring, 0);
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
    m_shell->setDescribed(m_box);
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
