#include "support/ScreenCheck.h"

#include "toolkit/Label.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "widget/SingleLineElidedLabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

// A paint engine that draws nothing but keeps each text run: its characters, the glyphs'
// coverage drawn without any clip, and the clip the painter had.
class TextRecorderEngine : public QPaintEngine {
public:
    TextRecorderEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<DrawnText> runs;
    QRect device;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // A painter on a device of this kind is left with no direction ("auto") where one on the
    // screen has the application's, so a text aligned to its leading edge would be laid out at
    // the other side of a mirrored screen from where it shows. The painter brings its state here
    // before it lays out any text.
    void updateState(const QPaintEngineState&) override
    {
        if (QPainter* p = painter(); p && p->layoutDirection() == Qt::LayoutDirectionAuto)
            p->setLayoutDirection(QGuiApplication::layoutDirection());
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        QPainter* painter = this->painter();
        if (!painter || item.text().isEmpty())
            return;
        const QTransform toDevice = painter->deviceTransform();
        const qreal ascent = item.ascent();
        const qreal descent = item.descent();
        const QRectF line(p.x(), p.y() - ascent, item.width(), ascent + descent);
        const QRect box = toDevice.mapRect(line).toAlignedRect();
        // Marks above and below a line and overhanging italics reach past the line box.
        const int pad = int(std::ceil(ascent + descent)) + 4;
        const QRect canvas = box.adjusted(-pad, -pad, pad, pad);
        if (canvas.isEmpty())
            return;
        QImage scratch(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
        {
            QPainter s(&scratch);
            s.setRenderHints(painter->renderHints());
            s.setTransform(toDevice * QTransform::fromTranslate(-canvas.left(), -canvas.top()));
            s.setPen(Qt::white);
            s.drawTextItem(p, item);
        }
        QRect inkLocal;
        for (int y = 0; y < scratch.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < scratch.width(); ++x)
                if (qAlpha(line[x]) > 96)
                    inkLocal |= QRect(x, y, 1, 1);
        }
        if (inkLocal.isEmpty())
            return;  // blanks only
        DrawnText run;
        run.text = item.text();
        run.box = box;
        run.ink = inkLocal.translated(canvas.topLeft());
        run.coverage = scratch.copy(inkLocal);
        QRegion visible = systemClip().isEmpty() ? QRegion(device) : systemClip();
        if (painter->hasClipping())
            visible &= toDevice.map(painter->clipRegion());
        run.visible = visible;
        if (QPaintDevice* drawnOn = painter->device(); drawnOn && drawnOn->devType() == QInternal::Widget)
            run.widget = static_cast<QWidget*>(drawnOn);
        runs.push_back(std::move(run));
    }
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QWidget* like) : m_like(like) { m_engine.device = QRect(QPoint(), like->size()); }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<DrawnText> take() { return std::move(m_engine.runs); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_like->width();
        case PdmHeight: return m_like->height();
        case PdmWidthMM: return m_like->widthMM();
        case PdmHeightMM: return m_like->heightMM();
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: return m_like->logicalDpiX();
        case PdmDpiY: return m_like->logicalDpiY();
        case PdmPhysicalDpiX: return m_like->physicalDpiX();
        case PdmPhysicalDpiY: return m_like->physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QWidget* m_like;
    mutable TextRecorderEngine m_engine;
};

// Relative luminance of a colour (sRGB).
double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double ratio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

QString where(QWidget* layer, QWidget* w)
{
    QStringList chain;
    for (QWidget* p = w; p && p != layer; p = p->parentWidget()) {
        const QString name = p->objectName();
        chain.prepend(name.isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : name);
        if (chain.size() == 3)
            break;
    }
    return chain.join(QLatin1Char('/'));
}

QRect rectIn(QWidget* layer, QWidget* w)
{
    return QRect(w->mapTo(layer, QPoint(0, 0)), w->size());
}

// Where an icon button draws its icon, in `layer`: the icon's square in the middle of the button. A
// button scrolled partly out of sight (a sliver of it at a scrolling page's end) is judged once
// its icon shows whole: the sliver holds none of the drawing.
QRect iconArea(QWidget* layer, const QAbstractButton* button)
{
    const QSize icon = button->iconSize().boundedTo(button->size());
    const QPoint inset((button->width() - icon.width()) / 2, (button->height() - icon.height()) / 2);
    return QRect(button->mapTo(layer, inset), icon);
}

// The widget that painted a run: the deepest child under its line box's centre, or under the
// middle of what shows of it when that centre is clipped away (a row half under a list's end).
QWidget* painterOf(QWidget* layer, const DrawnText& run)
{
    QPoint at = run.box.center();
    if (!run.visible.contains(at)) {
        const QRect shown = (run.visible & run.ink).boundingRect();
        if (!shown.isEmpty())
            at = shown.center();
    }
    QWidget* w = layer->childAt(at);
    return w ? w : layer;
}

// The widget that drew a run where it is known: the one on top at its place may be a floating
// control over it (an add button over a list's last row), whose own box says nothing of the run.
QWidget* paintedBy(QWidget* layer, const DrawnText& run)
{
    return run.widget && layer->isAncestorOf(run.widget) ? run.widget : painterOf(layer, run);
}

// Whether a run is drawn by a disabled control, or in a cell of a list or table that cannot be
// chosen (a calendar's days outside its range).
bool inactive(QWidget* layer, QWidget* painter, const DrawnText& run)
{
    if (!painter->isEnabled())
        return true;
    auto* view = qobject_cast<QAbstractItemView*>(painter->parentWidget());
    if (!view || view->viewport() != painter || !view->model())
        return false;
    const QModelIndex cell = view->indexAt(painter->mapFrom(layer, run.box.center()));
    return cell.isValid() && !(view->model()->flags(cell) & Qt::ItemIsEnabled);
}

// Whether another widget lies over the part of a run that shows (a floating add button over a
// list row) while the run's list can scroll it out from under.
bool underFloating(QWidget* layer, QWidget* painter, const DrawnText& run)
{
    QWidget* on = painterOf(layer, run);
    if (on == painter || on->isAncestorOf(painter) || painter->isAncestorOf(on))
        return false;
    for (QWidget* w = painter; w && w != layer; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->verticalScrollBar()->maximum() > 0)
            return true;
    return false;
}

}  // namespace

bool cutOnlyWhereItScrolls(QWidget* layer, const DrawnText& run)
{
    const QRect ink = run.ink.adjusted(1, 1, -1, -1);
    for (QWidget* w = paintedBy(layer, run); w && w != layer; w = w->parentWidget()) {
        const QRect r = rectIn(layer, w);
        if (r.contains(ink))
            continue;
        auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        if (!area || area->viewport() != w)
            area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area)
            return false;
        const bool across = ink.left() < r.left() || ink.right() > r.right();
        const bool along = ink.top() < r.top() || ink.bottom() > r.bottom();
        const bool scrollsDown = area->verticalScrollBar()->maximum() > 0;
        const bool scrollsAcross = area->horizontalScrollBar()->maximum() > 0;
        return !(across && !scrollsAcross) && !(along && !scrollsDown);
    }
    return false;
}

namespace {

bool ellipsisAtStart(QString text)
{
    text = text.trimmed();
    static const QString dots = QString(QChar(0x2026));
    return text.size() > 1 && text.startsWith(dots) && !text.endsWith(dots);
}

}  // namespace

std::vector<DrawnText> drawnTexts(QWidget* layer)
{
    TextRecorder recorder(layer);
    layer->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    return recorder.take();
}

bool inkCut(const DrawnText& run)
{
    return !QRegion(run.ink.adjusted(1, 1, -1, -1)).subtracted(run.visible).isEmpty();
}

namespace {

// The glyphs' pixels and the ground's pixels of a run in `shot` (ground: away from every glyph).
void splitRun(const DrawnText& run, const QImage& shot, std::vector<QRgb>& ink, std::vector<QRgb>& ground)
{
    const QRect around = run.box.united(run.ink).adjusted(-2, -2, 2, 2) & shot.rect();
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (!run.visible.contains(QPoint(x, y)))
                continue;
            // Coverage of the glyphs here and at the neighbouring pixels.
            int here = 0, near = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint c(x + dx - run.ink.left(), y + dy - run.ink.top());
                    const int a = run.coverage.rect().contains(c) ? qAlpha(run.coverage.pixel(c)) : 0;
                    near = std::max(near, a);
                    if (dx == 0 && dy == 0)
                        here = a;
                }
            }
            if (here > 200)
                ink.push_back(shot.pixel(x, y));
            else if (near == 0)
                ground.push_back(shot.pixel(x, y));
        }
    }
}

std::vector<double> luminances(const std::vector<QRgb>& colours)
{
    std::vector<double> out;
    for (QRgb c : colours)
        out.push_back(luminance(c));
    return out;
}

}  // namespace

double textContrast(const DrawnText& run, const QImage& shot)
{
    std::vector<QRgb> ink, ground;
    splitRun(run, shot, ink, ground);
    if (ink.size() < 3 || ground.size() < 3)
        return 0;
    return ratio(median(luminances(ink)), median(luminances(ground)));
}

QRgb textGround(const DrawnText& run, const QImage& shot)
{
    std::vector<QRgb> ink, ground;
    splitRun(run, shot, ink, ground);
    std::map<QRgb, int> counts;
    for (QRgb c : ground)
        ++counts[c | 0xff000000u];
    if (counts.empty())
        return 0;
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

double areaContrast(const QImage& shot, const QRect& area)
{
    const QRect r = area & shot.rect();
    if (r.isEmpty())
        return 0;
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const double lg = luminance(ground);
    // The drawing's own colour: the most distinct of the pixels that make up at least a few dots,
    // so a stray anti-aliased pixel does not count.
    std::vector<double> ratios;
    for (const auto& [colour, n] : counts)
        for (int i = 0; i < n; ++i)
            ratios.push_back(ratio(luminance(colour), lg));
    std::sort(ratios.begin(), ratios.end(), std::greater<>());
    return ratios.size() > 4 ? ratios[4] : 1;
}

bool hasCjk(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // The corner brackets around the agreement links stay in every language's table, and the
        // full-width colon follows a label in every language ("Stock：", "Total：").
        if (u == 0x300a || u == 0x300b || u == 0xff1a)
            continue;
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x3400 && u <= 0x4dbf) || (u >= 0x4e00 && u <= 0x9fff)
            || (u >= 0xff00 && u <= 0xff60))
            return true;
    }
    return false;
}

QStringList lookAt(QWidget* window, QWidget* layer, const LookOptions& options)
{
    QStringList faults;
    const QPoint origin = layer->isWindow() ? QPoint() : layer->mapTo(window, QPoint(0, 0));
    const QImage shot = (layer->isWindow() ? layer->grab() : window->grab(QRect(origin, layer->size())))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    auto quoted = [](const QString& text) { return QLatin1Char('"') + text.left(40) + QLatin1Char('"'); };
    auto foreign = [&options](const QString& text) {
        return !options.cjkScreen && hasCjk(text) && !(options.isData && options.isData(text.trimmed()));
    };

    for (const DrawnText& run : drawnTexts(layer)) {
        if ((run.visible & run.ink).isEmpty() || !run.visible.intersects(QRect(QPoint(), layer->size())))
            continue;
        const QString at = where(layer, painterOf(layer, run));
        if (inkCut(run) && !cutOnlyWhereItScrolls(layer, run)) {
            const QRect shown = (run.visible & run.ink).boundingRect();
            faults << QStringLiteral("cut: %1 drawn %2x%3, %4x%5 of it shows (%6)")
                          .arg(quoted(run.text))
                          .arg(run.ink.width())
                          .arg(run.ink.height())
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(at);
        }
        // A control's text must stand out (3:1); a plain text may be the quieter grey of a note
        // or a hint (an empty field's placeholder), but never close to the colour behind it. A
        // disabled control or cell is drawn faint on purpose and asks for no contrast, and a
        // text a floating control lies over in a list is read once scrolled out from under it.
        QWidget* painter = paintedBy(layer, run);
        auto* field = qobject_cast<QLineEdit*>(painter);
        const bool hint = field && field->text().isEmpty();
        const bool onControl = qobject_cast<QAbstractButton*>(painter) || (field && !hint);
        // A run of punctuation alone (a colon set apart by the writing direction) is too thin for
        // its pixels to say anything: its words are measured in their own runs.
        const bool wordless = std::none_of(run.text.begin(), run.text.end(), [](QChar c) { return c.isLetterOrNumber(); });
        const double contrast = wordless || inactive(layer, painter, run) || underFloating(layer, painter, run) ? 0 : textContrast(run, shot);
        if (contrast > 0 && contrast < (onControl ? 3.0 : 2.0))
            faults << QStringLiteral("contrast: %1 at %2:1 against its ground (%3)").arg(quoted(run.text)).arg(contrast, 0, 'f', 2).arg(at);
        if (ellipsisAtStart(run.text))
            faults << QStringLiteral("elided: %1 loses its start (%2)").arg(quoted(run.text), at);
        if (foreign(run.text))
            faults << QStringLiteral("language: text %1 (%2)").arg(quoted(run.text), at);
    }

    const QRect inside = layer->isWindow() ? window->frameGeometry() : QRect(QPoint(), window->size());
    QList<QWidget*> widgets = layer->findChildren<QWidget*>();
    widgets.prepend(layer);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(layer) && w != layer)
            continue;
        // What of it shows, each ancestor but the window clipping it.
        QRect shown = rectIn(layer, w);
        for (QWidget* p = w->parentWidget(); p && p != layer->parentWidget() && !p->isWindow(); p = p->parentWidget())
            shown &= rectIn(layer, p);
        if (shown.isEmpty())
            continue;
        const QString at = where(layer, w);
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || w == layer;
        const QRect inWindow = layer->isWindow() ? shown.translated(layer->geometry().topLeft()) : shown.translated(origin);
        if (control && !inside.contains(inWindow))
            faults << QStringLiteral("outside: %1 reaches past the window (%2)").arg(QString::fromLatin1(w->metaObject()->className()), at);
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isEnabled() && !b->icon().isNull() && b->text().trimmed().isEmpty()
                                                            && shown.contains(iconArea(layer, b))) {
            const double c = areaContrast(shot, shown);
            if (c < 3.0)
                faults << QStringLiteral("contrast: icon %1 at %2:1 against its ground (%3)")
                              .arg(quoted(b->accessibleName()))
                              .arg(c, 0, 'f', 2)
                              .arg(at);
        }
        for (const QString& said : {toolkit::plainToolTip(w), w->accessibleName(), w->accessibleDescription()})
            if (foreign(said))
                faults << QStringLiteral("language: tooltip or accessible name %1 (%2)").arg(quoted(said), at);
        QString full, shownText;
        if (auto* e = qobject_cast<SingleLineElidedLabel*>(w))
            full = e->fullText(), shownText = e->text();
        else if (auto* e = qobject_cast<toolkit::MultiLineElidedLabel*>(w))
            full = e->fullText(), shownText = e->text();
        if (!full.isEmpty() && shownText != full && shownText.contains(QChar(0x2026))) {
            QString kept = shownText;
            // A word broken at a line's end carries a hyphen the text does not hold.
            kept.remove(QChar(0x2026)).remove(QChar(0x200b)).remove(QLatin1Char('\n')).remove(QLatin1Char('-'));
            QString whole = full;
            whole.remove(QChar(0x200b)).remove(QLatin1Char('\n')).remove(QLatin1Char('-'));
            if (!whole.simplified().remove(QLatin1Char(' ')).startsWith(kept.simplified().remove(QLatin1Char(' '))))
                faults << QStringLiteral("elided: %1 shown as %2, not cut at its end (%3)").arg(quoted(full), quoted(shownText), at);
        }
    }
    faults.removeDuplicates();
    return faults;
}

namespace {

QString identity(QWidget* layer, QWidget* w)
{
    QStringList chain;
    for (QWidget* p = w; p && p != layer; p = p->parentWidget()) {
        int index = 0;
        if (QWidget* parent = p->parentWidget())
            for (QObject* sibling : parent->children()) {
                if (sibling == p)
                    break;
                if (sibling->metaObject() == p->metaObject())
                    ++index;
            }
        chain.prepend(QStringLiteral("%1:%2#%3").arg(QString::fromLatin1(p->metaObject()->className()), p->objectName()).arg(index));
    }
    return chain.join(QLatin1Char('/'));
}

// The text a field holds (not its placeholder) and the widget that paints it: a one-line field
// paints on itself, a plain or rich editor on its viewport. Empty for any other widget.
std::pair<QString, QWidget*> fieldValue(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return {line->echoMode() == QLineEdit::Normal ? line->text() : QString(), line};
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return {plain->toPlainText(), plain->viewport()};
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return {rich->toPlainText(), rich->viewport()};
    return {};
}

// Each visible one-line label of `layer` with its ink and its row (the parent's box), then each
// visible field holding a value with the ink of that value and the field's own box as its row:
// the value of a field opens at the field's edge as a label opens its row.
template <class Fn>
void eachLabelInk(QWidget* layer, Fn fn)
{
    const auto runs = drawnTexts(layer);
    for (QWidget* w : layer->findChildren<QWidget*>()) {
        const auto [value, canvas] = fieldValue(w);
        if (value.trimmed().isEmpty() || !w->isVisibleTo(layer))
            continue;
        const QRect box = rectIn(layer, canvas);
        QRect ink;
        for (const DrawnText& run : runs)
            if ((run.widget == canvas || (!run.widget && box.contains(run.box.center()))) && (run.visible & run.ink).intersects(box))
                ink |= run.ink & box;
        if (ink.isEmpty() || std::abs((ink.left() - box.left()) - (box.right() - ink.right())) <= 2)
            continue;
        fn(w, value, ink, box);
    }
    for (QLabel* label : layer->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(layer) || label->text().trimmed().isEmpty() || !label->parentWidget())
            continue;
        const QRect box = rectIn(layer, label);
        QRect ink;
        int lines = 0;
        for (const DrawnText& run : runs)
            if (box.contains(run.box.center()) && (run.visible & run.ink).intersects(box))
                ink |= run.ink & box, ++lines;
        if (ink.isEmpty() || ink.height() > 2 * label->fontMetrics().height())
            continue;
        // A text centred in its box has no leading edge to keep.
        if (std::abs((ink.left() - box.left()) - (box.right() - ink.right())) <= 2)
            continue;
        fn(label, label->text(), ink, rectIn(layer, label->parentWidget()));
    }
}

}  // namespace

std::map<QString, int> leadingGaps(QWidget* layer)
{
    std::map<QString, int> out;
    eachLabelInk(layer, [&](QWidget* label, const QString&, const QRect& ink, const QRect& row) {
        // Only texts that open their row: a figure closing it keeps to the other edge.
        if (ink.left() - row.left() < row.width() / 2)
            out[identity(layer, label)] = ink.left() - row.left();
    });
    return out;
}

QStringList offLeadingEdge(QWidget* layer, const std::map<QString, int>& reference)
{
    QStringList out;
    eachLabelInk(layer, [&](QWidget* label, const QString& text, const QRect& ink, const QRect& row) {
        const auto it = reference.find(identity(layer, label));
        if (it == reference.end())
            return;
        const int gap = row.right() - ink.right();
        if (gap > it->second + std::max(16, row.width() / 10))
            out << QStringLiteral("leading: \"%1\" starts %2 px from its row's leading edge, %3 px in the left-to-right reading (%4)")
                       .arg(text.left(40))
                       .arg(gap)
                       .arg(it->second)
                       .arg(where(layer, label));
    });
    return out;
}

}  // namespace testsupport
