#pragma once

#include "toolkit/Spinner.h"

// The application's loading indicator: the toolkit's spinner in brand blue at a given size.
class LoadingSpinner : public toolkit::Spinner {
    Q_OBJECT
public:
    explicit LoadingSpinner(QWidget* parent = nullptr, int diameter = 36);
};
