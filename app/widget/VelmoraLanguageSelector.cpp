#include "widget/VelmoraLanguageSelector.h"

#include "services/locale/VelmoraLocaleResolver.h"
#include "services/locale/VelmoraLocaleService.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "utils/MyUtils.h"

#include <QMenu>

#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace {

// Logical pixels, not scaled with the design size.
constexpr int kPadding = 8;
constexpr int kIcon = 22;
constexpr int kGap = 4;
constexpr int kFontPx = 14;
constexpr int kItemHeight = 48;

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
    // Named and explained in the chosen language's own words: no English word on any screen.
    setAccessibleName(m_label);
    toolkit::setPlainToolTip(this, m_label);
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
    if (hasFocus()) {
        QPen focus(m_foreground, 1, Qt::DotLine);
        p.setPen(focus);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect().adjusted(1, 1, -2, -2), 4, 4);
    }
}

QMenu* VelmoraLanguageSelector::openMenu()
{
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("velmora-language-menu"));
    m_menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 16px; }").arg(kItemHeight - 2));
    for (const QString& key : VelmoraLocaleResolver::canonicalKeys()) {
        QAction* item = m_menu->addAction(labelFor(key));
        item->setData(key);
    }
    // Dismissing the menu chooses nothing; the menu is not marked with the current language.
    connect(m_menu, &QMenu::triggered, this, [this](QAction* item) { choose(item->data().toString()); });
    // A menu keeps itself on the screen, not in the window: in a window lower than the 18
    // languages, the last ones would open below its edge, out of reach. The menu keeps to the
    // window instead, and scrolls where they do not all fit under the selector.
    const QWidget* frame = window();
    const QRect inside(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    const QPoint at = mapToGlobal(isRightToLeft() ? rect().bottomRight() : rect().bottomLeft());
    const int room = inside.bottom() - at.y();
    if (m_menu->sizeHint().height() > room) {
        m_menu->setStyleSheet(m_menu->styleSheet() + QStringLiteral(" QMenu { menu-scrollable: 1; }"));
        m_menu->setMaximumHeight(std::max(room, 3 * kItemHeight));
    }
    m_menu->popup(at);
    // Where the screen moved it (a menu taller than the room below is lifted), it goes back under
    // the selector, its start at the selector's start and its far end inside the window.
    const int width = m_menu->width();
    const int left = isRightToLeft() ? at.x() - width : at.x();
    m_menu->move(std::clamp(left, inside.left(), std::max(inside.left(), inside.right() + 1 - width)), at.y());
    return m_menu;
}

void VelmoraLanguageSelector::choose(const QString& canonicalKey)
{
    if (!MyUtils::preventDoubleTap())
        return;
    if (auto* service = VelmoraLocaleService::to())
        service->applyUserLanguage(canonicalKey);
}
