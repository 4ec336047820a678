/*
 * Shows one supplier for editing, with Save and Delete, in a narrow or a wide layout. Both layouts
 * watch the controller's isLoaded and loadFailed and rebuild their body through getBody, which
 * gives the retry icon, an empty widget or the form. Deleting first opens a confirmation, and the
 * controller decides from there whether the request starts. The view never closes the page after a
 * save or delete; the controller does that when the answer arrives.
 */
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/supplierPage/form/SupplierFormView.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailController.h"
#include "platform/VelmoraFormFactor.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppButtons.h"
#include "widget/ConfirmPanel.h"
#include "widget/LoadRetryIcon.h"
#include "widget/PageEscape.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SupplierDetailView::SupplierDetailView(QWidget* parent) : QWidget(parent), c(toolkit::find<SupplierDetailController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VelmoraFormFactor::isWideLayout() ? ipadLayout() : phoneLayout());
}

bool SupplierDetailView::runBack()
{
    return PageEscape::keepingEntries(this, c->hasUnsavedEntries());
}

QWidget* SupplierDetailView::phoneLayout()
{
    auto* frame = new toolkit::PageFrame;
    frame->setObjectName(QStringLiteral("supplierDetailPhone"));
    frame->setTitle(tr_(QStringLiteral("编辑供应商")));
    // Long titles ("Modifier le Fournisseur") wrap beside the Save action instead of being cut.
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_16());
    frame->titleLabel()->setWordWrap(true);
    frame->setLeading(toolkit::PageFrame::Leading::Back);
    auto* save = AppButtons::titleAction(tr_(QStringLiteral("确定23")), QStringLiteral("saveSupplier"));
    connect(save, &QPushButton::clicked, this, [this] { c->save(); });
    frame->addAction(save);
    // Only the body is replaced when a flag changes; the title bar and its Save action stay, even
    // before the supplier has loaded.
    toolkit::observe(frame, {&c->isLoaded, &c->loadFailed}, [this, frame] { frame->setBody(getBody(false)); });
    return frame;
}

QWidget* SupplierDetailView::ipadLayout()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("supplierDetailWide"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    toolkit::observe(page, {&c->isLoaded, &c->loadFailed}, [this, column] {
        while (QLayoutItem* item = column->takeAt(0)) {
            // Deleted later rather than at once, because the old body may be the retry icon whose
            // own click led to this rebuild.
            if (QWidget* old = item->widget())
                old->deleteLater();
            // takeAt hands over the layout item, and deleting it does not delete its widget, so
            // each needs its own removal.
            delete item;
        }
        column->addWidget(getBody(true));
    });
    // Save and Delete sit under the form; the bar keeps a way back besides saving and deleting.
    auto* frame = new toolkit::PageFrame;
    frame->setObjectName(QStringLiteral("supplierDetailWideFrame"));
    frame->setTitle(tr_(QStringLiteral("编辑供应商")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_16());
    frame->setLeading(toolkit::PageFrame::Leading::Back);
    frame->setBody(page);
    return frame;
}

QWidget* SupplierDetailView::getBody(bool wide)
{
    // The failure is tested first, so a failed load shows the retry icon and not the empty body of
    // a load still running.
    if (c->loadFailed())
        return new LoadRetryIcon([this] { c->retryLoad(); });
    if (!c->isLoaded())
        return new QWidget;  // the body stays empty until the supplier comes
    auto* remove = AppButtons::outlined(tr_(QStringLiteral("删除1")));
    remove->setObjectName(QStringLiteral("deleteSupplier"));
    connect(remove, &QPushButton::clicked, this, [this] {
        // The guard keeps a double tap from opening two confirmations.
        if (DoubleTapGuard::allows())
            openDeleteDialog();
    });
    // In the narrow layout Delete stands alone under the form, since Save is already in the title
    // bar; the wide one pairs the two.
    QWidget* buttons = remove;
    if (wide) {
        auto* filled = AppButtons::filled(tr_(QStringLiteral("确定23")));
        filled->setObjectName(QStringLiteral("saveSupplier"));
        connect(filled, &QPushButton::clicked, this, [this] { c->save(); });
        buttons = SupplierFormLayout::buttonPair(remove, filled);
    } else {
        remove->setMinimumHeight(toolkit::scaledHeight(41));
    }
    return SupplierFormLayout::scrolling(new SupplierFormView(c), wide ? 24 : 12, buttons);
}

void SupplierDetailView::openDeleteDialog()
{
    ConfirmPanel* dialog = VelmoraFormFactor::isWideLayout() ? getIpadConfirmDialog() : getConfirmDialog();
    // The handlers hang on the dialog, which may still be open when the page and its controller
    // are gone; a QPointer then reads as null and the tap does nothing.
    QPointer<SupplierDetailController> controller(c);
    QPointer<ConfirmPanel> shown(dialog);
    connect(dialog->cancelButton(), &QPushButton::clicked, dialog, [shown] {
        if (shown && DoubleTapGuard::allows())
            shown->dismiss();
    });
    // A refused check keeps the confirmation open with its toast; a delete that starts closes it
    // at once, without waiting for the answer; while a request runs the tap does nothing.
    connect(dialog->confirmButton(), &QPushButton::clicked, dialog, [controller, shown] {
        // The order matters: both pointers are tested before confirmDelete, which starts the
        // request, and only its true closes the panel. A second tap needs no guard of its own, as
        // isBusy makes confirmDelete return false.
        if (controller && shown && controller->confirmDelete())
            shown->dismiss();
    });
    // Shown only after both buttons are connected; the two builders below just create the panel
    // and leave showing it to this method.
    dialog->show();
}

ConfirmPanel* SupplierDetailView::getConfirmDialog()
{
    return new ConfirmPanel(ConfirmPanel::Look::EndButtons, tr_(QStringLiteral("删除1")), tr_(QStringLiteral("是否删除该供应商")),
                            tr_(QStringLiteral("取消13")), tr_(QStringLiteral("确定23")));
}

ConfirmPanel* SupplierDetailView::getIpadConfirmDialog()
{
    auto* dialog = new ConfirmPanel(ConfirmPanel::Look::TextButtons, tr_(QStringLiteral("删除1")),
                                    tr_(QStringLiteral("是否删除该供应商")), tr_(QStringLiteral("取消13")),
                                    tr_(QStringLiteral("确定23")));
    // The size is scaled from 390 by 158 design units, so the panel keeps its share of the screen;
    // the narrow version sets no size.
    dialog->setPanelSize(QSize(toolkit::scaledWidth(390), toolkit::scaledHeight(158)));
    dialog->setButtonGap(toolkit::scaledWidth(24));
    return dialog;
}
