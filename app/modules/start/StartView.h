#pragma once

#include <QWidget>

// Registered but never opened: a page with a centred progress indicator.
class StartView : public QWidget {
    Q_OBJECT
public:
    explicit StartView(QWidget* parent = nullptr);
};
