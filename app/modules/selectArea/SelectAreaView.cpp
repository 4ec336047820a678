/*
 * Draws the area list from SelectAreaController and rebuilds the whole body whenever loaded or
 * selected changes. A row reports its index to the controller, and the page closes with the result
 * the controller returns.
 */
#include "modules/selectArea/SelectAreaView.h"

#include "constant/FontStyleConstant.h"
#include "modules/selectArea/SelectAreaController.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/PickerPage.h"
#include "widget/PickerRow.h"

#include <QScrollArea>
#include <QVBoxLayout>

SelectAreaView::SelectAreaView(QWidget* parent) : QWidget(parent), c(toolkit::find<SelectAreaController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = PickerPage::frame(tr_(QStringLiteral("选区域")));
    layout->addWidget(frame);
    toolkit::observe(frame, {&c->loaded, &c->selected}, [this, frame] { frame->setBody(buildBody()); });
}

QWidget* SelectAreaView::buildBody()
{
    // The body stays blank until the controller reports its areas.
    if (!c->loaded())
        return new QWidget;
    QVBoxLayout* col = nullptr;
    QWidget* scroll = PickerPage::scrollingList(QStringLiteral("areaList"), &col);
    const auto& marks = c->selected();
    QList<PickerRow*> rows;
    for (size_t i = 0; i < c->data.size(); ++i) {
        const Json& area = c->data[i];
        const QString name = JsonUtil::displayText(area.is_object() && area.contains("name") ? area["name"] : Json());
        // The bounds check leaves a row unmarked when there are fewer marks than areas.
        auto* row = new PickerRow(name, FontStyleConstant::fontStylew500_16(), Qt::black, i < marks.size() && marks[i], toolkit::scaledWidth(44));
        // The index is captured by value and refers to a position in the controller's data. An
        // already marked row gives no result, so the page stays open.
        connect(row, &QAbstractButton::clicked, this, [this, i] {
            if (auto result = c->chooseArea(int(i)))
                toolkit::Navigator::instance().back(QVariant::fromValue(*result));
        });
        col->addWidget(row);
        rows << row;
    }
    col->addStretch();
    PickerRow::groupForKeys(rows);
    return scroll;
}
