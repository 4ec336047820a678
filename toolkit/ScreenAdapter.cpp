/*
 * Holds one shared pair of design and window sizes and works out both scale factors from it on
 * each call.
 */
#include "toolkit/ScreenAdapter.h"

namespace toolkit {

ScreenAdapter& ScreenAdapter::instance()
{
    static ScreenAdapter* adapter = new ScreenAdapter;
    return *adapter;
}

void ScreenAdapter::update(const QSizeF& designSize, const QSizeF& windowSize)
{
    if (designSize == m_design && windowSize == m_window)
        return;
    m_design = designSize;
    m_window = windowSize;
    emit changed();
}

double ScreenAdapter::widthFactor() const
{
    // A 750 wide window over a 375 wide design gives 2.0.
    return m_design.width() > 0 ? m_window.width() / m_design.width() : 1.0;
}

double ScreenAdapter::heightFactor() const
{
    return m_design.height() > 0 ? m_window.height() / m_design.height() : 1.0;
}

}  // namespace toolkit
