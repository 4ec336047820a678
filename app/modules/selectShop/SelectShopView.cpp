/*
 * Draws the shops grouped under their area names and rebuilds the body whenever loaded or selected
 * changes. Rows pass their area and shop index to SelectShopController, and the page closes with
 * the result that comes back. The loops must therefore keep the order of the controller's data.
 */
#include "modules/selectShop/SelectShopView.h"

#include "constant/FontStyleConstant.h"
#include "modules/selectShop/SelectShopController.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Separator.h"
#include "toolkit/Translations.h"
#include "widget/LayoutDirectionText.h"
#include "widget/LoadingSpinner.h"
#include "widget/PickerPage.h"
#include "widget/PickerRow.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

SelectShopView::SelectShopView(QWidget* parent) : QWidget(parent), c(toolkit::find<SelectShopController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = PickerPage::frame(tr_(QStringLiteral("选商店")));
    layout->addWidget(frame);
    toolkit::observe(frame, {&c->loaded, &c->selected}, [this, frame] { frame->setBody(buildBody()); });
}

QWidget* SelectShopView::buildBody()
{
    // chooseShop also passes through this state, because selectShop turns loaded off while it
    // replaces the marks.
    if (!c->loaded()) {
        auto* box = new QWidget;
        auto* center = new QVBoxLayout(box);
        center->addWidget(new LoadingSpinner, 0, Qt::AlignCenter);
        return box;
    }
    QVBoxLayout* col = nullptr;
    QWidget* scroll = PickerPage::scrollingList(QStringLiteral("shopList"), &col);
    const auto& marks = c->selected();
    // Collected across all areas, outside the loop, so that the key group at the end spans the
    // whole page.
    QList<PickerRow*> rows;
    for (size_t i = 0; i < c->data.size(); ++i) {
        const Json& area = c->data[i];
        auto* heading = new toolkit::Label(JsonUtil::displayText(area.is_object() && area.contains("setAreaName") ? area["setAreaName"] : Json()));
        heading->setFont(FontStyleConstant::fontStylew500_16());
        heading->setStyleSheet(QStringLiteral("color: black;"));
        heading->setContentsMargins(0, toolkit::scaledWidth(8), 0, toolkit::scaledWidth(4));
        alignToLayoutStart(heading);  // area names in Latin letters head their shops on the leading side
        col->addWidget(heading);
        // Uses the same rule as the controller for a missing or non-array list, so j means the
        // same shop on both sides. Such an area still gets its heading and separator.
        const Json shops = area.is_object() && area.contains("zorvShopList") && area["zorvShopList"].is_array() ? area["zorvShopList"] : Json::array();
        for (size_t j = 0; j < shops.size(); ++j) {
            // Checked at both levels before reading: the first shop of the second area reads
            // marks[1][0], and a missing entry counts as unmarked.
            const bool marked = i < marks.size() && j < marks[i].size() && marks[i][j];
            const QString name = JsonUtil::displayText(shops[j].is_object() && shops[j].contains("shopName") ? shops[j]["shopName"] : Json());
            auto* row = new PickerRow(name, FontStyleConstant::fontStylew400_16(), QColor::fromRgba(0xFF7A7A7A), marked, toolkit::scaledWidth(30));
            // i and j are captured by value, as the loop variables are gone when the tap arrives.
            // Tapping the marked shop gives no result and leaves the page open.
            connect(row, &QAbstractButton::clicked, this, [this, i, j] {
                if (auto result = c->chooseShop(int(i), int(j)))
                    toolkit::Navigator::instance().back(QVariant::fromValue(*result));
            });
            col->addWidget(row);
            rows << row;
        }
        col->addSpacing(toolkit::scaledWidth(4));
        col->addWidget(new toolkit::Separator);
    }
    col->addStretch();
    // Every shop under every area is one choice: one stop for Tab, the arrows go from shop to shop.
    PickerRow::groupForKeys(rows);
    return scroll;
}
