#pragma once

#include <QWidget>

#include <map>

class EditGoodsPricePageController;
class PriceRow;
class QVBoxLayout;

// The floating (type 2) or tiered (type 3) price list: the marker and title of its pricing type,
// and while it is active its tiers and the add button. A tier is one line for single-SKU goods,
// a section with its SKU lines folded under the goods name for goods with several SKUs. Tiers
// added later are appended and deleted ones hidden, so no field is ever made anew under the user.
class TierPriceList : public QWidget {
    Q_OBJECT
public:
    TierPriceList(EditGoodsPricePageController* controller, int type, QWidget* parent = nullptr);

private:
    // The Add button: a tier at the end, which the keyboard moves to.
    void addTier();
    void addMissingTiers();
    QWidget* tier(int key);
    QWidget* singleTier(int key);
    QWidget* variantsTier(int key);
    QWidget* quantity(int key, QWidget* parent);
    QWidget* deleteIcon(int key, QWidget* parent);
    // Names `w` by the tier it belongs to, as its line shows the tier's quantity, kept up to
    // date as the quantity is typed: `before` and `after` stand either side of those words.
    void nameByTier(QWidget* w, PriceRow* first, const QString& before, const QString& after);

    EditGoodsPricePageController* c = nullptr;
    int m_type = 0;
    QWidget* m_header = nullptr;
    QVBoxLayout* m_tiers = nullptr;
    std::map<int, QWidget*> m_built;
};
