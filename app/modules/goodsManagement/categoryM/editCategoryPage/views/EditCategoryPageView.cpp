#include "modules/goodsManagement/categoryM/editCategoryPage/views/EditCategoryPageView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/controllers/EditCategoryPageController.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/MyUtils.h"
#include "widget/ColorSwatchGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using toolkit::shi;
using toolkit::swi;

EditCategoryPageView::EditCategoryPageView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<EditCategoryPageController>();
    setObjectName(QStringLiteral("editCategoryPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString title = tr_(c->isEditing() ? QStringLiteral("编辑分类") : QStringLiteral("创建分类"));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("editCategoryScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("editCategoryHolder"));
    holder->setAttribute(Qt::WA_StyledBackground);
    auto* holderLayout = new QHBoxLayout(holder);
    scroll->setWidget(holder);
    if (CatalogueLayout::windowIsPortrait()) {
        holder->setStyleSheet(QStringLiteral("#editCategoryHolder{background:white;}"));
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(form(0));
        auto* frame = new toolkit::PageFrame(this);
        frame->setTitle(title);
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        frame->addAction(saveButton(frame));
        frame->setBody(scroll);
        layout->addWidget(frame);
    } else {
        // A title bar of its own over a centred white panel.
        holder->setStyleSheet(QStringLiteral("#editCategoryHolder{background:#F2F2F2;}"));
        holderLayout->setContentsMargins(0, shi(16), 0, shi(16));
        holderLayout->addStretch(1);
        holderLayout->addWidget(form(swi(520)));
        holderLayout->addStretch(1);
        auto* bar = topBar(this);
        auto* label = new QLabel(title, bar);
        label->setFont(FontStyleConstant::fontStylew600_18());
        label->setStyleSheet(QStringLiteral("color:white;"));
        static_cast<QHBoxLayout*>(bar->layout())->insertWidget(1, label, 1);
        layout->addWidget(bar);
        layout->addWidget(scroll, 1);
    }
}

QWidget* EditCategoryPageView::saveButton(QWidget* parent)
{
    auto* save = new toolkit::TextButton(tr_(QStringLiteral("确定30")), parent);
    save->setObjectName(QStringLiteral("saveCategory"));
    save->setTextColor(Qt::white);
    save->setFont(FontStyleConstant::font(500, toolkit::ssp(16)));
    connect(save, &QPushButton::clicked, this, [this] { c->save(); });
    return save;
}

QWidget* EditCategoryPageView::topBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("editCategoryTopBar"));
    bar->setFixedHeight(shi(56));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#editCategoryTopBar{background:%1;}").arg(AppColorConstant::brandBlue.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(swi(8), 0, swi(16), 0);
    const bool rtl = bar->layoutDirection() == Qt::RightToLeft;
    auto* back = new toolkit::IconButton(toolkit::Icons::back(Qt::white, rtl), tr_(QStringLiteral("返回")),
                                         [] {
                                             if (MyUtils::preventDoubleTap())
                                                 toolkit::Navigator::instance().back();
                                         },
                                         bar);
    back->setObjectName(QStringLiteral("editCategoryBack"));
    row->addWidget(back);
    row->addWidget(saveButton(bar));
    return bar;
}

QWidget* EditCategoryPageView::form(int width)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("editCategoryForm"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#editCategoryForm{background:white;}"));
    if (width > 0)
        panel->setFixedWidth(width);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(swi(20), shi(16), swi(20), shi(20));
    column->setSpacing(shi(16));

    auto* nameLabel = new QLabel(tr_(QStringLiteral("名称")), panel);
    nameLabel->setFont(FontStyleConstant::font(500, toolkit::ssp(14)));
    nameLabel->setStyleSheet(QStringLiteral("color:#666666;"));
    column->addWidget(nameLabel);
    auto* name = new toolkit::TextField(panel);
    name->setObjectName(QStringLiteral("categoryName"));
    name->setLabel(tr_(QStringLiteral("名称")));
    name->setMaxLength(EditCategoryPageController::maxNameLength);
    name->setFont(FontStyleConstant::fontStylew400_16());
    toolkit::bindTextField(name, &c->nameController);
    nameLabel->setBuddy(name);
    column->addWidget(name);

    auto* palette = new ColorSwatchGrid(4, swi(56), panel);
    palette->setObjectName(QStringLiteral("categoryPalette"));
    toolkit::observe(palette, {&c->colorIndex}, [this, palette] { palette->setCurrentIndex(c->colorIndex()); });
    connect(palette, &ColorSwatchGrid::chosen, this, [this](int index) { c->colorIndex = index; });
    column->addWidget(palette, 0, Qt::AlignHCenter);

    if (c->isEditing()) {
        auto* remove = new toolkit::OutlinedButton(tr_(QStringLiteral("删除3")), panel);
        remove->setObjectName(QStringLiteral("deleteCategory"));
        remove->setMinimumHeight(shi(44));
        remove->setColor(QColor(0xFFE53935));
        remove->setFont(FontStyleConstant::font(500, toolkit::ssp(16)));
        connect(remove, &QPushButton::clicked, this, [this] { c->askDelete(); });
        column->addSpacing(shi(12));
        column->addWidget(remove);
    }
    column->addStretch(1);
    return panel;
}
