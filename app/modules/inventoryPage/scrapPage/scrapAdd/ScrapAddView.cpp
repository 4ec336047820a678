/*
 * Gives the shared inventory editor view its own kind of line row. The constructor passes the
 * parts() settings to the base class, whose lineRow factory makes one clickable row for a line
 * index. A click goes through openLine() to the line page, and when that page closes the editor is
 * asked to refresh.
 */
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/PickerRow.h"

#include <QPointer>

InventoryEditorParts ScrapAddView::parts(ScrapAddController* editor)
{
    InventoryEditorParts p;
    p.lineRow = [editor](size_t i, QWidget* parent) -> QWidget* {
        auto* row = new PickerRow(GoodsLabel::text(editor->selectGoods[i]), FontStyleConstant::fontStylew400_14(),
                                  QColor(0x33, 0x33, 0x33), false, toolkit::scaledHeight(48), parent);
        row->setObjectName(QStringLiteral("scrapLine"));
        // The quantity is copied as plain text, so a new quantity shows only when the row is built
        // again.
        row->setTrailingText(editor->numController[i]->text());
        row->setDivider(true);
        row->setChevron(true);
        QObject::connect(row, &QAbstractButton::clicked, row, [editor, i] { openLine(editor, i); });
        return row;
    };
    return p;
}

ScrapAddView::ScrapAddView(QWidget* parent)
    : InventoryEditorView(toolkit::find<ScrapAddController>(), parent, parts(toolkit::find<ScrapAddController>()))
{
}

void ScrapAddView::openLine(ScrapAddController* editor, size_t i)
{
    // The index was fixed when the row was built, so it is checked against both lists before use.
    if (i >= editor->selectGoods.size() || i >= editor->numController.size())
        return;
    // The line page can outlast the editor, so the callback tests a guarded pointer.
    QPointer<ScrapAddController> held(editor);
    toolkit::Navigator::instance()
        .toNamed(QStringLiteral("/scrap-good-detail"), QVariant::fromValue(editor->lineArgs(i)))
        .then(editor, [held](const QVariant&) {
            if (held)
                held->refreshPage();
        });
}
