#include "toolkit/FocusRing.h"

#include "toolkit/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// Follows which of keyboard and pointer the user last went about the window with. Keys that only
// change the others (Shift, Ctrl …) say nothing of it.
class FocusModality : public QObject {
public:
    using QObject::QObject;
    bool keyboard = false;

    void noteKeyPress(const QKeyEvent* key)
    {
        if (!isModifierKey(key->key()))
            use(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!isModifierKey(static_cast<QKeyEvent*>(event)->key()))
                use(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            use(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool isModifierKey(int key)
    {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
            || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
    }

    void use(bool keyboardNow)
    {
        if (keyboard == keyboardNow)
            return;
        keyboard = keyboardNow;
        // The focused control draws its mark again, or stops drawing it; a mark drawn by a child
        // of it (a list's current row) is inside its area and repainted with it.
        if (QWidget* focused = QApplication::focusWidget())
            focused->update();
    }
};

FocusModality* focusModality()
{
    static QPointer<FocusModality> modality;
    // A program without widgets (a QCoreApplication only, as the service's own tools and many
    // tests are) has no keyboard focus to follow.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!modality && app) {
        modality = new FocusModality(app);
        app->installEventFilter(modality);
    }
    return modality;
}

void installFocusModality()
{
    focusModality();
}

double relativeLuminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

}  // namespace

// Watching from the start: the first key press of a run already counts.
Q_COREAPP_STARTUP_FUNCTION(installFocusModality)

void FocusRing::paint(QPainter& painter, const QRectF& box, const QColor& background, double corner)
{
    stroke(painter, box, colourOn(background), corner);
}

void FocusRing::stroke(QPainter& painter, const QRectF& box, const QColor& ring, double corner)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring, width));
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2;
    // The pen's middle runs half its width inside the outer edge, round a corner that much less.
    const double middle = std::max(radius, corner - inset);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), middle, middle);
    painter.restore();
}

QColor FocusRing::colourOn(const QColor& background)
{
    const QColor brand = Theme::brand();
    if (contrast(brand, background) >= leastContrast)
        return brand;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return contrast(white, background) >= contrast(black, background) ? white : black;
}

QColor FocusRing::colourBetween(const QColor& inside, const QColor& outside)
{
    const auto least = [&inside, &outside](const QColor& ring) { return std::min(contrast(ring, inside), contrast(ring, outside)); };
    const QColor brand = Theme::brand();
    if (least(brand) >= leastContrast)
        return brand;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return least(white) >= least(black) ? white : black;
}

QColor FocusRing::backgroundOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // A style sheet's background is in the widget's own palette (not in its children's).
        // A "background: transparent" sheet fills with nothing: what shows is further up. Its
        // palette still reads black, and the ring went white on a white dialog card.
        static const QRegularExpression clear(QStringLiteral("background(-color)?\\s*:\\s*transparent"));
        const bool sheetFills = !w->styleSheet().isEmpty() && !w->styleSheet().contains(clear);
        const bool filled = w->autoFillBackground() || (w->testAttribute(Qt::WA_StyledBackground) && sheetFills);
        const QColor colour = w->palette().color(w->backgroundRole());
        if (filled && colour.alpha() > 0)
            return colour;
        if (w->isWindow())
            break;
    }
    return Qt::white;
}

double FocusRing::contrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool FocusRing::shows(const QWidget* widget)
{
    return widget && widget->hasFocus() && keyboardInUse();
}

void FocusRing::noteKeyPress(const QKeyEvent* key)
{
    if (FocusModality* modality = focusModality())
        modality->noteKeyPress(key);
}

bool FocusRing::keyboardInUse()
{
    const FocusModality* modality = focusModality();
    return modality && modality->keyboard;
}

}  // namespace toolkit
