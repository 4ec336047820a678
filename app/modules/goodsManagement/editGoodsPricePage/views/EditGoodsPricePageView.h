#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

class EditGoodsPricePageController;
class QStackedWidget;

// The price editor's screen. Portrait: a title bar with the save action over the content;
// landscape: a top bar of its own over a centred column. The content is the progress indicator,
// the error page or the goods name with the fixed, floating and tiered price boxes. Every way
// back asks in the leave dialog first.
class EditGoodsPricePageView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit EditGoodsPricePageView(QWidget* parent = nullptr);

    bool runBack() override;

private:
    QWidget* vPage(bool landscape);
    QWidget* content();
    QWidget* goodsNameBox(QWidget* parent);

    EditGoodsPricePageController* c = nullptr;
};
