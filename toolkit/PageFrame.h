#pragma once

#include "toolkit/Navigator.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace toolkit {

class IconButton;

// A page scaffold: a title bar (leading button, title, trailing actions) over a body.
//
// The leading button is a back arrow (runs the back action: Navigator::back() unless the page
// gives its own) or, on pages that host a side menu, a menu button that opens the menu through
// Navigator::showPopup with the leading placement, so the navigator's back() closes it again.
// Right-to-left layouts mirror the bar: the leading button sits at the right and the back arrow
// points to the right.
//
//     auto* frame = new PageFrame;
//     frame->setTitle(tr_("未付款订单"));
//     frame->setDrawer([] { return new NavigationDrawer; });
//     frame->addAction(new IconButton(shopIcon, tr_("商店"), [c] { c->pickShop(); }));
//     frame->setBody(list);
class PageFrame : public QWidget, public BackAction {
    Q_OBJECT
public:
    enum class Leading {
        Automatic,  // the menu button when a drawer is set, else the back arrow
        Back,
        Menu,
        None,
    };

    explicit PageFrame(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // The label of the title text, for pages that give the title their own font or colour.
    QLabel* titleLabel() const { return m_titleLabel; }
    // Puts a widget (a row of controls) in place of the title text; nullptr restores the text.
    void setTitleWidget(QWidget* widget);
    // Centred title (true) or title next to the leading button (false, the default).
    void setTitleCentered(bool centered);
    // Bar background and the colour of its title and icons (brand blue and white by default).
    void setBarColors(const QColor& background, const QColor& foreground);
    // A soft shadow under the bar (on by default).
    void setBarElevated(bool elevated);

    void setLeading(Leading leading);
    // A widget of the page's own in place of the leading button.
    void setLeadingWidget(QWidget* widget);
    // What the back arrow (and Esc) does instead of Navigator::back().
    void setOnBack(std::function<void()> onBack);
    // While `busy` answers true, the back arrow and Esc do nothing (a request is in flight).
    void setBackVeto(std::function<bool()> busy);
    // Esc: the back arrow's action when the bar shows one; false otherwise.
    bool runBack() override;
    // The back arrow or menu button shown, if any.
    IconButton* leadingButton() const;

    // Trailing actions, in order from the title outwards; the frame takes ownership.
    void addAction(QWidget* action);
    void clearActions();

    // The frame takes ownership; the previous body is deleted.
    void setBody(QWidget* body);
    QWidget* body() const { return m_body; }

    // The side menu: a new widget from the factory each time it opens.
    void setDrawer(std::function<QWidget*()> drawerFactory);
    bool hasDrawer() const { return bool(m_drawerFactory); }
    void openDrawer();

    QWidget* titleBar() const { return m_bar; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void orderTabStops();
    void refreshLeading();
    void refreshTitlePlacement();
    void goBack();

    QWidget* m_bar = nullptr;
    QWidget* m_shadow = nullptr;
    QHBoxLayout* m_barLayout = nullptr;
    QWidget* m_leadingBox = nullptr;
    QHBoxLayout* m_leadingLayout = nullptr;
    IconButton* m_backButton = nullptr;
    IconButton* m_menuButton = nullptr;
    QPointer<QWidget> m_leadingWidget;
    QLabel* m_titleLabel = nullptr;
    QPointer<QWidget> m_titleWidget;
    QWidget* m_titleBox = nullptr;
    QHBoxLayout* m_titleLayout = nullptr;
    QWidget* m_actionsBox = nullptr;
    QHBoxLayout* m_actionsLayout = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_body;
    Leading m_leading = Leading::Automatic;
    bool m_centered = false;
    QColor m_background;
    QColor m_foreground;
    std::function<void()> m_onBack;
    std::function<bool()> m_backVeto;
    std::function<QWidget*()> m_drawerFactory;
};

}  // namespace toolkit
