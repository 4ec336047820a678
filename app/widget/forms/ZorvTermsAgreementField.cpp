#include "widget/forms/ZorvTermsAgreementField.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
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

#include <cmath>

namespace {
const QColor termsErrorRed = QColor::fromRgba(0xFFFE5E5E);
const QColor borderGrey = QColor::fromRgba(0xFFB5B5B5);
const QColor textGrey = QColor::fromRgba(0xFF949494);

// The terms text: reached by Tab, it puts the keyboard on its first link (its last with
// Shift+Tab); Tab moves between the links and Return or Enter opens the one marked. A screen
// reader is told of the link the keyboard is on, by its own name, not of the whole sentence.
class TermsText : public toolkit::Label {
public:
    TermsText(QStringList titles, std::function<void(int)> open, QWidget* parent)
        : toolkit::Label(parent), m_titles(std::move(titles)), m_open(std::move(open))
    {
    }

    // The link the keyboard is on (its place among the titles), -1 when none is.
    int linkWithKeyboard() const
    {
        if (!hasFocus() || !hasSelectedText())
            return -1;
        return int(m_titles.indexOf(selectedText()));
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
    }
    bool focusNextPrevChild(bool next) override
    {
        const int before = linkWithKeyboard();
        const bool moved = QLabel::focusNextPrevChild(next);
        if (const int now = linkWithKeyboard(); now != before)
            toolkit::reportCurrentItem(this, now);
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

private:
    QStringList m_titles;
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
    m_box->setAccessibleName(lead + agreement + QLatin1Char(',') + privacy);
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
    auto* text = new TermsText({agreement, privacy}, openLink, row);
    m_text = text;
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setFont(FontStyleConstant::fontStylew500_14());
    // The lead and the two titles follow each other without a blank; a zero-width space between
    // them lets a narrow window wrap the line there, where a language's long words would
    // otherwise make one run wider than the form.
    m_text->setText(QStringLiteral("<span style=\"color:%1\">%2</span>&#8203;"
                                   "<a href=\"2\" style=\"color:%3; text-decoration:none\">%4</a>"
                                   "<span style=\"color:%1\">,</span>&#8203;"
                                   "<a href=\"1\" style=\"color:%3; text-decoration:none\">%5</a>")
                        .arg(grey, lead.toHtmlEscaped(), blue, agreement.toHtmlEscaped(), privacy.toHtmlEscaped()));
    m_text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_text->setOpenExternalLinks(false);
    m_text->setAccessibleName(lead + agreement + QLatin1Char(',') + privacy);
    // The first line of text sits level with the middle of the box.
    m_text->setContentsMargins(0, qMax(0, (m_box->height() - QFontMetrics(m_text->font()).height()) / 2), 0, 0);
    // The two titles are links a screen reader lists and presses; Tab reaches them in the text.
    toolkit::AccessibleItems links;
    links.role = QAccessible::StaticText;
    links.itemRole = QAccessible::Link;
    links.count = [] { return 2; };
    links.name = [agreement, privacy](int i) { return i == 0 ? agreement : privacy; };
    links.press = openLink;
    links.current = [text] { return text->linkWithKeyboard(); };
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
    setFocusProxy(m_box);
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
