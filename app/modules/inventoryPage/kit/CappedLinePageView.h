#pragma once

#include <QWidget>

class CappedLinePageController;
class QStackedWidget;

// The screen: the title with the save text, the spinner, retry icon or the lines (label at the
// leading end, quantity field at the trailing end) under an item/quantity header, and the memo; the
// save text opens the confirmation, whose confirm runs the submission and then closes the page.
class CappedLinePageView : public QWidget {
    Q_OBJECT
public:
    explicit CappedLinePageView(CappedLinePageController* controller, QWidget* parent = nullptr);

    void confirm();

private:
    void build();

    CappedLinePageController* c = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_content = nullptr;
};
