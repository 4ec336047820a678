#include "toolkit/LoadingOverlay.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/ClippedWidgetNode.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace toolkit {

namespace {
QPointer<LoadingOverlay> g_overlay;
std::function<QString()> g_indicatorName;
constexpr int kDots = 12;
const QColor kBox(0, 0, 0, 0xCC);

// A toast is announced: an alert node named by its text. The indicator is a busy node.
class OverlayAccessible : public ClippedWidgetNode {
public:
    explicit OverlayAccessible(LoadingOverlay* overlay) : ClippedWidgetNode(overlay, QAccessible::AlertMessage) {}
    QAccessible::Role role() const override
    {
        auto* overlay = static_cast<LoadingOverlay*>(widget());
        return overlay->isShowingLoading() ? QAccessible::Animation : QAccessible::AlertMessage;
    }
    QString text(QAccessible::Text t) const override
    {
        auto* overlay = static_cast<LoadingOverlay*>(widget());
        if (t == QAccessible::Name)
            return overlay->spokenName();
        return QAccessibleWidget::text(t);
    }
    // A toast is read where its bubble is drawn, not over the whole window it lies on.
    QRect rect() const override
    {
        auto* overlay = static_cast<LoadingOverlay*>(widget());
        if (!overlay->isShowingToast() || !overlay->isVisible())
            return ClippedWidgetNode::rect();
        const QRect bubble = overlay->toastBubble();
        return QRect(overlay->mapToGlobal(bubble.topLeft()), bubble.size());
    }
};

QAccessibleInterface* overlayAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("toolkit::LoadingOverlay") && object && object->isWidgetType())
        return new OverlayAccessible(static_cast<LoadingOverlay*>(object));
    return nullptr;
}

}  // namespace

LoadingOverlay::LoadingOverlay(QWidget* window) : QWidget(window)
{
    g_overlay = this;
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(overlayAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("loadingOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setDecorative(this, true);
    hide();
    window->installEventFilter(this);
    setGeometry(window->rect());
    m_spin.setInterval(80);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_spinStep = (m_spinStep + 1) % kDots;
        update();
    });
    m_toastTimer.setSingleShot(true);
    connect(&m_toastTimer, &QTimer::timeout, this, [this] { dismiss(); });
}

LoadingOverlay* LoadingOverlay::instance()
{
    return g_overlay.data();
}

void LoadingOverlay::showLoading(const QString& text, bool dismissOnTap)
{
    m_text = text;
    m_dismissOnTap = dismissOnTap;
    m_toastTimer.stop();
    m_spin.start();
    setMode(Mode::Loading);
}

void LoadingOverlay::setIndicatorName(std::function<QString()> name)
{
    g_indicatorName = std::move(name);
}

QString LoadingOverlay::spokenName() const
{
    if (m_text.isEmpty() && m_mode == Mode::Loading && g_indicatorName)
        return g_indicatorName();
    return m_text;
}

int LoadingOverlay::readingTimeMs(const QString& text)
{
    constexpr int base = 1000;
    constexpr int perCharacter = 60;
    constexpr int longest = 7000;
    // Characters as the reader sees them: a surrogate pair counts once.
    qsizetype characters = 0;
    for (const QChar c : text)
        characters += c.isLowSurrogate() ? 0 : 1;
    const qsizetype wanted = base + perCharacter * std::min<qsizetype>(characters, longest);
    return int(std::clamp<qsizetype>(wanted, toastMs, longest));
}

void LoadingOverlay::showToast(const QString& text, int durationMs)
{
    m_text = text;
    m_dismissOnTap = false;
    m_spin.stop();
    m_toastTimer.start(durationMs);
    // Readers announce an alert as it appears: over the indicator or another toast the layer
    // shows already, so it goes and comes back as this alert, text and bubble set before.
    if (isVisible()) {
        // The indicator held the focus: the control under it takes it back before the layer
        // goes, or hiding would send it on to whatever comes next.
        if (window()->focusWidget() == this)
            giveFocusBack(m_focusBefore);
        m_mode = Mode::Toast;
        hide();
    }
    setMode(Mode::Toast);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void LoadingOverlay::dismiss()
{
    m_spin.stop();
    m_toastTimer.stop();
    m_text.clear();
    setMode(Mode::None);
}

void LoadingOverlay::setMode(Mode mode)
{
    m_mode = mode;
    // Showing nothing, the layer is no empty alert in the tree.
    setDecorative(this, mode == Mode::None);
    if (mode == Mode::None) {
        releaseFocus();  // while the layer is still shown: hiding it would move its focus on
        hide();
    } else {
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        show();
        raise();
        holdFocus();
    }
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    update();
    emit stateChanged();
}

void LoadingOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = messageFont();
    p.setFont(f);
    const QFontMetrics fm(f);
    if (m_mode == Mode::Loading) {
        p.fillRect(rect(), QColor(0, 0, 0, 128));
        const int indicator = 40;
        // The text's room is its own laid-out size, rounded up, wrapped only past the window's
        // width: a width rounded down by a fraction of a pixel would cut its last letters.
        const QRect textSize = m_text.isEmpty() ? QRect()
            : fm.boundingRect(QRect(0, 0, std::max(40, width() - 80), 10000), Qt::TextWordWrap | Qt::AlignCenter, m_text);
        const int boxW = std::max(indicator + 40, textSize.width() + 2 + 40);
        const int boxH = indicator + 40 + (m_text.isEmpty() ? 0 : textSize.height() + 12);
        const QRect box((width() - boxW) / 2, (height() - boxH) / 2, boxW, boxH);
        QPainterPath path;
        path.addRoundedRect(box, 5, 5);
        p.fillPath(path, kBox);
        // Fading circle: twelve dots whose opacity trails behind the leading one.
        const QPointF centre(box.center().x(), box.top() + 20 + indicator / 2.0);
        for (int i = 0; i < kDots; ++i) {
            const double angle = (2 * M_PI * i) / kDots;
            const QPointF dot = centre + QPointF(std::sin(angle), -std::cos(angle)) * (indicator / 2.0 - 4);
            const int age = (m_spinStep - i + kDots) % kDots;
            QColor c(Qt::white);
            c.setAlphaF(1.0 - double(age) / kDots);
            p.setBrush(c);
            p.setPen(Qt::NoPen);
            p.drawEllipse(dot, 3.5, 3.5);
        }
        if (!m_text.isEmpty()) {
            p.setPen(Qt::white);
            p.drawText(QRect(box.left() + 20, box.bottom() - 20 - textSize.height(), box.width() - 40, textSize.height()),
                       Qt::TextWordWrap | Qt::AlignCenter, m_text);
        }
    } else if (m_mode == Mode::Toast) {
        const QRect box = toastBubble();
        QPainterPath path;
        path.addRoundedRect(box, 5, 5);
        p.fillPath(path, kBox);
        p.setPen(Qt::white);
        p.drawText(box.adjusted(16, 10, -16, -10), Qt::TextWordWrap | Qt::AlignCenter, m_text);
    }
}

QFont LoadingOverlay::messageFont() const
{
    QFont f = font();
    f.setPixelSize(14);
    return f;
}

QRect LoadingOverlay::toastBubble() const
{
    const QFontMetrics fm(messageFont());
    const int maxWidth = std::max(100, width() - 80);
    const QRect textRect = fm.boundingRect(QRect(0, 0, maxWidth, 10000), Qt::TextWordWrap | Qt::AlignCenter, m_text);
    return QRect((width() - textRect.width() - 32) / 2, height() - 80 - textRect.height() - 20, textRect.width() + 32,
                 textRect.height() + 20);
}

void LoadingOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void LoadingOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_mode == Mode::Loading && m_dismissOnTap)
        dismiss();
}

// Keeps the page below from starting anything while something shows: an application filter
// drops shortcuts meant for the page and, under the indicator, its keys too, so a focused button
// cannot be pressed with Space while a request runs. Under a toast the keys go on to the focused
// control as they do without it. The indicator also takes the focus (remembering where it was); a
// toast leaves it where it is, so the control the user is on keeps it, and a click on the toast's
// mask does not take it either.
void LoadingOverlay::holdFocus()
{
    if (!m_blocking) {
        m_blocking = true;
        qApp->installEventFilter(this);
    }
    // Where the focus goes back to (unless the indicator holds it already: then it is known).
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window()->focusWidget();
    if (focused != this)
        m_focusBefore = (focused && isBelow(focused)) ? focused : nullptr;
    if (m_mode == Mode::Toast) {
        setFocusPolicy(Qt::NoFocus);
        // The indicator held the focus and a toast replaced it: the field gets it back now.
        if (window()->focusWidget() == this)
            giveFocusBack(m_focusBefore);
        return;
    }
    setFocusPolicy(Qt::StrongFocus);
    if (QApplication::focusWidget() != this)
        setFocus(Qt::OtherFocusReason);
}

void LoadingOverlay::releaseFocus()
{
    if (!m_blocking)
        return;
    m_blocking = false;
    qApp->removeEventFilter(this);
    QPointer<QWidget> before = m_focusBefore;
    m_focusBefore = nullptr;
    if (window()->focusWidget() != this)
        return;  // a toast left the focus with the user, who may have moved it
    giveFocusBack(before);
}

void LoadingOverlay::giveFocusBack(const QPointer<QWidget>& before)
{
    if (before && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

bool LoadingOverlay::isBelow(QObject* object) const
{
    if (!object || !object->isWidgetType() || !parentWidget())
        return false;
    auto* widget = static_cast<QWidget*>(object);
    return widget != this && parentWidget()->isAncestorOf(widget);
}


void LoadingOverlay::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void LoadingOverlay::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

bool LoadingOverlay::focusNextPrevChild(bool)
{
    return true;  // Tab stays on the layer
}

bool LoadingOverlay::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && m_mode != Mode::None) {
        event->accept();  // a shortcut of the page must not fire under the layer
        return true;
    }
    return QWidget::event(event);
}

bool LoadingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (m_blocking && watched != this && isBelow(watched)) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A toast has no mask for the keys: each goes where it goes without it (typed into
            // the field, Return and Space pressing the focused control, Return a dialog's
            // default button, Esc cancelling), so a key pressed while a message shows is
            // never lost. Under the indicator nothing of the page may start.
            if (m_mode == Mode::Toast)
                break;
            event->accept();
            return true;
        case QEvent::ShortcutOverride:
            // Accepted, so no shortcut fires and the key comes as a key press to the focus.
        case QEvent::Shortcut:
            event->accept();
            return true;
        case QEvent::FocusIn:
            if (m_mode == Mode::Toast)
                break;  // the user moved between fields with the keyboard
            // Something below asked for the focus (a page finished loading): it gets it back
            // when the layer hides.
            m_focusBefore = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(this, [this] {
                if (m_blocking)
                    setFocus(Qt::OtherFocusReason);
            }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded && isVisible())
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace toolkit
