#pragma once

#include <QWidget>

class SelectAreaController;

// "Select area": the tenant's duty areas; the current one carries a check mark.
class SelectAreaView : public QWidget {
    Q_OBJECT
public:
    explicit SelectAreaView(QWidget* parent = nullptr);

private:
    QWidget* buildBody();
    SelectAreaController* c;
};
