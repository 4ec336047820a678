#include "widget/VelmoraLanguageSelector.h"

#include "services/locale/VelmoraLocaleResolver.h"
#include "services/locale/VelmoraLocaleService.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "utils/input/DoubleTapGuard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace {

// Logical pixels, not scaled with the design size.
constexpr int kPadding = 8;
constexpr int kIcon = 22;
constexpr int kGap = 4;
constexpr int kFontPx = 14;

QFont labelFont(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(kFontPx);
    f.setWeight(QFont::Normal);
    return f;
}

void drawGlobe(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.6);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF globe = box.adjusted(2.5, 2.5, -2.5, -2.5);
    const QPointF c = globe.center();
    const qreal r = globe.width() / 2;
    p.drawEllipse(globe);
    p.drawEllipse(QRectF(c.x() - r * 0.42, globe.top(), r * 0.84, globe.height()));
    p.drawLine(QPointF(globe.left(), c.y()), QPointF(globe.right(), c.y()));
    const qreal dy = r * 0.5;
    const qreal half = std::sqrt(r * r - dy * dy);
    p.drawLine(QPointF(c.x() - half, c.y() - dy), QPointF(c.x() + half, c.y() - dy));
    p.drawLine(QPointF(c.x() - half, c.y() + dy), QPointF(c.x() + half, c.y() + dy));
    p.restore();
}

// While the menu shows, the page around its button is out of the tree: the menu is a window of
// its own, read under the button that opened it, and a screen reader finds only the two. When it
// closes the page is back, and the keyboard is on the button again.
class LanguageMenuCover : public QObject {
public:
    LanguageMenuCover(VelmoraLanguageMenu* menu, QAbstractButton* opener) : QObject(menu), m_opener(opener)
    {
        menu->installEventFilter(this);
        if (menu->isVisible())
            cover();
    }
    ~LanguageMenuCover() override { uncover(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            cover();
        } else if (event->type() == QEvent::Hide) {
            uncover();
            // A choice rebuilds the page later; the button is on it until then. A menu still open
            // when its page goes is closed while the button is being taken down: that is no button
            // any more, and the keys go with the page.
            QAbstractButton* opener = qobject_cast<QAbstractButton*>(m_opener.data());
            if (opener && opener->isVisible() && opener->isEnabled() && !opener->hasFocus())
                opener->setFocus(Qt::PopupFocusReason);
        }
        return false;
    }

private:
    void cover()
    {
        if (QWidget* opener = qobject_cast<QAbstractButton*>(m_opener.data()); opener && m_covered.isEmpty())
            m_covered = toolkit::coverAllButForReaders(opener);
    }
    void uncover()
    {
        toolkit::uncoverForReaders(m_covered);
        m_covered.clear();
    }

    // Held as a widget: read while it is being destroyed, a button pointer would be a lie.
    QPointer<QWidget> m_opener;
    QList<QPointer<QWidget>> m_covered;
};

}  // namespace

VelmoraLanguageSelector::VelmoraLanguageSelector(const QColor& foreground, QWidget* parent)
    : QAbstractButton(parent), m_foreground(foreground)
{
    setObjectName(QStringLiteral("velmora-windows-language-selector"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* service = VelmoraLocaleService::to();
    m_hasService = service != nullptr;
    if (!m_hasService) {
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(0, 0);
        return;
    }
    // A button that opens a menu, which a screen reader finds under it while it is open.
    toolkit::AccessibleRole role;
    role.role = QAccessible::ButtonMenu;
    toolkit::setAccessibleRole(this, std::move(role));
    toolkit::observe(this, {&service->currentLocaleRx}, [this] { refreshFace(); });
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

QString VelmoraLanguageSelector::labelFor(const QString& canonicalKey)
{
    static const QHash<QString, QString> labels {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("zh_CN"), QStringLiteral("简体中文")},
        {QStringLiteral("zh_TW"), QStringLiteral("繁體中文")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("pt"), QStringLiteral("Português")},
        {QStringLiteral("id"), QStringLiteral("Bahasa Indonesia")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pl"), QStringLiteral("Polski")},
        {QStringLiteral("ru"), QStringLiteral("Русский")},
        {QStringLiteral("vi"), QStringLiteral("Tiếng Việt")},
        {QStringLiteral("th"), QStringLiteral("ไทย")},
        {QStringLiteral("ar"), QStringLiteral("العربية")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
        {QStringLiteral("ko"), QStringLiteral("한국어")},
        {QStringLiteral("my"), QStringLiteral("မြန်မာ")},
        {QStringLiteral("km"), QStringLiteral("ភាសាខ្មែរ")},
    };
    return labels.value(canonicalKey, canonicalKey);
}

void VelmoraLanguageSelector::refreshFace()
{
    auto* service = VelmoraLocaleService::to();
    m_label = service ? labelFor(service->currentCanonicalKey()) : QString();
    setText(m_label);
    // A screen reader names it by the chosen language in its own words; the tooltip is the one
    // fixed English word "Language", the same in every display language.
    setAccessibleName(m_label);
    toolkit::setPlainToolTip(this, QStringLiteral("Language"));
    updateGeometry();
    update();
}

QSize VelmoraLanguageSelector::sizeHint() const
{
    if (!m_hasService)
        return QSize(0, 0);
    const QFontMetrics fm(labelFont(font()));
    const int width = kPadding + kIcon + kGap + fm.horizontalAdvance(m_label) + kIcon + kPadding;
    return QSize(width, std::max(kIcon, fm.height()) + 2 * kPadding);
}

void VelmoraLanguageSelector::paintEvent(QPaintEvent*)
{
    if (!m_hasService)
        return;
    QPainter p(this);
    const QFont font = labelFont(this->font());
    const QFontMetrics fm(font);
    const int textWidth = fm.horizontalAdvance(m_label);
    const int top = (height() - kIcon) / 2;
    QRect icon(kPadding, top, kIcon, kIcon);
    QRect label(icon.right() + 1 + kGap, 0, textWidth, height());
    QRect arrow(label.right() + 1, top, kIcon, kIcon);
    if (isRightToLeft()) {
        icon = QStyle::visualRect(Qt::RightToLeft, rect(), icon);
        label = QStyle::visualRect(Qt::RightToLeft, rect(), label);
        arrow = QStyle::visualRect(Qt::RightToLeft, rect(), arrow);
    }
    drawGlobe(p, icon, m_foreground);
    p.setFont(font);
    p.setPen(m_foreground);
    p.drawText(label, Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine, m_label);
    toolkit::Icons::dropDown(m_foreground).paint(&p, arrow);
    // The ring of focus in the colour of the button's own text, which is chosen to stand out
    // from the header it is drawn on (the header paints its colour, no widget holds it).
    if (toolkit::FocusRing::shows(this)) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_foreground, toolkit::FocusRing::width));
        p.setBrush(Qt::NoBrush);
        const double inset = toolkit::FocusRing::width / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), toolkit::FocusRing::radius,
                          toolkit::FocusRing::radius);
        p.restore();
    }
}

void VelmoraLanguageSelector::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter open the menu as Space does (the button's own keys).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_hasService) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

VelmoraLanguageMenu* VelmoraLanguageSelector::openMenu()
{
    if (m_menu)
        m_menu->deleteLater();
    auto* service = VelmoraLocaleService::to();
    m_menu = new VelmoraLanguageMenu(VelmoraLocaleResolver::canonicalKeys(), service ? service->currentCanonicalKey() : QString(), this);
    m_menu->setLayoutDirection(layoutDirection());
    // Dismissing the menu chooses nothing.
    connect(m_menu, &VelmoraLanguageMenu::chosen, this, &VelmoraLanguageSelector::choose);
    new LanguageMenuCover(m_menu, this);
    // A menu that keeps to the screen could open below a low window's edge, its last languages out
    // of reach: this one keeps to the window.
    // A selector that is a window of its own has no window around it: the screen stands in.
    const QWidget* frame = window();
    const QRect inside = frame == this ? screen()->availableGeometry() : QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    m_menu->popup(QRect(mapToGlobal(QPoint(0, 0)), size()), inside);
    return m_menu;
}

void VelmoraLanguageSelector::choose(const QString& canonicalKey)
{
    if (!DoubleTapGuard::allows())
        return;
    if (auto* service = VelmoraLocaleService::to())
        service->applyUserLanguage(canonicalKey);
}
