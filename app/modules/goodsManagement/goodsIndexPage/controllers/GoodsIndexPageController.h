#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Rx.h"

#include <QString>

class HomeController;

// "/goods-index-page": the catalogue's entry with its four sections. In portrait each section
// opens its own route; in landscape the index shows the section's list in a pane and owns that
// list's controller, built afresh each time the section is chosen.
class GoodsIndexPageController : public toolkit::Controller {
    Q_OBJECT
public:
    enum Mode { Items = 0, Categories = 1, Modifiers = 2, Prices = 3 };

    explicit GoodsIndexPageController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    RxInt mode {Items};

    void onInit() override;

    // Registers the pane's list controllers for this route (once); the landscape layout calls it
    // whenever it is in use, so a window resized between two visits still finds them.
    void registerPanes();
    // Discards the controller that the new section shows, so that its next lookup builds a
    // fresh one reading the new mode, then switches to the section.
    void changePage(int newMode);
    // Portrait tile: switches to the section and opens its route; back at the index the mode
    // returns to goods items. A repeated tap on a section whose route is still open does nothing.
    void openSection(int sectionMode);
    // Landscape side menu: shows the section in the pane (nothing when it already shows).
    void chooseSection(int sectionMode);
    // The add label of the landscape pane's title bar: the shown section's editor in create mode.
    void addInPane();
    // Whether this build has the section's screens yet.
    static bool hasSection(int sectionMode);
    static QString routeOf(int sectionMode);

private:
    int m_owner = 0;
    bool m_panesRegistered = false;
};
