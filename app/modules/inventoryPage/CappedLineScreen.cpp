/*
 * Decides whether Esc may leave a capped-line page, by comparing the memo and every field with
 * what the page opened them with.
 */
#include "modules/inventoryPage/CappedLineScreen.h"

#include "modules/inventoryPage/kit/CappedLinePageController.h"
#include "widget/PageEscape.h"

CappedLineScreen::CappedLineScreen(CappedLinePageController* controller, QWidget* parent)
    : CappedLinePageView(controller, parent), m_lines(controller)
{
}

bool CappedLineScreen::runBack()
{
    return PageEscape::keepingEntries(this, hasUnsavedEntries());
}

bool CappedLineScreen::hasUnsavedEntries() const
{
    if (!m_lines->isLoaded())
        return false;  // nothing to type into yet
    if (!m_lines->memoController.text().isEmpty())
        return true;
    // A prefilled field opens with its line's cap through twoDecimals, so an untouched one has to
    // be compared with that same text; in other pages any text counts as typed.
    const bool prefilled = m_lines->kind.prefill == CappedLineKind::Prefill::Remaining;
    for (size_t i = 0; i < m_lines->lines.size() && i < m_lines->numControllers.size(); ++i) {
        const QString opened = prefilled ? CappedLinePageController::twoDecimals(CappedLinePageController::capOf(m_lines->lines[i])) : QString();
        if (m_lines->numControllers[i]->text() != opened)
            return true;
    }
    return false;
}
