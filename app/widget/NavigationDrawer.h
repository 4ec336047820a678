#pragma once

#include "model/UserDetail.h"
#include "toolkit/Json.h"

#include <QFrame>

#include <optional>

class HomeController;

// The side menu of the top-level screens: the signed-in login name in a brand-blue header and
// one entry per top-level screen that the user's menu tree grants. It reads the user and the
// tree once, when it opens.
class NavigationDrawer : public QFrame {
    Q_OBJECT
public:
    explicit NavigationDrawer(QWidget* parent = nullptr);

    static constexpr int menuWidth = 240;
    QSize sizeHint() const override { return QSize(menuWidth, 600); }

    // Opens the menu over the current screen.
    static void open();

    struct Entry {
        int menuId;
        const char* labelKey;
        const char* route;
        const char* icon;
    };
    static const std::vector<Entry>& entries();
    // The entries a menu tree shows, in menu order.
    static std::vector<Entry> visibleEntries(const Json& menuTree);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* selectItem(const Entry& entry);
    bool canShow(int menuId) const;
    // What a tap on an entry does: the current screen's entry closes the menu only.
    static void onSelect(const QString& route, QWidget* menu = nullptr);

    HomeController* m_homeController = nullptr;
    std::optional<UserDetail> m_userDetail;
    Json m_menuList;
    QWidget* m_currentEntry = nullptr;  // the entry of the screen under the menu, if it has one
    bool m_focusPlaced = false;
};
