#include "widget/statistics/SummaryTile.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/numbers/AmountText.h"
#include "widget/AppImage.h"
#include "widget/statistics/Bar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

using toolkit::scaledHeight;
using toolkit::scaledFontSize;
using toolkit::scaledWidth;

namespace {

// The tile pictures ring their middle at 40 % of their edge with a line 3 % of it wide: the disc
// inside the line reaches 38.5 % of the edge from the middle.
constexpr double summaryTileInnerDisc = 0.385;
const QColor summaryTileValueColor(0x29, 0x13, 0x00);

}  // namespace

SummaryTile::SummaryTile(const QString& asset, int edge, QWidget* parent) : toolkit::Label(parent), m_asset(asset)
{
    setFixedSize(edge, edge);
    setAlignment(Qt::AlignCenter);
    setFont(FontStyleConstant::font(500, scaledFontSize(edge > scaledWidth(80) ? 18 : 14)));
    m_chosen = font();
}

void SummaryTile::setValue(const QString& value)
{
    setText(value);
    // The value's backdrop is its text and a margin on each side, with round ends: it keeps
    // inside the disc (a pixel clear of the ring) while half its width does.
    const double room = 2 * (summaryTileInnerDisc * width() - 1);
    const double margin = toolkit::sw(8);
    const auto fits = [&](const QFont& f) {
        const QFontMetricsF fm(f);
        return fm.horizontalAdvance(value) + margin <= room && fm.height() + 2 <= room;
    };
    // Five-percent steps, as the screens' titles take a smaller type; an amount gives up more of
    // its size before it loses a digit.
    QFont fitted = m_chosen;
    for (int step = 1; step <= 10 && !fits(fitted); ++step) {
        fitted = m_chosen;
        fitted.setPixelSize(std::max(1, qRound(m_chosen.pixelSize() * (1.0 - 0.05 * step))));
    }
    m_shown = fits(fitted) ? value : QFontMetricsF(fitted).elidedText(value, Qt::ElideRight, room - margin);
    setFont(fitted);
    update();
}

void SummaryTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(rect(), AppImage::pixmap(m_asset, size(), devicePixelRatioF()));
    if (m_shown.isEmpty())
        return;
    // A soft backdrop under the value, so the artwork's lines never cross the digits.
    const QFontMetricsF fm(font());
    const double w = std::min(width() - 4.0, fm.horizontalAdvance(m_shown) + toolkit::sw(8));
    const double h = fm.height() + 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(QRectF((width() - w) / 2.0, (height() - h) / 2.0, w, h), h / 2.0, h / 2.0);
    // A figure reads left to right in any layout: a negative one keeps its minus in front.
    p.setFont(font());
    p.setPen(summaryTileValueColor);
    p.drawText(rect(), int(Qt::AlignCenter) | Qt::TextForceLeftToRight, m_shown);
}

CaptionWidths captionWidths(SummaryCaptions table, const QString& name)
{
    auto has = [&name](const char* code) { return name.contains(QLatin1String(code)); };
    if (table == SummaryCaptions::Tips) {
        if (has("zh"))
            return {{70, 90, 70}, 42, 42};
        if (has("es"))
            return {{90, 120, 100}, 32, 32};
        if (has("pt"))
            return {{90, 120, 90}, 32, 32};
        if (has("en"))
            return {{90, 110, 90}, 32, 32};
        return {{90, 130, 120}, 32, 0};
    }
    if (has("zh"))
        return {{90, 110, 90}};
    if (has("es") || has("pt") || has("en"))
        return {{100, 120, 100}};
    return {{104, 128, 104}};
}

namespace {

// The design width of the widest piece of `text` that wrapping cannot break (a word, or a run
// between the break chances of a script written without spaces): a box narrower than that lets
// the piece run past its edges, out of its card at the row's ends.
int designWidthOfLongestWord(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int widest = 0;
    int start = 0;
    for (int end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        const QString piece = text.mid(start, end - start).trimmed();
        widest = std::max({widest, fm.horizontalAdvance(piece), fm.boundingRect(QRect(), Qt::AlignLeft, piece).width()});
        start = end;
    }
    return int(std::ceil(widest / toolkit::sw(1)));
}

}  // namespace

CaptionWidths CaptionWidths::fittedTo(int room) const
{
    CaptionWidths out = *this;
    const int boxes = widths[0] + widths[1] + widths[2];
    int excess = startMargin + boxes + endMargin - room;
    for (int* margin : {&out.startMargin, &out.endMargin}) {
        const int taken = std::clamp(excess, 0, *margin);
        *margin -= taken;
        excess -= taken;
    }
    if (excess > 0) {
        for (int& width : out.widths)
            width = width * (boxes - excess) / boxes;
    }
    return out;
}

SummaryFigures::SummaryFigures(SummaryCaptions table, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, scaledHeight(8), 0, 0);
    const char* captionKeys[3] = {"收据", "净销售收入", "平均销售"};
    const QFont captionFont = FontStyleConstant::fontStylew400_12();
    CaptionWidths wanted = captionWidths(table, QLocale::system().name());
    for (int i = 0; i < 3; ++i) {
        int& width = wanted.widths[size_t(i)];
        width = std::max(width, designWidthOfLongestWord(captionFont, tr_(QString::fromUtf8(captionKeys[i]))));
    }
    // The table's widths reach 372 design units for some locales; the card is 343 wide.
    const CaptionWidths widths = wanted.fittedTo(cardWidth);
    auto* tiles = new QHBoxLayout;
    auto* captions = new QHBoxLayout;
    for (QHBoxLayout* row : {tiles, captions})
        row->setContentsMargins(scaledWidth(widths.startMargin), 0, scaledWidth(widths.endMargin), 0);
    const char* assets[3] = {"./images/3.0x/receipt_icon3x.png", "./images/3.0x/sales_icon3x.png",
                             "./images/3.0x/average_icon3x.png"};
    const int edges[3] = {scaledWidth(70), scaledWidth(90), scaledWidth(70)};
    // The tiles' row, then the captions' row under it: made in the order they are seen, so a
    // screen reader going through them meets them as the eye does.
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && table == SummaryCaptions::Tips)  // the tip boxes spread between their margins
            tiles->addStretch(1);
        auto* slot = new QWidget(this);
        slot->setFixedWidth(scaledWidth(widths.widths[size_t(i)]));
        auto* slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        m_tiles[i] = new SummaryTile(QString::fromLatin1(assets[i]), edges[i], slot);
        m_tiles[i]->setObjectName(QStringLiteral("summaryTile"));
        slotLayout->addWidget(m_tiles[i], 0, Qt::AlignHCenter | Qt::AlignBottom);
        tiles->addWidget(slot, 0, Qt::AlignBottom);
        m_captions[i] = tr_(QString::fromUtf8(captionKeys[i]));
        m_tiles[i]->setAccessibleName(m_captions[i]);
    }
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && table == SummaryCaptions::Tips)
            captions->addStretch(1);
        auto* caption = new toolkit::Label(m_captions[i], this);
        caption->setObjectName(QStringLiteral("summaryCaption"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setWordWrap(true);
        caption->setFixedWidth(scaledWidth(widths.widths[size_t(i)]));
        caption->setFont(captionFont);
        caption->setStyleSheet(QStringLiteral("color:#787878;"));
        // The tile above is read with this caption and its figure: alone it would be heard twice.
        toolkit::setDecorative(caption);
        captions->addWidget(caption);
    }
    layout->addLayout(tiles);
    layout->addLayout(captions);
    m_chart = new Bar(this);
    m_chart->setFixedHeight(scaledHeight(200));
    layout->addWidget(m_chart);
}

void SummaryFigures::setSummary(const Json& s, const QString& groupDate)
{
    const bool empty = !s.is_object() || s.empty();
    const char* keys[3] = {"num", "amount", "aveAmount"};
    for (int i = 0; i < 3; ++i) {
        m_tiles[i]->setValue(empty ? QString() : AmountText::format(JsonUtil::number(s, keys[i])));
        // The value sits on the picture and its caption under it: read together, as one figure.
        m_tiles[i]->setAccessibleName(empty ? m_captions[i] : m_captions[i] + QStringLiteral(": ") + m_tiles[i]->text());
    }
    const Json saleList = !empty && s.contains("saleList") && s["saleList"].is_array() ? s["saleList"] : Json::array();
    m_chart->setData(saleList, groupDate);
    emit summaryShown();
}

QString SummaryFigures::spokenText() const
{
    QStringList said;
    for (const SummaryTile* tile : m_tiles)
        said << tile->accessibleName();
    return toolkit::spokenJoin(said);
}
