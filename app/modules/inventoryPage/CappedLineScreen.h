#pragma once

#include "modules/inventoryPage/kit/CappedLinePageView.h"
#include "toolkit/Navigator.h"

// A capped-line page as a route shows it (purchase receiving, purchase return, transfer
// receiving). Esc leaves it like its back arrow only while every field is as the page filled it
// and the memo is empty; a typed quantity or memo keeps the page open under Esc. The back arrow
// leaves at once.
class CappedLineScreen : public CappedLinePageView, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit CappedLineScreen(CappedLinePageController* controller, QWidget* parent = nullptr);

    bool runBack() override;

private:
    // Read from the controller, never kept here: the page is built anew on a resize, and what
    // it was opened with must not become what the user typed.
    bool hasUnsavedEntries() const;

    CappedLinePageController* m_lines = nullptr;
};
