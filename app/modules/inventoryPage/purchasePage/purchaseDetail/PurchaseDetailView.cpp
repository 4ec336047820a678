/*
 * Draws one purchase order from the controller's model and leads on to receiving, cancelling and
 * returning. The constructor sets up the title bar, the menu button and a load gate, which gets
 * the controller's two flags, its retry and buildOrder. buildOrder lays out the whole page from
 * the current model and has buildRecord add a block for each receipt or return record. When a page
 * opened from here closes, its outcome goes to the controller, which decides on the reload; the
 * view changes no order data itself.
 */
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/MenuButton.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/numbers/AmountText.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"
#include "widget/ListPageLoadGate.h"
#include "widget/SingleLineElidedLabel.h"
#include "widget/tfDiaLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

QFrame* rule()
{
    auto* line = new QFrame;
    // The line carries no information, so a screen reader is not made to stop on it.
    toolkit::setDecorative(line);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    return line;
}

QLabel* purchaseDetailText(const QString& value, const QFont& font, const char* name, const char* color = "#333333")
{
    auto* label = new toolkit::Label(value);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(QLatin1String(color)));
    // Aligned to the start of the layout, not to the left, so that the text begins at the right in
    // a right-to-left language.
    alignToLayoutStart(label);
    return label;
}

// A grey one-line "label: value" row, cut with an ellipsis.
SingleLineElidedLabel* infoRow(const char* key, const QString& value, const char* name)
{
    auto* label = new SingleLineElidedLabel(tr_(QString::fromUtf8(key)) + QStringLiteral(": ") + value);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FontStyleConstant::fontStylew400_14());
    label->setStyleSheet(QStringLiteral("color:#888888;"));
    return label;
}

// A goods name with its quantity at the start and the amount at the end.
QWidget* amountRow(const QString& name, const QString& amount, const char* objectName)
{
    // Order lines, record lines and totals are all built here and share the inner names lineName
    // and lineAmount; the row's own object name tells them apart.
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(objectName));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, scaledHeight(4), 0, scaledHeight(4));
    auto* label = new SingleLineElidedLabel(name, row);
    label->setObjectName(QStringLiteral("lineName"));
    label->setFont(FontStyleConstant::fontStylew400_14());
    auto* figure = new toolkit::Label(amount, row);
    figure->setObjectName(QStringLiteral("lineAmount"));
    figure->setFont(FontStyleConstant::fontStylew500_14());
    // Only the name stretches, so a long name is the part that gets cut while the amount keeps its
    // full width.
    h->addWidget(label, 1);
    h->addSpacing(scaledWidth(12));
    h->addWidget(figure);
    return row;
}

QString lineName(const std::optional<QString>& goodsName, const std::optional<QString>& goodsSkuName)
{
    // Order lines and record lines both take their names from here, so the same goods read alike
    // in the two lists.
    return GoodsLabel::text(goodsName, goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent);
}

// The received bar: a grey track a third of the window wide, filled in blue for the share received.
class ReceivedBar : public QWidget {
public:
    ReceivedBar(PurchaseDetailController* c, QWidget* parent) : QWidget(parent), c(c)
    {
        setObjectName(QStringLiteral("receivedBar"));
        setFixedHeight(scaledHeight(8));
    }
    // Measured on the window, not on this widget, so the bar keeps its third whatever width the
    // layout gives it: a window 360 wide has a track of 120.
    int track() const { return window() ? window()->width() / 3 : width() / 3; }
    int fill() const { return c->takePhoneLength(track()); }
    QSize sizeHint() const override { return QSize(track(), scaledHeight(8)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const int h = height();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The layout may give less room than the track asks for; both the track and the filled
        // part are then cut to the widget's width.
        const int t = std::min(track(), width());
        // In a right-to-left layout the bar starts at the right edge: in a widget 300 wide a track
        // of 120 begins at 180, and a fill of 48 covers 252 to 300.
        const int x0 = rtl ? width() - t : 0;
        p.setBrush(QColor(0xE5, 0xE5, 0xE5));
        p.drawRoundedRect(QRectF(x0, 0, t, h), h / 2.0, h / 2.0);
        const int f = std::min(fill(), t);
        if (f > 0) {
            p.setBrush(QColor(0x24, 0x45, 0x9D));
            p.drawRoundedRect(QRectF(rtl ? width() - f : 0, 0, f, h), h / 2.0, h / 2.0);
        }
    }

private:
    // Borrowed, and read again at each paint and size hint, so the bar must not outlive the
    // controller.
    PurchaseDetailController* c;
};

}  // namespace

// The controller comes from the registry, so PurchaseDetailBinding's dependencies() has to run
// before this view is built.
PurchaseDetailView::PurchaseDetailView(QWidget* parent)
    : QWidget(parent), c(toolkit::find<PurchaseDetailController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QStringLiteral("订单信息")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    const int edge = scaledWidth(24);
    // The button shows just an icon; its spoken name is made of the two entries its menu offers.
    m_menu = new toolkit::IconButton(QIcon(AppImage::pixmap(QStringLiteral("images/3.0x/icon_order_menu3x.png"), QSize(edge, edge), 2.0)),
                                     tr_(QStringLiteral("接收1")) + QStringLiteral(" / ") + tr_(QStringLiteral("取消未到货")),
                                     [this] { openMenu(); });
    m_menu->setObjectName(QStringLiteral("purchaseMenu"));
    m_menu->setIconEdge(edge);
    toolkit::readAsMenuButton(m_menu);
    frame->addAction(m_menu);
    layout->addWidget(frame);

    auto* gate = new ListPageLoadGate(ListPageLoadGate::UntilLoaded {}, &c->isLoaded, &c->loadFailed, [this] { c->retryLoad(); },
                                      [this] { return buildOrder(); });
    gate->setObjectName(QStringLiteral("purchaseDetailBody"));
    gate->setStyleSheet(QStringLiteral("#purchaseDetailBody{background:white;}"));
    frame->setBody(gate);
    // showsMenu also depends on the model, which is not observed. The refresh of isLoaded after
    // each successful load is what makes the button follow a new status, for example disappear
    // once a cancelled order has reloaded.
    toolkit::observe(this, {&c->isLoaded, &c->loadFailed}, [this] { m_menu->setVisible(c->showsMenu()); });
}

QWidget* PurchaseDetailView::buildOrder()
{
    // Taken without a check, so this may run only once a load has set the model. A reload
    // overwrites that model in place: the widgets and callbacks made below must copy what they
    // need and not keep a reference into it.
    const PurchaseDetailModel& order = *c->purchaseDetailModel;
    auto* scroll = new QScrollArea;
    // A page to read: Tab stops on it, named as its screen, and the keys scroll it.
    toolkit::scrollsByKeys(scroll, tr_(QStringLiteral("订单信息")));
    scroll->setObjectName(QStringLiteral("purchaseOrderScroll"));
    // The page follows the width of the scroll area. With the horizontal bar switched off, a page
    // that kept its own width could be cut at the side with no way to reach the rest.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("purchaseOrderPage"));
    page->setStyleSheet(QStringLiteral("#purchaseOrderPage{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(scaledWidth(16), scaledHeight(16), scaledWidth(16), scaledHeight(16));
    column->setSpacing(scaledHeight(6));

    auto* code = purchaseDetailText(order.code.value_or(QString()), FontStyleConstant::fontStylew600_20(), "purchaseCode");
    // The order's code wraps and stays readable in full, whereas the record codes further down are
    // cut to one line.
    code->setWordWrap(true);
    column->addWidget(code);
    column->addWidget(new ReceivedBar(c, page));
    // Received over ordered: 4 of 10 reads "4.00/10.0", as the two figures are formatted by
    // different rules. A missing ordered total counts as 0.
    column->addWidget(purchaseDetailText(c->takeNum() + QStringLiteral("/") + PurchaseDetailController::totalNumText(order.totalNum.value_or(0)),
                           FontStyleConstant::fontStylew400_12(), "purchaseReceived", "#666666"));

    // The two dates share a row in Chinese; other languages need the width, one under the other.
    const QString purchaseDay = tr_(QStringLiteral("采购日期1")) + QStringLiteral(":")
        + (order.fackTime ? PurchaseDetailController::changeTime(*order.fackTime, QStringLiteral("yearAndDay")) : QString());
    // A missing time leaves the caption with nothing after its colon; the purchase day above
    // behaves the same.
    const QString expectedDay = tr_(QStringLiteral("预期日期1")) + QStringLiteral(":")
        + (order.planTime ? PurchaseDetailController::changeTime(*order.planTime, QStringLiteral("yearAndDay")) : QString());
    auto* dates = new QWidget(page);
    // The choice follows the system's locale name, such as "zh_CN". The casts give both branches
    // one type, since the conditional operator cannot find a common one for the two layout
    // pointers by itself.
    QBoxLayout* dateLayout = QLocale::system().name().contains(QLatin1String("zh")) ? static_cast<QBoxLayout*>(new QHBoxLayout(dates))
                                                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(dates));
    dateLayout->setContentsMargins(0, scaledHeight(4), 0, scaledHeight(4));
    dateLayout->setSpacing(scaledHeight(4));
    dateLayout->addWidget(purchaseDetailText(purchaseDay, FontStyleConstant::fontStylew400_14(), "purchaseDate"));
    dateLayout->addWidget(purchaseDetailText(expectedDay, FontStyleConstant::fontStylew400_14(), "expectedDate"));
    column->addWidget(dates);

    column->addWidget(infoRow("店铺", order.shopName.value_or(QString()), "purchaseShop"));
    column->addWidget(infoRow("供应商1", order.supplierName.value_or(QString()), "purchaseSupplier"));
    column->addWidget(infoRow("操作员1", order.userName.value_or(QString()), "purchaseOperator"));
    column->addWidget(infoRow("备注4", order.memo.value_or(QString()), "purchaseMemo"));
    column->addSpacing(scaledHeight(6));
    column->addWidget(rule());

    for (const PurchaseOrderLine& line : order.detailList) {
        column->addWidget(amountRow(lineName(line.goodsName, line.goodsSkuName) + QStringLiteral(" x ")
                                        + AmountText::format(line.totalNum.value_or(0)),
                                    AmountText::format(PurchaseDetailController::shownAmount(line.totalAmount)), "purchaseLine"));
        // A missing quantity counts as 0 and is skipped, so the dereference below always finds a
        // value.
        if (line.receiveNum.value_or(0) != 0)
            column->addWidget(purchaseDetailText(tr_(QStringLiteral("已收货")) + QStringLiteral(" x ") + AmountText::format(*line.receiveNum),
                                   FontStyleConstant::fontStylew400_12(), "purchaseLineReceived", "#999999"));
    }
    // Formatted from the controller's unrounded sum, so it can differ from the sum of the amounts
    // shown: three lines of 0.333 appear as 0.33 each, with 1.00 as their total.
    auto* total = amountRow(tr_(QStringLiteral("总金额")) + QStringLiteral(": "),
                            AmountText::format(PurchaseDetailController::shownAmount(c->totalPrice())), "purchaseTotal");
    column->addWidget(total);
    column->addWidget(rule());

    for (const PurchaseRecord& record : order.reList)
        column->addWidget(buildRecord(record));
    // Takes up the spare height, so a short order stays at the top and its rows are not spread
    // over the page.
    column->addStretch(1);
    // Handed over once its layout is filled; from here on the scroll area owns the page.
    scroll->setWidget(page);
    return scroll;
}

QWidget* PurchaseDetailView::buildRecord(const PurchaseRecord& record)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("purchaseRecord"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, scaledHeight(8), 0, 0);
    column->setSpacing(scaledHeight(4));
    auto* head = new QHBoxLayout;
    auto* code = new SingleLineElidedLabel(record.code.value_or(QString()), box);
    code->setObjectName(QStringLiteral("recordCode"));
    code->setFont(FontStyleConstant::fontStylew600_18());
    head->addWidget(code, 1);
    // Type 2 is the one kind of record without a return button.
    if (record.type != 2) {
        auto* refund = new toolkit::OutlinedButton(tr_(QStringLiteral("退货1")), box);
        refund->setObjectName(QStringLiteral("recordRefund"));
        // Several records can show the same button text, so the record's code is added for a
        // screen reader to tell them apart.
        refund->setAccessibleName(toolkit::spokenJoin({tr_(QStringLiteral("退货1")), record.code.value_or(QString())}));
        // The record object is copied: a reload replaces the order while the return page is open.
        const PurchaseRecord copy = record;
        connect(refund, &QPushButton::clicked, this, [this, copy] { openRefund(copy); });
        head->addWidget(refund);
    }
    column->addLayout(head);
    // This mode gives the same "yyyy/MM/dd" as the order's own dates.
    column->addWidget(purchaseDetailText(tr_(QStringLiteral("日期2")) + QStringLiteral(": ")
                               + (record.createTime ? PurchaseDetailController::changeTime(*record.createTime, QStringLiteral("yearAndDayMax")) : QString()),
                           FontStyleConstant::fontStylew400_14(), "recordDate", "#888888"));
    column->addWidget(infoRow("操作员1", record.userName.value_or(QString()), "recordOperator"));
    // An empty remark gets no row here, while the order's remark row above is shown even when
    // empty.
    if (record.memo && !record.memo->isEmpty())
        column->addWidget(infoRow("备注4", *record.memo, "recordMemo"));
    for (const PurchaseRecordLine& line : record.lines) {
        if (!line.goodsName)
            continue;  // still counted in the record's total
        column->addWidget(amountRow(lineName(line.goodsName, line.goodsSkuName) + QStringLiteral(" x ") + AmountText::format(line.num.value_or(0)),
                                    AmountText::format(PurchaseDetailController::shownAmount(line.totalAmount.value_or(0))), "recordLine"));
    }
    // countPrice returns text already rounded to two decimals; it is turned back into a number
    // only because the formatter is given one.
    column->addWidget(amountRow(tr_(QStringLiteral("总金额")) + QStringLiteral(": "),
                                AmountText::format(PurchaseDetailController::countPrice(record).toDouble()), "recordTotal"));
    column->addWidget(rule());
    return box;
}

void PurchaseDetailView::openMenu()
{
    // Asked again at the tap, because the order may have changed since the button was last shown
    // or hidden.
    if (!c->showsMenu())
        return;
    // The button's own: a screen reader finds the open menu under it.
    auto* menu = new QMenu(m_menu);
    menu->setObjectName(QStringLiteral("purchaseMenuList"));
    // Each tap builds a new menu as a child of the button; without this the closed ones would pile
    // up until the button is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(FontStyleConstant::fontStylew400_14());
    QAction* receive = menu->addAction(tr_(QStringLiteral("接收1")));
    receive->setObjectName(QStringLiteral("menuReceive"));
    QAction* cancel = menu->addAction(tr_(QStringLiteral("取消未到货")));
    cancel->setObjectName(QStringLiteral("menuCancel"));
    connect(receive, &QAction::triggered, this, [this] { openAccept(); });
    connect(cancel, &QAction::triggered, this, [this] { confirmCancel(); });
    toolkit::popUpUnder(m_menu, menu);
}

void PurchaseDetailView::openAccept()
{
    // The callback holds the controller and not this view, which may be gone by the time the page
    // closes. The QPointer turns null if the controller is destroyed first, and the result is then
    // dropped.
    QPointer<PurchaseDetailController> detail(c);
    toolkit::Navigator::instance()
        .toNamed(QString::fromLatin1(PurchaseRoutes::accept), QVariant::fromValue(c->acceptArgs()))
        .then(c, [detail](const QVariant& result) {
            if (detail)
                detail->afterAccept(result);
        });
}

void PurchaseDetailView::confirmCancel()
{
    auto* dialog = new tfDiaLog({}, {}, tr_(QStringLiteral("是否取消未到货")), 1, tr_(QStringLiteral("是否取消")),
                                tr_(QStringLiteral("确定9")));
    tfDiaLogOptions options;
    // No outside tap; back closes it (never while the overlay shows anything).
    options.dismissible = false;
    options.backCloses = true;
    // Every tap on the confirm asks the service to cancel: no guard, no busy state.
    options.guarded = false;
    // Repeated taps each send a request, but until one is answered they share the controller's
    // idempotency key.
    options.confirmEveryTap = true;
    options.cancelKey = QStringLiteral("取消5");
    options.destructive = true;
    QPointer<PurchaseDetailController> detail(c);
    // Gives the dialog true once the service has taken the cancel and false when it was refused or
    // the request broke. If the controller is gone, the answer is false at once and nothing is
    // sent.
    options.confirmUntil = [detail] { return detail ? detail->getCancelGoods() : Future<bool>::ready(false); };
    dialog->setOptions(options);
    tfDiaLog::show(dialog);
}

void PurchaseDetailView::openRefund(const PurchaseRecord& record)
{
    // The route arguments are put together before the page opens, from the record's copy and the
    // order lines held at that moment; a later reload does not change them.
    QPointer<PurchaseDetailController> detail(c);
    toolkit::Navigator::instance()
        .toNamed(QString::fromLatin1(PurchaseRoutes::refund), QVariant::fromValue(c->refundArgs(record)))
        .then(c, [detail](const QVariant&) {
            // The page's result is not looked at, unlike the one from receiving, where closing
            // without a result leaves the order as it is.
            if (detail)
                detail->afterRefund();
        });
}
