#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"

#include "platform/VelmoraFormFactor.h"
#include "toolkit/FocusChain.h"
#include "toolkit/PageState.h"
#include "toolkit/ScreenAdapter.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>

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
    // after this switch, when the old page's focus is already gone. A resize may have hidden the
    // focused control before this runs (the wide page's language button), and the focus then
    // went up to a container around it: the keyboard was on the page all the same.
    // While the window is without the keyboard (a host laying it out anew), its own focus widget
    // is where the keyboard comes back to.
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window()->focusWidget();
    const bool hadFocus = focused && (focused == this || isAncestorOf(focused) || (!focused->isWindow() && focused->isAncestorOf(this)));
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
    if (!isVisible())
        return;
    m_page->show();
    if (!state.isEmpty())
        state.restoreTo(m_page, hadFocus);
    if (hadFocus)
        settleFocus();
}

void VelmoraAuthPageScaffold::settleFocus()
{
    // The like of the focused control in the other layout may be a container that names nothing,
    // or the page's own scrolling stop, or there is none (the compact page has no language
    // button): the keyboard then goes to the page's first control, where the user can go on.
    const QList<QWidget*> stops = toolkit::tabStops(m_page);
    const auto isControl = [&stops](const QWidget* stop) {
        return std::none_of(stops.begin(), stops.end(), [stop](const QWidget* other) { return other != stop && stop->isAncestorOf(other); });
    };
    QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : window()->focusWidget();
    if (now && stops.contains(now) && isControl(now))
        return;
    const auto first = std::find_if(stops.begin(), stops.end(), isControl);
    if (first != stops.end())
        (*first)->setFocus(Qt::OtherFocusReason);
}
