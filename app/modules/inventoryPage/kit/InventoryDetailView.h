#pragma once

#include <QWidget>

class InventoryDetailController;
class QStackedWidget;

// A saved stock document: code, date, shop, operator, memo, one row per line with its quantity,
// and the document's own total; a spinner while loading, the retry icon after a failure.
class InventoryDetailView : public QWidget {
    Q_OBJECT
public:
    explicit InventoryDetailView(InventoryDetailController* controller, QWidget* parent = nullptr);

    // The wide body (no title bar, the lines as a table): only for amount bodies in a wide window.
    bool isWide() const { return m_wide; }

private:
    QWidget* buildDocument();
    void addQuantityLines(class QVBoxLayout* column);
    void addAmountLines(QVBoxLayout* column);
    QWidget* wideDocument();

    InventoryDetailController* c = nullptr;
    QStackedWidget* m_body = nullptr;
    bool m_wide = false;
};
