#pragma once

#include <QWidget>

// The page of "/terms-of-service": a white title bar with the agreement's name over a progress
// indicator. Nothing in the application opens it.
class TermsOfServiceView : public QWidget {
    Q_OBJECT
public:
    explicit TermsOfServiceView(QWidget* parent = nullptr);
};
