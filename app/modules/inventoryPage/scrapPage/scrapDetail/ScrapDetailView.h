#pragma once

#include <QWidget>

class ScrapDetailController;
class QStackedWidget;

// A saved damage report: number, date, shop, operator, memo, each line with its loss value and
// the figures it comes from, then every photo of the report, each filling a 150 × 150 square.
class ScrapDetailView : public QWidget {
    Q_OBJECT
public:
    static constexpr int photoEdge = 150;

    explicit ScrapDetailView(QWidget* parent = nullptr);

private:
    QWidget* buildReport();

    ScrapDetailController* c = nullptr;
    QStackedWidget* m_body = nullptr;
};
