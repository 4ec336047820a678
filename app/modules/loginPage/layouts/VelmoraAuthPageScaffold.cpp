#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"

#include "platform/VelmoraFormFactor.h"
#include "toolkit/PageState.h"
#include "toolkit/ScreenAdapter.h"

#include <QApplication>
#include <QVBoxLayout>

VelmoraAuthPageScaffold::VelmoraAuthPageScaffold(Builder compact, Builder split, QWidget* parent)
    : QWidget(parent), m_compactBuilder(std::move(compact)), m_splitBuilder(std::move(split))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    choose(true);
    connect(&toolkit::ScreenAdapter::instance(), &toolkit::ScreenAdapter::changed, this, [this] { choose(false); });
}

void VelmoraAuthPageScaffold::choose(bool force)
{
    const bool split = VelmoraFormFactor::useAuthSplitLayout();
    if (!force && split == m_isSplit && m_page)
        return;
    m_isSplit = split;
    // What the controller does not hold (the focused field, its caret, scroll places) is taken
    // before the old page goes: the page the navigator rebuilds after a resize is read only
    // after this switch, when the old page's focus is already gone.
    const bool hadFocus = m_page && QApplication::focusWidget() && m_page->isAncestorOf(QApplication::focusWidget());
    const toolkit::PageState state = toolkit::PageState::of(m_page);
    if (m_page) {
        layout()->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    const Builder& build = split ? m_splitBuilder : m_compactBuilder;
    m_page = build ? build() : nullptr;
    if (!m_page)
        return;
    layout()->addWidget(m_page);
    if (!state.isEmpty() && isVisible()) {
        m_page->show();
        state.restoreTo(m_page, hadFocus);
    }
}
