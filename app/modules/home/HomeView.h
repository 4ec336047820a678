#pragma once

#include <QWidget>

// Registered but never opened: an empty page.
class HomeView : public QWidget {
    Q_OBJECT
public:
    explicit HomeView(QWidget* parent = nullptr) : QWidget(parent) {}
};
