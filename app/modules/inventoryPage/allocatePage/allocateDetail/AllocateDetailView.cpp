/*
 * Draws the loaded transfer as one scrolling column and puts the receive action in the title bar.
 * The constructor gives the base view a builder that calls document(), which reads the
 * controller's model and lays out the header lines, the goods and their total, then a block for
 * each receipt. Pressing the action opens the accept screen, and an answer with text in it makes
 * the controller load the transfer again.
 */
#include "modules/inventoryPage/allocatePage/allocateDetail/AllocateDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/allocatePage/allocateDetail/AllocateDetailController.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/numbers/AmountText.h"
#include "widget/AppButtons.h"
#include "widget/SingleLineElidedLabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace InventoryDetailParts;
using toolkit::scaledHeight;

namespace {

// Goods lines and receipt lines share this row; the caller passes the figure as finished text,
// because the two are formatted differently.
QWidget* lineRow(const AllocateDetailModel::Line& line, const QString& figure, const char* name)
{
    auto* label = new SingleLineElidedLabel(AllocateDetailController::getGoodName(line));
    label->setFont(FontStyleConstant::fontStylew400_14());
    return figureRow(label, figure, name);
}

QWidget* totalRow(const QString& figure, const char* name)
{
    auto* label = new toolkit::Label(tr_(QStringLiteral("总数")) + QStringLiteral(": "));
    label->setFont(FontStyleConstant::fontStylew500_14());
    return figureRow(label, figure, name);
}

QWidget* document(AllocateDetailController* c)
{
    // The model must be filled before this runs, since the optional is dereferenced without a
    // test.
    const AllocateDetailModel& doc = *c->allocateDetailModel;
    QBoxLayout* column = nullptr;
    // Returns the outer scroll widget and sets column to the layout inside it; column is null
    // until this call.
    QWidget* scroll = scrollingColumn(column, tr_(QString::fromUtf8(c->kind.titleKey)));
    // An absent field becomes an empty string, so its header line still appears, with the caption
    // alone.
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    column->addWidget(heading(text(doc.code), "documentCode"));
    // A missing time is passed on as 0, which changeTime shows as an empty string and not as a day
    // in 1970.
    column->addWidget(headerLine(QStringLiteral("日期3"), AllocateDetailController::changeTime(doc.changeTime.value_or(0)), "documentDate"));
    column->addWidget(headerLine(QStringLiteral("源门店"), text(doc.sShopName), "documentSource"));
    column->addWidget(headerLine(QStringLiteral("目标门店"), text(doc.eShopName), "documentDestination"));
    column->addWidget(headerLine(QStringLiteral("操作员2"), text(doc.userName), "documentOperator"));
    column->addWidget(headerLine(QStringLiteral("备注5"), text(doc.memo), "documentMemo"));
    column->addSpacing(scaledHeight(6));
    column->addWidget(rule());
    // A line without a quantity gets an empty figure, which keeps "not given" apart from a real
    // zero.
    for (const AllocateDetailModel::Line& line : doc.stockInOutDetails)
        column->addWidget(lineRow(line, line.totalNum ? AmountText::format(*line.totalNum) : QString(), "documentLine"));
    column->addWidget(totalRow(doc.totalNum ? AmountText::format(*doc.totalNum) : QString(), "documentTotal"));
    column->addWidget(rule());
    for (const AllocateDetailModel::Receipt& receipt : doc.reList) {
        auto* block = new QWidget;
        block->setObjectName(QStringLiteral("allocateReceipt"));
        auto* v = new QVBoxLayout(block);
        v->setContentsMargins(0, scaledHeight(10), 0, 0);
        v->setSpacing(scaledHeight(6));
        v->addWidget(heading(text(receipt.code), "receiptCode"));
        v->addWidget(headerLine(QStringLiteral("日期3"), AllocateDetailController::changeTime(receipt.createTime.value_or(0)), "receiptDate"));
        v->addWidget(headerLine(QStringLiteral("操作员2"), text(receipt.userName), "receiptOperator"));
        // A receipt without a memo gets no memo line, unlike the transfer above, whose memo line
        // is always added.
        if (receipt.memo && !receipt.memo->isEmpty())
            v->addWidget(headerLine(QStringLiteral("备注5"), *receipt.memo, "receiptMemo"));
        // Line figures keep the service's own writing while the total has two decimals: quantities
        // 5 and 2.5 show as "5" and "2.5" over a total of "7.50".
        for (const AllocateDetailModel::Line& line : receipt.detailDtos)
            v->addWidget(lineRow(line, AllocateDetailController::receivedText(line.receiveNum), "receiptLine"));
        v->addWidget(totalRow(AllocateDetailController::getRefundNum(receipt), "receiptTotal"));
        v->addWidget(rule());
        column->addWidget(block);
    }
    // The stretch at the end takes up spare height, so a short transfer stays at the top.
    column->addStretch(1);
    return scroll;
}

}  // namespace

AllocateDetailView::AllocateDetailView(QWidget* parent) : AllocateDetailView(toolkit::find<AllocateDetailController>(), parent) {}

AllocateDetailView::AllocateDetailView(AllocateDetailController* controller, QWidget* parent)
    : InventoryDetailView(controller, [controller] { return document(controller); }, parent)
{
    auto* receive = AppButtons::titleAction(tr_(QStringLiteral("接收2")), QStringLiteral("allocateReceive"));
    connect(receive, &QPushButton::clicked, this, [controller] { AllocateDetailView::receive(controller); });
    frame()->addAction(receive);
    // A long title ("Detalles de la Transferencia") wraps beside the action instead of being cut.
    frame()->titleLabel()->setFont(FontStyleConstant::fontStylew600_16());
    frame()->titleLabel()->setWordWrap(true);
    // A reload sets isLoaded to false, which makes offersReceiving false and hides the action; it
    // is decided anew once the transfer has loaded.
    toolkit::observe(receive, {&controller->isLoaded}, [controller, receive] { receive->setVisible(controller->offersReceiving()); });
}

void AllocateDetailView::receive(AllocateDetailController* detail)
{
    QPointer<AllocateDetailController> guard(detail);
    // A detail without an id still opens the screen, with a JSON null under "id".
    toolkit::Navigator::instance()
        .toNamed(QStringLiteral("/allocate-accept"), QVariant::fromValue(Json {{"id", detail->id ? Json(*detail->id) : Json()}}))
        .then(detail, [guard](const QVariant& result) {
            // An invalid, null or empty answer means there is nothing new to show, so the transfer
            // is not loaded again.
            if (guard && result.isValid() && !result.isNull() && !result.toString().isEmpty())
                guard->reloadAfterReceipt();
        });
}
