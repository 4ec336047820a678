#include "widget/NavigationDrawer.h"

#include "constant/AppColorConstant.h"
#include "services/session/HomeController.h"
#include "services/session/ZorvMenuPermit.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One entry row: a tap (or Enter/Space while focused) runs the action.
class MenuRow : public QWidget {
public:
    MenuRow(const QString& label, const QString& icon, const QString& route, std::function<void()> action)
        : m_action(std::move(action))
    {
        setObjectName(QStringLiteral("menuEntry"));
        setAccessibleName(label);
        // A menu item with a press action; the screen under the menu reads as the checked one
        // (nothing marks it on screen).
        toolkit::AccessibleRole role;
        role.role = QAccessible::MenuItem;
        role.checked = [route] { return std::optional<bool>(toolkit::Navigator::instance().currentRoute() == route); };
        role.press = [this] {
            if (m_action)
                m_action();
        };
        toolkit::setAccessibleRole(this, std::move(role));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 16, 10);
        row->setSpacing(12);
        auto* iconLabel = new toolkit::Label;
        iconLabel->setPixmap(AppImage::pixmap(icon, QSize(22, 22), devicePixelRatioF()));
        iconLabel->setFixedSize(22, 22);
        toolkit::setDecorative(iconLabel);
        // At most two lines ending in "…"; a long word breaks rather than runs out of the row.
        auto* text = new toolkit::MultiLineElidedLabel(label, 2);
        QFont f = text->font();
        f.setPixelSize(15);
        f.setWeight(QFont::Normal);
        text->setFont(f);
        text->setStyleSheet(QStringLiteral("color: rgba(0,0,0,0.87);"));
        row->addWidget(iconLabel, 0, Qt::AlignVCenter);
        row->addWidget(text, 1);
    }

protected:
    // The press is the row's own: left to the dimmed layer behind the menu it would close the
    // menu, and the release would then act on the page under it.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        if (rect().contains(e->position().toPoint()) && m_action)
            m_action();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && m_action)
            m_action();
        else if (e->modifiers() == Qt::NoModifier && moveAlong(e->key()))
            e->accept();
        else
            QWidget::keyPressEvent(e);
    }
    // Up and Down go from entry to entry and wrap at the ends, as in any menu; Home and End go to
    // the first and the last entry.
    bool moveAlong(int key)
    {
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End)
            return false;
        QWidget* column = parentWidget();
        if (!column)
            return false;
        const QList<QWidget*> rows = column->findChildren<QWidget*>(QStringLiteral("menuEntry"), Qt::FindDirectChildrenOnly);
        const int n = int(rows.size());
        const int at = int(rows.indexOf(this));
        if (n == 0 || at < 0)
            return false;
        int to = at;
        switch (key) {
        case Qt::Key_Up: to = (at - 1 + n) % n; break;
        case Qt::Key_Down: to = (at + 1) % n; break;
        case Qt::Key_Home: to = 0; break;
        default: to = n - 1; break;
        }
        QWidget* target = rows.at(to);
        target->setFocus(key == Qt::Key_Up || key == Qt::Key_Home ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        for (QWidget* p = column->parentWidget(); p; p = p->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                toolkit::scrollIntoView(scroll, target);
                break;
            }
        }
        return true;
    }
    void paintEvent(QPaintEvent*) override
    {
        if (toolkit::FocusRing::shows(this)) {
            QPainter p(this);
            toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
        }
    }

private:
    std::function<void()> m_action;
};

}  // namespace

const std::vector<NavigationDrawer::Entry>& NavigationDrawer::entries()
{
    // What the menu draws for each section; which sections there are, their order and where
    // they open come from the menu permits.
    struct Look {
        int menuId;
        const char* labelKey;
        const char* icon;
    };
    static const Look looks[] = {
        {144, "销售", "./images/3.0x/sale_icon3x.png"},
        {145, "未付款订单", "./images/3.0x/no_pay_icon3x.png"},
        {146, "已付款订单-podv", "images/icon_order.png"},
        {147, "异常发票", "images/exceptionalOrder.png"},
        {148, "项目", "./images/3.0x/item_icon3x.png"},
        {139, "商品管理", "images/icon_commodity.png"},
        {149, "小费", "images/fee.png"},
        {150, "值班查询", "./images/3.0x/query_icon3x.png"},
        {151, "库存管理", "images/inventory_home.png"},
        {ZorvMenuPermit::settingsMenuId, "设置", "./images/3.0x/setting_icon3x.png"},
    };
    static const std::vector<Entry> list = [] {
        std::vector<Entry> out;
        for (const ZorvMenuPermit::MenuSection& section : ZorvMenuPermit::menuSections()) {
            for (const Look& look : looks) {
                if (look.menuId == section.id)
                    out.push_back({section.id, look.labelKey, section.landingRoute(), look.icon});
            }
        }
        return out;
    }();
    return list;
}

std::vector<NavigationDrawer::Entry> NavigationDrawer::visibleEntries(const Json& menuTree)
{
    std::vector<Entry> out;
    for (const Entry& e : entries()) {
        if (ZorvMenuPermit::canShow(menuTree, e.menuId))
            out.push_back(e);
    }
    return out;
}

NavigationDrawer::NavigationDrawer(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("navigationDrawer"));
    setAccessibleName(tr_(QStringLiteral("菜单")));
    // While open the menu holds the keyboard as a dialog does (Tab goes round its entries only):
    // a reader finds it a dialog, modal while nothing is open over it.
    toolkit::AccessibleRole menuRole;
    menuRole.role = QAccessible::Dialog;
    toolkit::setAccessibleRole(this, std::move(menuRole));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_homeController = toolkit::Registry::instance().tryFind<HomeController>();
    if (m_homeController) {
        m_userDetail = m_homeController->userDetail;
        if (m_userDetail)
            m_menuList = m_userDetail->menuDtoList;
    }

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    const QString current = toolkit::Navigator::instance().currentRoute();
    for (const Entry& e : entries()) {
        // A screen this build does not have yet gets no entry, rather than a blank page.
        if (canShow(e.menuId) && toolkit::Navigator::instance().route(QString::fromLatin1(e.route))) {
            QWidget* row = selectItem(e);
            if (current == QLatin1String(e.route))
                m_currentEntry = row;
            column->addWidget(row);
        }
    }
    column->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes from entry to entry, never to the area around them, where nothing would show.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // The area follows the focused entry, also the one the menu opens on in a short window.
    toolkit::keepFocusInView(scroll);
    setFixedWidth(menuWidth);
}

void NavigationDrawer::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The menu opens where the user is: on the entry of the screen under it, so that Return
    // there only closes the menu and the arrows start from the screen being left. The window
    // takes this as the control the menu asked for when it hands the menu the keyboard.
    if (m_focusPlaced || !m_currentEntry)
        return;
    m_focusPlaced = true;
    m_currentEntry->setFocus(Qt::OtherFocusReason);
}

QWidget* NavigationDrawer::buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("drawerHeader"));
    header->setFixedHeight(88);
    header->setStyleSheet(QStringLiteral("#drawerHeader { background: " VELMORA_BRAND_BLUE_CSS "; }"));
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(16, 12, 16, 12);
    // An address has no blanks to wrap at: it breaks anywhere, on at most two lines with "…".
    auto* name = new toolkit::MultiLineElidedLabel(m_userDetail ? m_userDetail->loginName : QString(), 2);
    name->setObjectName(QStringLiteral("drawerLoginName"));
    QFont f = name->font();
    f.setPixelSize(16);
    f.setWeight(QFont::Medium);
    name->setFont(f);
    name->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(name, 0, Qt::AlignVCenter);
    return header;
}

QWidget* NavigationDrawer::selectItem(const Entry& entry)
{
    const QString label = capitalizeMenuLabel(tr_(QString::fromUtf8(entry.labelKey)));
    const QString route = QString::fromLatin1(entry.route);
    return new MenuRow(label, QString::fromLatin1(entry.icon), route, [this, route] { onSelect(route, this); });
}

bool NavigationDrawer::canShow(int menuId) const
{
    return ZorvMenuPermit::canShow(m_menuList, menuId);
}

void NavigationDrawer::onSelect(const QString& route, QWidget* menu)
{
    auto& nav = toolkit::Navigator::instance();
    if (nav.currentRoute() == route) {
        // Closes this menu and nothing else: the screen stays as it is.
        if (menu)
            nav.closePopup(menu);
    } else {
        nav.offNamed(route);
    }
}

void NavigationDrawer::open()
{
    toolkit::PopupOptions options;
    options.placement = toolkit::PopupOptions::Placement::Leading;
    toolkit::Navigator::instance().showPopup(new NavigationDrawer, options);
}
