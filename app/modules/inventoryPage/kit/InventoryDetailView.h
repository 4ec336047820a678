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

private:
    QWidget* buildDocument();

    InventoryDetailController* c = nullptr;
    QStackedWidget* m_body = nullptr;
};
