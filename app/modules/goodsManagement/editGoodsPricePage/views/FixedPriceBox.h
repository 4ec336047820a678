#pragma once

#include <QWidget>

class EditGoodsPricePageController;
class PriceRow;
class QVBoxLayout;

// The fixed price box: the marker and title of fixed pricing, and while it is active the fixed
// price of every SKU followed by the minimum price box. Goods with several SKUs show each list
// folded under the goods name, with one line per SKU once unfolded.
class FixedPriceBox : public QWidget {
    Q_OBJECT
public:
    FixedPriceBox(EditGoodsPricePageController* controller, QWidget* parent = nullptr);

private:
    QWidget* singleBody();
    QWidget* variantsBody();
    // A folding list of SKU lines: `fixed` lists the fixed prices, otherwise the minimums.
    void addVariantList(QVBoxLayout* column, bool fixed, QWidget* parent);
    QWidget* minPriceBox(QWidget* content);

    EditGoodsPricePageController* c = nullptr;
};
