#include "modules/goodsManagement/editGoodsPage/views/EditGoodsPageView.h"

#include "modules/goodsManagement/CatalogueEditorFrame.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/editGoodsPage/controllers/EditGoodsPageController.h"
#include "modules/goodsManagement/editGoodsPage/views/EditGoodsForm.h"
#include "toolkit/InputHold.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/RefusedEntry.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledWidth;

EditGoodsPageView::EditGoodsPageView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<EditGoodsPageController>();
    setObjectName(QStringLiteral("editGoodsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The editor follows the window at each build, unlike the lists.
    const bool landscape = !CatalogueLayout::windowIsPortrait();
    if (!landscape) {
        auto* frame = new toolkit::PageFrame(this);
        frame->setTitle(tr_(c->isEditing() ? QStringLiteral("编辑商品") : QStringLiteral("新建商品")));
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        frame->setOnBack([this] { askLeave(); });
        frame->addAction(saveButton(QStringLiteral("确定28"), frame));
        frame->setBody(body(false));
        layout->addWidget(frame);
    } else {
        // The top bar stays while loading, so that a failed load can still be left.
        layout->addWidget(topBar(this));
        layout->addWidget(body(true), 1);
    }
}

QWidget* EditGoodsPageView::saveButton(const QString& key, QWidget* parent)
{
    QPushButton* save = CatalogueEditorFrame::saveAction(tr_(key), "saveGoods",
                                                           [this] {
                                                               if (!RefusedEntry::holdsSave(this))
                                                                   c->checkGoodsData();
                                                           },
                                                           parent);
    // Nothing can be saved before every load succeeded, nor while a save runs.
    toolkit::observe(save, {&c->loaded, &c->busy}, [this, save] { save->setEnabled(c->loaded() && !c->busy()); });
    return save;
}

QWidget* EditGoodsPageView::topBar(QWidget* parent)
{
    return CatalogueEditorFrame::topBar(QStringLiteral("editGoods"), tr_(c->isEditing() ? QStringLiteral("编辑商品1") : QStringLiteral("新建商品1")),
                                        saveButton(QStringLiteral("确定29"), parent), [] { CatalogueEditorFrame::askLeave(); }, parent);
}

QWidget* EditGoodsPageView::body(bool landscape)
{
    const CatalogueEditorFrame::ScrollBody body = CatalogueEditorFrame::scrollBody(QStringLiteral("editGoods"));
    auto* form = new EditGoodsForm(c, landscape ? scaledWidth(597) : 0);
    // A tap puts the loading layer of a save away; the form under it still takes no input until
    // the answer comes, so what the answer confirms is what the form shows.
    toolkit::holdInputWhile(form, c->busy);
    CatalogueEditorFrame::placeColumn(body.row, form, landscape);
    QStackedWidget* stack = body.stack;
    toolkit::observe(stack, {&c->isLoading}, [this, stack] { stack->setCurrentIndex(c->isLoading() ? 0 : 1); });
    return stack;
}

bool EditGoodsPageView::runBack()
{
    askLeave();
    return true;
}

void EditGoodsPageView::askLeave()
{
    CatalogueEditorFrame::askLeave();
}
