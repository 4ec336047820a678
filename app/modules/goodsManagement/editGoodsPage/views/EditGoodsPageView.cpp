#include "modules/goodsManagement/editGoodsPage/views/EditGoodsPageView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/editGoodsPage/controllers/EditGoodsPageController.h"
#include "modules/goodsManagement/editGoodsPage/views/EditGoodsForm.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/MyUtils.h"
#include "widget/tfDiaLog.h"
#include "widget/Spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::shi;
using toolkit::swi;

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
    auto* save = new QPushButton(tr_(key), parent);
    save->setObjectName(QStringLiteral("saveGoods"));
    save->setFlat(true);
    save->setFont(FontStyleConstant::font(500, toolkit::ssp(16)));
    save->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;background:transparent;padding:4px 10px;}"
                                       "QPushButton:disabled{color:rgba(255,255,255,0.45);}"
                                       "QPushButton:focus{border:1px dotted white;}"));
    QObject::connect(save, &QPushButton::clicked, save, [this] {
        if (MyUtils::preventDoubleTap())
            c->checkGoodsData();
    });
    // Nothing can be saved before every load succeeded, nor while a save runs.
    toolkit::observe(save, {&c->loaded, &c->busy}, [this, save] { save->setEnabled(c->loaded() && !c->busy()); });
    return save;
}

QWidget* EditGoodsPageView::topBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("editGoodsTopBar"));
    bar->setFixedHeight(shi(56));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#editGoodsTopBar{background:%1;}").arg(AppColorConstant::brandBlue.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(swi(8), 0, swi(16), 0);
    const bool rtl = bar->layoutDirection() == Qt::RightToLeft;
    auto* back = new toolkit::IconButton(toolkit::Icons::back(Qt::white, rtl), tr_(QStringLiteral("返回")), [this] { askLeave(); }, bar);
    back->setObjectName(QStringLiteral("editGoodsBack"));
    row->addWidget(back);
    auto* title = new QLabel(tr_(c->isEditing() ? QStringLiteral("编辑商品1") : QStringLiteral("新建商品1")), bar);
    title->setFont(FontStyleConstant::fontStylew600_18());
    title->setStyleSheet(QStringLiteral("color:white;"));
    row->addWidget(title, 1);
    row->addWidget(saveButton(QStringLiteral("确定29"), bar));
    return bar;
}

QWidget* EditGoodsPageView::body(bool landscape)
{
    auto* stack = new QStackedWidget;
    auto* loading = new QWidget(stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new Spinner(loading), 0, Qt::AlignCenter);
    stack->addWidget(loading);

    auto* scroll = new QScrollArea(stack);
    scroll->setObjectName(QStringLiteral("editGoodsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("editGoodsHolder"));
    holder->setAttribute(Qt::WA_StyledBackground);
    holder->setStyleSheet(QStringLiteral("#editGoodsHolder{background:#F2F2F2;}"));
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, shi(10), 0, shi(10));
    auto* form = new EditGoodsForm(c, landscape ? swi(597) : 0, holder);
    if (landscape) {
        holderLayout->addStretch(1);
        holderLayout->addWidget(form);
        holderLayout->addStretch(1);
    } else {
        holderLayout->addWidget(form);
    }
    scroll->setWidget(holder);
    stack->addWidget(scroll);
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
    if (!MyUtils::preventDoubleTap())
        return;
    auto* dialog = new tfDiaLog([] { toolkit::Navigator::instance().back(); }, [] {},
                                tr_(QStringLiteral("您确定要关闭且不储存更改吗？")), 1, tr_(QStringLiteral("未保存的更改")),
                                tr_(QStringLiteral("放弃变更")));
    tfDiaLogOptions options;
    options.dismissible = true;
    options.cancelKey = QStringLiteral("继续编辑");
    dialog->setOptions(options);
    tfDiaLog::show(dialog);
}
