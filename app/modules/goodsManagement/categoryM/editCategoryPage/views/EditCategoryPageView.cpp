/*
 * Builds the category form inside the shared editor frame and ties its widgets to the controller.
 * The name goes through the controller's nameController and the colour through colorIndex, so a
 * save reads the controller and not the widgets. The frame calls back into form for the body and
 * into the controller for the save, which is why the controller is found before build is called.
 */
#include "modules/goodsManagement/categoryM/editCategoryPage/views/EditCategoryPageView.h"

#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueEditorFrame.h"
#include "modules/goodsManagement/CatalogueFieldCaption.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/controllers/EditCategoryPageController.h"
#include "toolkit/InputHold.h"
#include "toolkit/Label.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "widget/ColorSwatchGrid.h"
#include "widget/LayoutDirectionText.h"
#include "widget/PageEscape.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

EditCategoryPageView::EditCategoryPageView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<EditCategoryPageController>();
    setObjectName(QStringLiteral("editCategoryPage"));
    // The braces fill Parts in its declared order: name stem, title, save label, save object name,
    // save action, form.
    CatalogueEditorFrame::build(this, {QStringLiteral("editCategory"), tr_(c->isEditing() ? QStringLiteral("编辑分类") : QStringLiteral("创建分类")),
                                       tr_(QStringLiteral("确定30")), QStringLiteral("saveCategory"), [this] { c->save(); },
                                       [this](int width) { return form(width); }});
}

bool EditCategoryPageView::runBack()
{
    return PageEscape::keepingEntries(this, c->hasUnsavedEntries());
}

QWidget* EditCategoryPageView::form(int width)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("editCategoryForm"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#editCategoryForm{background:white;}"));
    // For 0 no width is fixed, and the layout around the panel decides it.
    if (width > 0)
        panel->setFixedWidth(width);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(scaledWidth(20), scaledHeight(16), scaledWidth(20), scaledHeight(20));
    column->setSpacing(scaledHeight(16));

    auto* nameLabel = new toolkit::Label(tr_(QStringLiteral("名称")), panel);
    nameLabel->setFont(FontStyleConstant::font(500, toolkit::scaledFontSize(14)));
    nameLabel->setStyleSheet(QStringLiteral("color:#666666;"));
    column->addWidget(nameLabel);
    auto* name = new toolkit::TextField(panel);
    name->setObjectName(QStringLiteral("categoryName"));
    name->setLabel(tr_(QStringLiteral("名称")));
    name->setMaxLength(EditCategoryPageController::maxNameLength);
    name->setFont(FontStyleConstant::fontStylew400_16());
    toolkit::bindTextField(name, &c->nameController);
    alignToLayoutStart(name);
    // The buddy relation also tells assistive tools which field the caption belongs to.
    nameLabel->setBuddy(name);
    column->addWidget(name);
    CatalogueFieldCaption::showWhileFilled(nameLabel, name);

    auto* palette = new ColorSwatchGrid(4, scaledWidth(56), panel);
    palette->setObjectName(QStringLiteral("categoryPalette"));
    // A pick takes the way round through the controller: chosen sets colorIndex, and this observer
    // marks the swatch from it, so the mark shows the colour a save would send.
    toolkit::observe(palette, {&c->colorIndex}, [this, palette] { palette->setCurrentIndex(c->colorIndex()); });
    connect(palette, &ColorSwatchGrid::chosen, this, [this](int index) { c->colorIndex = index; });
    column->addWidget(palette, 0, Qt::AlignHCenter);

    // A new category has no id to delete by, so it gets no button.
    if (c->isEditing())
        CatalogueEditorFrame::addDeleteButton(column, tr_(QStringLiteral("删除3")), QStringLiteral("deleteCategory"), [this] { c->askDelete(); });
    // Takes up the spare height, so the fields stay together at the top.
    column->addStretch(1);
    // Nothing typed or picked while a save or a delete runs: the answer confirms what was sent.
    toolkit::holdInputWhile(panel, c->isBusy);
    return panel;
}
