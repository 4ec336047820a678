#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/PickerRow.h"

#include <QPointer>

ScrapAddView::ScrapAddView(QWidget* parent) : InventoryEditorView(toolkit::find<ScrapAddController>(), parent)
{
    buildLines();  // the base drew its own rows while it was being made
}

ScrapAddController* ScrapAddView::scrap() const
{
    return static_cast<ScrapAddController*>(c);
}

QWidget* ScrapAddView::lineRow(size_t i, QWidget* parent)
{
    auto* row = new PickerRow(GoodsLabel::text(c->selectGoods[i]), FontStyleConstant::fontStylew400_14(), QColor(0x33, 0x33, 0x33),
                              false, toolkit::shi(48), parent);
    row->setObjectName(QStringLiteral("scrapLine"));
    row->setTrailingText(c->numController[i]->text());
    row->setDivider(true);
    row->setChevron(true);
    connect(row, &QAbstractButton::clicked, this, [this, i] { openLine(i); });
    return row;
}

void ScrapAddView::openLine(size_t i)
{
    if (i >= c->selectGoods.size() || i >= c->numController.size())
        return;
    QPointer<InventoryEditorController> editor(c);
    toolkit::Navigator::instance()
        .toNamed(QStringLiteral("/scrap-good-detail"), QVariant::fromValue(scrap()->lineArgs(i)))
        .then(c, [editor](const QVariant&) {
            if (editor)
                editor->refreshPage();
        });
}
