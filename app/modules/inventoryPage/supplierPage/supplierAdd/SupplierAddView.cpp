/*
 * Lays out the page for a new supplier in a narrow and a wide form. The constructor picks one by
 * the window's form factor, and both put a SupplierFormView on the same controller, so what was
 * entered does not depend on the layout. Saving goes to the controller, which closes the route
 * itself on success; the view starts only the ways out without a result.
 */
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/supplierPage/form/SupplierFormView.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddController.h"
#include "platform/VelmoraFormFactor.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppButtons.h"
#include "widget/PageEscape.h"

#include <QVBoxLayout>

SupplierAddView::SupplierAddView(QWidget* parent) : QWidget(parent), c(toolkit::find<SupplierAddController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The form factor is read once, here; an existing page does not change its layout by itself.
    layout->addWidget(VelmoraFormFactor::isWideLayout() ? ipadLayout() : phoneLayout());
}

bool SupplierAddView::runBack()
{
    // The controller decides whether there are entries to lose, and PageEscape acts on the answer.
    return PageEscape::keepingEntries(this, c->hasUnsavedEntries());
}

QWidget* SupplierAddView::phoneLayout()
{
    auto* frame = new toolkit::PageFrame;
    frame->setObjectName(QStringLiteral("supplierAddPhone"));
    frame->setTitle(tr_(QStringLiteral("新增供应商")));
    // Long titles ("Modifier le Fournisseur") wrap beside the Save action instead of being cut.
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_16());
    frame->titleLabel()->setWordWrap(true);
    frame->setLeading(toolkit::PageFrame::Leading::Back);
    auto* save = AppButtons::titleAction(tr_(QStringLiteral("确定23")), QStringLiteral("saveSupplier"));
    // The title action asks for the double-tap guard, whereas the wide layout's button passes
    // false and relies on isBusy.
    connect(save, &QPushButton::clicked, this, [this] { c->save(true); });
    frame->addAction(save);
    frame->setBody(SupplierFormLayout::scrolling(new SupplierFormView(c), 12));
    return frame;
}

QWidget* SupplierAddView::ipadLayout()
{
    auto* cancel = AppButtons::outlined(tr_(QStringLiteral("取消3")));
    cancel->setObjectName(QStringLiteral("cancelSupplier"));
    connect(cancel, &QPushButton::clicked, this, [] {
        // The guard keeps a quick second tap from going back twice, which would also leave the
        // page underneath.
        if (DoubleTapGuard::allows())
            toolkit::Navigator::instance().back();
    });
    auto* save = AppButtons::filled(tr_(QStringLiteral("确定1")));
    save->setObjectName(QStringLiteral("saveSupplier"));
    connect(save, &QPushButton::clicked, this, [this] { c->save(false); });
    auto* page = SupplierFormLayout::scrolling(new SupplierFormView(c), 24, SupplierFormLayout::buttonPair(cancel, save));
    page->setObjectName(QStringLiteral("supplierAddWide"));
    // No title bar here: the page itself is named by the title the narrow layout shows.
    page->setAccessibleName(tr_(QStringLiteral("新增供应商")));
    return page;
}
