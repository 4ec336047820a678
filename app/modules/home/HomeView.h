#pragma once

#include <QPalette>
#include <QWidget>

// Registered but never opened: an empty page, white like every page of the app.
class HomeView : public QWidget {
    Q_OBJECT
public:
    explicit HomeView(QWidget* parent = nullptr) : QWidget(parent)
    {
        setAutoFillBackground(true);
        QPalette page = palette();
        page.setColor(QPalette::Window, Qt::white);
        setPalette(page);
    }
};
