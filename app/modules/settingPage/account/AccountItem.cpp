#include "modules/settingPage/account/AccountItem.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/ClippedWidgetNode.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextEditingController.h"
#include "toolkit/TextInk.h"
#include "toolkit/WrappedText.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// A row that only shows its value reads as a text, named by what it shows (its caption and
// value), the value also its value. A tappable row stays a button.
class AccountShownRowNode : public toolkit::ClippedWidgetNode {
public:
    explicit AccountShownRowNode(AccountItem* row) : toolkit::ClippedWidgetNode(row, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const AccountItem*>(widget())->shownText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accountRowNodeFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("AccountItem") || !object)
        return nullptr;
    auto* row = static_cast<AccountItem*>(object);
    return row->isTappable() ? nullptr : new AccountShownRowNode(row);
}

}  // namespace

AccountItem::AccountItem(const QString& label, const QString& iconAsset, toolkit::TextEditingController* controller, bool tappable,
                         QWidget* parent)
    : QAbstractButton(parent), m_controller(controller), m_tappable(tappable)
{
    static const bool nodesKnown = [] {
        QAccessible::installFactory(accountRowNodeFactory);
        return true;
    }();
    Q_UNUSED(nodesKnown);
    setText(label);
    // A value too long for one line (a country's name with its dialling code beside the phone
    // number) takes a second line rather than losing its end: the row grows to hold it.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, !tappable);
    if (tappable)
        setCursor(Qt::PointingHandCursor);
    if (!iconAsset.isEmpty())
        m_icon = AppImage::pixmap(iconAsset, QSize(toolkit::scaledWidth(24), toolkit::scaledWidth(24)), devicePixelRatioF());
    if (controller)
        connect(controller, &toolkit::TextEditingController::changed, this, [this] {
            nameByWhatItShows();
            updateGeometry();
            update();
        });
    nameByWhatItShows();
}

void AccountItem::nameByWhatItShows()
{
    // Readers speak a label's or a button's name and leave a value or a description beside it
    // unsaid: named by the caption alone, the row read "Business" without the business.
    setAccessibleName(toolkit::spokenJoin({text(), shownText()}));
}

QString AccountItem::shownText() const
{
    return m_controller ? m_controller->text() : QString();
}

QSize AccountItem::sizeHint() const
{
    return QSize(toolkit::scaledWidth(160), heightForWidth(toolkit::scaledWidth(160)));
}

bool AccountItem::hasHeightForWidth() const
{
    return true;
}

int AccountItem::heightForWidth(int width) const
{
    const int content = captionHeight() + 4 + valueHeight(valueWidth(width));
    return std::max(toolkit::scaledWidth(56), content + 2 * toolkit::scaledWidth(6));
}

int AccountItem::textStart() const
{
    return m_icon.isNull() ? 0 : m_icon.deviceIndependentSize().toSize().width() + toolkit::scaledWidth(12);
}

int AccountItem::valueWidth(int width) const
{
    const int arrow = m_tappable ? int(2 * toolkit::sw(5)) + toolkit::scaledWidth(10) : 0;
    return std::max(1, width - arrow - textStart());
}

int AccountItem::captionHeight() const
{
    // A caption in a script with marks stacked above and below its letters (Burmese) is drawn
    // from a taller fallback font: its box grows to show them rather than cut them.
    return toolkit::centredTextHeight(FontStyleConstant::fontStylew400_12(), text());
}

int AccountItem::valueHeight(int width) const
{
    const QFontMetrics fm(FontStyleConstant::fontStylew400_16());
    const QString value = shownText();
    if (value.isEmpty())
        return fm.height();
    const QString shown = toolkit::wrappedLines(value, FontStyleConstant::fontStylew400_16(), width).join(QLatin1Char('\n'));
    return std::max(fm.height(), fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, shown).height());
}

void AccountItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_tappable && isDown())
        p.fillRect(rect(), QColor(0x24, 0x45, 0x9D, 20));
    // Laid out from the leading edge; a right-to-left layout mirrors every place and the chevron.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto mirrored = [this, rtl](double x, double w) { return rtl ? width() - x - w : x; };
    const int x = textStart();
    if (!m_icon.isNull()) {
        const QSize s = m_icon.deviceIndependentSize().toSize();
        p.drawPixmap(int(mirrored(0, s.width())), (height() - s.height()) / 2, m_icon);
    }
    const int right = x + valueWidth(width());
    if (m_tappable) {
        const double c = toolkit::sw(5);
        const double dir = rtl ? -1 : 1;
        const QPointF mid(mirrored(right - c - 2, 0), height() / 2.0);
        QPainterPath arrow;
        arrow.moveTo(mid.x() - dir * c / 2, mid.y() - c);
        arrow.lineTo(mid.x() + dir * c / 2, mid.y());
        arrow.lineTo(mid.x() - dir * c / 2, mid.y() + c);
        p.setPen(QPen(QColor::fromRgba(0xFF7A7A7A), 1.6));
        p.drawPath(arrow);
    }
    const QFont captionFont = FontStyleConstant::fontStylew400_12();
    const QFont valueFont = FontStyleConstant::fontStylew400_16();
    const int captionH = captionHeight();
    const int w = right - x;
    const int valueH = valueHeight(w);
    const int top = (height() - captionH - valueH - 4) / 2;
    // Caption and value start at the same edge whatever their script; a value such as a date
    // keeps its own reading order inside a right-to-left line, and a dialling code its "(+46)".
    const Qt::Alignment leading = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    p.setFont(captionFont);
    p.setPen(m_tappable ? QColor::fromRgba(0xFF7A7A7A) : QColor(Qt::black));
    p.drawText(QRect(int(mirrored(x, w)), top, w, captionH), leading, text());
    p.setFont(valueFont);
    p.setPen(QColor::fromRgba(0xFF333333));
    const QRect valueRect(int(mirrored(x, w)), top + captionH + 4, w, valueH);
    const QString value = shownText();
    // Broken between words, so "(+44)" stays whole after a country's name; a word wider than the
    // row by itself breaks before an address's "@" or ".", or with a hyphen.
    QStringList lines = toolkit::wrappedLines(value, valueFont, w);
    if (rtl)
        for (QString& line : lines)
            line = QChar(0x2068) + dialCodesInLine(line) + QChar(0x2069);
    p.drawText(valueRect, leading, lines.join(QLatin1Char('\n')));
    p.setPen(QPen(QColor::fromRgba(0xFFB5B5B5), 1));
    p.drawLine(int(mirrored(x, width() - x)), height() - 1, int(mirrored(x, width() - x)) + width() - x, height() - 1);
    // The faint tint marks a press only: on white it hardly shows, so the keyboard's place is the ring.
    if (m_tappable && toolkit::FocusRing::shows(this))
        toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
}

void AccountItem::keyPressEvent(QKeyEvent* event)
{
    if (m_tappable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
