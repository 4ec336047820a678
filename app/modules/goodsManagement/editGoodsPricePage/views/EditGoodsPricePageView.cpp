/*
 * Builds the price editor's screen for the window's orientation around a stack whose page follows
 * the controller's isLoaded and isError. The constructor picks the frame and wires save and back,
 * and vPage makes the stack. The price boxes come later, the first time a load ends without an
 * error, because they need the loaded rows. The prices stay in the controller, so the view holds
 * no price data of its own.
 */
#include "modules/goodsManagement/editGoodsPricePage/views/EditGoodsPricePageView.h"

#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueEditorFrame.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/editGoodsPricePage/controllers/EditGoodsPricePageController.h"
#include "modules/goodsManagement/editGoodsPricePage/views/FixedPriceBox.h"
#include "modules/goodsManagement/editGoodsPricePage/views/PriceBoxParts.h"
#include "modules/goodsManagement/editGoodsPricePage/views/TierPriceList.h"
#include "toolkit/Label.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Separator.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/RefusedEntry.h"
#include "widget/LayoutDirectionText.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

// The orientation is read once, here, so this view keeps its frame for life. The controller has to
// be found before vPage runs, since the observer and the boxes use c.
EditGoodsPricePageView::EditGoodsPricePageView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<EditGoodsPricePageController>();
    setObjectName(QStringLiteral("editGoodsPricePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString title = tr_(QStringLiteral("编辑价格-egpv"));
    // Both orientations share this action. While holdsSave returns true for this view, the
    // controller is not called at all.
    auto save = [this] {
        if (!RefusedEntry::holdsSave(this))
            c->createOrUpdatePrice();
    };
    if (CatalogueLayout::windowIsPortrait()) {
        auto* frame = new toolkit::PageFrame(this);
        frame->setTitle(title);
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        frame->setOnBack([] { CatalogueEditorFrame::askLeave(); });
        QPushButton* action = CatalogueEditorFrame::saveAction(tr_(QStringLiteral("确定28")), "savePrice", save, frame);
        // Half transparent over the error page, where it does nothing.
        toolkit::observe(action, {&c->isError}, [this, action] { action->setEnabled(!c->isError()); });
        frame->addAction(action);
        frame->setBody(vPage(false));
        layout->addWidget(frame);
    } else {
        QPushButton* action = CatalogueEditorFrame::saveAction(tr_(QStringLiteral("确定28")), "savePrice", save, this);
        // The landscape arrow asks only when the double-tap guard admits the tap.
        const auto back = [] {
            if (DoubleTapGuard::allows())
                CatalogueEditorFrame::askLeave();
        };
        layout->addWidget(CatalogueEditorFrame::topBar(QStringLiteral("editPrice"), title, action, back, this));
        layout->addWidget(vPage(true), 1);
    }
}

QWidget* EditGoodsPricePageView::vPage(bool landscape)
{
    const CatalogueEditorFrame::ScrollBody body = CatalogueEditorFrame::scrollBody(QStringLiteral("editPrice"));
    QStackedWidget* stack = body.stack;
    auto* error = new toolkit::Label(tr_(QStringLiteral("数据异常，请尝试同步数据！-egpv")), stack);
    error->setObjectName(QStringLiteral("priceError"));
    error->setAlignment(Qt::AlignCenter);
    error->setWordWrap(true);
    error->setMargin(scaledWidth(24));
    error->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(15)));
    stack->addWidget(error);

    // The boxes read the loaded rows, so they are made once the load has brought them.
    toolkit::observe(stack, {&c->isLoaded, &c->isError}, [this, body, error, landscape] {
        // isLoaded is tested first: with isLoaded false and isError true, page 0 stays up. The
        // error page needs both to be true.
        if (!c->isLoaded()) {
            body.stack->setCurrentIndex(0);
        } else if (c->isError()) {
            body.stack->setCurrentWidget(error);
        } else {
            // An empty row means that the boxes are not made yet. Without this test, a later
            // change of either flag that ends here would add a second column bound to the same
            // rows.
            if (body.row->isEmpty())
                CatalogueEditorFrame::placeColumn(body.row, content(), landscape);
            body.stack->setCurrentWidget(body.scroll);
        }
    });
    return stack;
}

QWidget* EditGoodsPricePageView::content()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("editPriceColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scaledHeight(10));
    layout->addWidget(goodsNameBox(column));
    layout->addWidget(new FixedPriceBox(c, column));
    layout->addWidget(new TierPriceList(c, EditGoodsPricePageController::Floating, column));
    layout->addWidget(new TierPriceList(c, EditGoodsPricePageController::Tiered, column));
    // Takes the spare height, so that short content stays at the top.
    layout->addStretch(1);
    // Runs last, when the boxes and the headers they make are already in the column.
    PriceBoxParts::groupHeadersForKeys(column);
    return column;
}

QWidget* EditGoodsPricePageView::goodsNameBox(QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* box = PriceBoxParts::panel(parent, column);
    box->setObjectName(QStringLiteral("goodsNameBox"));
    // The selector matches the object name set above, so the two must change together; it keeps
    // the white off the child widgets.
    box->setStyleSheet(QStringLiteral("#goodsNameBox{background:white;}"));
    column->addWidget(PriceBoxParts::caption(tr_(QStringLiteral("名称-egpv")), box));
    auto* name = new toolkit::Label(c->goodsItem.name.value_or(QString()), box);
    name->setObjectName(QStringLiteral("goodsName"));
    name->setWordWrap(true);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    name->setFont(FontStyleConstant::font(500, toolkit::scaledFontSize(16)));
    alignToLayoutStart(name);
    column->addWidget(name);
    column->addWidget(new toolkit::Separator(Qt::Horizontal, box));
    return box;
}

// Asks without the double-tap guard that the landscape arrow has, and returns true whatever comes
// of the dialog.
bool EditGoodsPricePageView::runBack()
{
    CatalogueEditorFrame::askLeave();
    return true;
}
