#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"

#include "platform/VelmoraFormFactor.h"
#include "toolkit/ScreenAdapter.h"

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
    if (m_page) {
        layout()->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    const Builder& build = split ? m_splitBuilder : m_compactBuilder;
    m_page = build ? build() : nullptr;
    if (m_page)
        layout()->addWidget(m_page);
}
