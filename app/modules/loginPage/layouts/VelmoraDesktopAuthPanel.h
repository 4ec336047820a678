#pragma once

#include <QColor>
#include <QWidget>

// The right part of a wide account layout: a white column of the header above the content.
class VelmoraDesktopAuthPanel : public QWidget {
    Q_OBJECT
public:
    VelmoraDesktopAuthPanel(const QColor& color, QWidget* header, QWidget* content, QWidget* parent = nullptr);
};
