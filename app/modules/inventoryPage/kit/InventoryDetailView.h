#pragma once

#include <QWidget>

#include <functional>

class InventoryDetailController;
class QStackedWidget;
namespace toolkit {
class PageFrame;
}

// A saved stock document: code, date, shop, operator, memo, one row per line with its quantity,
// and the document's own total; a spinner while loading, the retry icon after a failure.
class InventoryDetailView : public QWidget {
    Q_OBJECT
public:
    explicit InventoryDetailView(InventoryDetailController* controller, QWidget* parent = nullptr);

    // The wide body (no title bar, the lines as a table): only for amount bodies in a wide window.
    bool isWide() const { return m_wide; }
protected:
    // A detail whose document the kit does not know builds its scrolling column itself; it is
    // built anew after every load.
    InventoryDetailView(InventoryDetailController* controller, std::function<QWidget*()> document, QWidget* parent);
    toolkit::PageFrame* frame() const { return m_frame; }

private:
    QWidget* buildDocument();
    void addQuantityLines(class QVBoxLayout* column);
    void addAmountLines(QVBoxLayout* column);
    QWidget* wideDocument();

    InventoryDetailController* c = nullptr;
    std::function<QWidget*()> m_document;
    toolkit::PageFrame* m_frame = nullptr;
    QStackedWidget* m_body = nullptr;
    bool m_wide = false;
};

class QBoxLayout;
class QFrame;
class QLabel;

// The parts of a document's column, for details that build their own.
namespace InventoryDetailParts {
QFrame* rule();
// The document's code as the heading.
QLabel* heading(const QString& code, const char* name);
// "<label>: <value>" (or "<label><colon><value>") on one line, cut with an ellipsis.
QWidget* headerLine(const QString& key, const QString& value, const char* name, const QString& colon = QStringLiteral(": "));
// A text at the start and a figure at the end.
QWidget* figureRow(QWidget* left, const QString& figure, const char* name);
// A scrolling white column of a document to read, its layout returned through `column`: Tab
// stops on it as `name` (the screen's title) and the keys scroll it.
QWidget* scrollingColumn(QBoxLayout*& column, const QString& name);
}  // namespace InventoryDetailParts
