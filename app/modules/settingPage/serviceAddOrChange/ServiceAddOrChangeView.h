#pragma once

#include <QWidget>

class ServiceAddOrChangeController;

// "Add": the agent's code with its lookup button, the found agent's name, phone and address, and
// the bottom Confirm that binds it.
class ServiceAddOrChangeView : public QWidget {
    Q_OBJECT
public:
    explicit ServiceAddOrChangeView(QWidget* parent = nullptr);

private:
    ServiceAddOrChangeController* c;
};
