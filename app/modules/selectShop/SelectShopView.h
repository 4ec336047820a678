#pragma once

#include <QWidget>

class SelectShopController;

// "Select shop": each area's name with its shops below it; the current shop carries a check mark.
class SelectShopView : public QWidget {
    Q_OBJECT
public:
    explicit SelectShopView(QWidget* parent = nullptr);

private:
    QWidget* buildBody();
    SelectShopController* c;
};
