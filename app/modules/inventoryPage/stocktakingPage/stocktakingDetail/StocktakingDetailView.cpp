/*
 * Draws a stock count as a scrolling column of header lines, goods rows and a total, with a menu
 * button in the frame for editing or submitting. buildCount reads the controller's held document
 * and takes the line values and the total from the controller, so the arithmetic stays there.
 * Submitting runs in the controller, while editing opens another route and hands its result to
 * afterEditor. The page and the button don't watch the document itself: a change to it shows once
 * isLoaded is toggled.
 */
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailController.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/MenuButton.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "utils/numbers/AmountText.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"
#include "widget/SingleLineElidedLabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>

using toolkit::scaledHeight;
using toolkit::scaledWidth;
using namespace InventoryDetailParts;

StocktakingDetailView::StocktakingDetailView(QWidget* parent)
    : InventoryDetailView(toolkit::find<StocktakingDetailController>(), [] { return buildCount(); }, parent),
      c(toolkit::find<StocktakingDetailController>())
{
    // While the overlay shows its spinner (a submit) or a toast, back is refused.
    frame()->setBackVeto([] {
        const toolkit::LoadingOverlay* overlay = toolkit::LoadingOverlay::instance();
        return overlay && (overlay->isShowingLoading() || overlay->isShowingToast());
    });
    const int edge = scaledWidth(24);
    m_menu = new toolkit::IconButton(QIcon(AppImage::pixmap(QStringLiteral("images/3.0x/icon_order_menu3x.png"), QSize(edge, edge), 2.0)),
                                     tr_(QStringLiteral("编辑")) + QStringLiteral(" / ") + tr_(QStringLiteral("提交")),
                                     [this] { openMenu(); });
    m_menu->setObjectName(QStringLiteral("stocktakingMenu"));
    m_menu->setIconEdge(edge);
    toolkit::readAsMenuButton(m_menu);
    frame()->addAction(m_menu);
    // showsMenu also depends on the document's status, which isn't observed. The button disappears
    // after a submit because refreshPage toggles isLoaded once the status has become 2.
    toolkit::observe(this, {&c->isLoaded}, [this] { m_menu->setVisible(c->showsMenu()); });
}

void StocktakingDetailView::openMenu()
{
    // Asked again at the tap, so the menu can't open for a count that no longer qualifies.
    if (!c->showsMenu())
        return;
    // The button's own: a screen reader finds the open menu under it.
    auto* menu = new QMenu(m_menu);
    menu->setObjectName(QStringLiteral("stocktakingMenuList"));
    // A new menu is built at each opening; without this attribute the closed ones would pile up as
    // children of the button.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(FontStyleConstant::fontStylew400_14());
    QAction* edit = menu->addAction(tr_(QStringLiteral("编辑")));
    edit->setObjectName(QStringLiteral("menuEdit"));
    QAction* submit = menu->addAction(tr_(QStringLiteral("提交")));
    submit->setObjectName(QStringLiteral("menuSubmit"));
    // The connections below are bound to the view, not to the controller, so the submit action
    // checks that the controller still exists.
    QPointer<StocktakingDetailController> detail(c);
    connect(edit, &QAction::triggered, this, [this] { openEditor(); });
    // The returned future is dropped: a refusal shows as a toast from the controller, and a
    // success reaches the page through isLoaded.
    connect(submit, &QAction::triggered, this, [detail] {
        if (detail)
            detail->editStock();
    });
    toolkit::popUpUnder(m_menu, menu);
}

void StocktakingDetailView::openEditor()
{
    QPointer<StocktakingDetailController> detail(c);
    // The editor receives the shared document itself, not a copy. The continuation is bound to the
    // controller, so the result is delivered to it without going through this view.
    toolkit::Navigator::instance()
        .toNamed(QStringLiteral("/stocktaking-add"), QVariant::fromValue(c->editArgs()))
        .then(c, [detail](const QVariant& result) {
            if (detail)
                detail->afterEditor(result);
        });
}

// Needs a loaded document, because stockDetail is dereferenced without a check. The widgets get
// finished texts, so a later change to the document shows only after another build.
QWidget* StocktakingDetailView::buildCount()
{
    // Called from the kit's constructor too (a rebuild of a loaded page), before `c` is set.
    auto* detail = toolkit::find<StocktakingDetailController>();
    const InventoryDetailKind& kind = detail->kind;
    const StockDetailModel& doc = *detail->stockDetail;
    QBoxLayout* column = nullptr;
    // scrollingColumn sets `column` to the layout that takes the rows; the widget it returns is
    // the outer one, handed back at the end.
    QWidget* scroll = scrollingColumn(column, tr_(QString::fromUtf8(kind.titleKey)));
    column->addWidget(heading(doc.code.value_or(QString()), "documentCode"));
    // A document without a creation time keeps its date line, with an empty value.
    column->addWidget(headerLine(QString::fromUtf8(kind.dateKey),
                                 doc.createTime ? DateLabels::slashDateLabel(*doc.createTime) : QString(), "documentDate"));
    column->addWidget(headerLine(QString::fromUtf8(kind.shopKey), doc.shopName.value_or(QString()), "documentShop"));
    column->addWidget(headerLine(QString::fromUtf8(kind.operatorKey), doc.userName.value_or(QString()), "documentOperator"));
    column->addWidget(headerLine(QString::fromUtf8(kind.memoKey), doc.memo.value_or(QString()), "documentMemo"));
    column->addSpacing(scaledHeight(6));
    column->addWidget(rule());
    // A missing list counts as an empty one: no goods rows, but the rules and the total row are
    // still drawn.
    for (const Json& line : doc.detailList.value_or(Json::array())) {
        const auto goodsName = JsonRead::text(line, "goodsName");
        const auto skuName = JsonRead::text(line, "goodsSkuName");
        auto* texts = new QWidget;
        auto* v = new QVBoxLayout(texts);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(scaledHeight(2));
        auto* label = new SingleLineElidedLabel(GoodsLabel::text(goodsName, skuName, std::nullopt, GoodsLabel::Mode::WhenDifferent));
        label->setObjectName(QStringLiteral("documentLineLabel"));
        label->setFont(FontStyleConstant::fontStylew400_14());
        v->addWidget(label);
        const QString count = StocktakingDetailController::lineCount(line);
        // An uncounted line has an empty count text and gets no second row; its value at the end
        // of the line then reads "---".
        if (!count.isEmpty()) {
            auto* second = new toolkit::Label(count);
            second->setObjectName(QStringLiteral("documentLineCount"));
            second->setFont(FontStyleConstant::fontStylew400_12());
            second->setStyleSheet(QStringLiteral("color:#888888;"));
            alignToLayoutStart(second);
            v->addWidget(second);
        }
        column->addWidget(figureRow(texts, StocktakingDetailController::lineValue(line), "documentLine"));
    }
    column->addWidget(rule());
    auto* totalLabel = new toolkit::Label(tr_(QString::fromUtf8(kind.totalKey)) + QStringLiteral(": "));
    totalLabel->setFont(FontStyleConstant::fontStylew500_14());
    const QString total = detail->getTotalNum();
    column->addWidget(figureRow(totalLabel, total.isEmpty() ? QString() : AmountText::format(total.toDouble()), "documentTotal"));
    column->addWidget(rule());
    // Takes up the spare height, so a short document stays at the top instead of being spread over
    // the page.
    column->addStretch(1);
    return scroll;
}
