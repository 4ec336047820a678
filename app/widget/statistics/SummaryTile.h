#pragma once

#include "toolkit/Json.h"
#include "toolkit/Label.h"

#include <QFont>
#include <QString>

#include <array>

class Bar;

// A summary tile: its picture with the value centred over it, inside the ring the picture draws.
class SummaryTile : public toolkit::Label {
    Q_OBJECT
public:
    SummaryTile(const QString& asset, int edge, QWidget* parent = nullptr);

    // Shows `value` (its text) in the tile's type, or in a smaller one where it would reach the
    // ring: down to half the type, and only then cut with an ellipsis.
    void setValue(const QString& value);
    // The value as drawn: whole, or cut in the smallest type.
    QString shownValue() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_asset;
    QFont m_chosen;
    QString m_shown;
};

// Widths (design units) of the three caption boxes under the tiles, and the row's outer margins.
struct CaptionWidths {
    std::array<int, 3> widths;
    int startMargin = 0;
    int endMargin = 0;

    // The same row within `room` design units: as it is when it fits; else the margins give way
    // first and then the boxes narrow alike, so no caption runs past its card.
    CaptionWidths fittedTo(int room) const;
};

// The caption widths follow the operating system's locale name (not the display language), so
// that the longer translations of those locales fit. The sales overview and the tip overview
// each have their own table.
enum class SummaryCaptions { Sales, Tips };
CaptionWidths captionWidths(SummaryCaptions table, const QString& systemLocaleName);

// The content of a statistics summary card: the three tiles (receipts, net sales, average sale)
// with their captions, and the bar chart of the buckets.
class SummaryFigures : public QWidget {
    Q_OBJECT
public:
    // The width of the summary card that holds them, in design units.
    static constexpr int cardWidth = 343;

    SummaryFigures(SummaryCaptions table, QWidget* parent = nullptr);

    // The figures of a summary ("num", "amount", "aveAmount", "saleList"); an empty summary shows
    // empty tiles and an empty chart.
    void setSummary(const Json& summary, const QString& groupDate);
    Bar* chart() const { return m_chart; }
    // The three figures as a screen reader says them, each caption with its value.
    QString spokenText() const;

signals:
    // New figures are on the tiles.
    void summaryShown();

private:
    SummaryTile* m_tiles[3] = {};
    QString m_captions[3];
    Bar* m_chart = nullptr;
};
