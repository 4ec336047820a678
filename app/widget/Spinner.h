#pragma once

#include "toolkit/Spinner.h"

// The application's loading indicator: the toolkit's spinner in brand blue at a given size.
class Spinner : public toolkit::Spinner {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr, int diameter = 36);
};
