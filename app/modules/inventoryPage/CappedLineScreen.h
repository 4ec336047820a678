#pragma once

#include "modules/inventoryPage/kit/CappedLinePageView.h"
#include "toolkit/Navigator.h"

// A capped-line page as a route shows it (purchase receiving, purchase return, transfer
// receiving). The back arrow and Esc leave it at once only while every field is as the page
// filled it and the memo is empty; a typed quantity or memo makes them ask the leave question.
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
