/*
 * Shows one exceptional invoice, with a spinner until the controller has loaded it. The body is a
 * stack: the spinner stays at index 0 and the built page sits at index 1. A change of the
 * controller's loaded flag runs rebuild, which makes the page and the review action afresh from
 * the controller's data. The action opens a dialog that runs the review through the controller
 * and, after a success, closes this screen.
 */
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/requests/OrderDetailRequest.h"
#include "widget/AppButtons.h"
#include "widget/ReceiptLines.h"
#include "widget/LoadingSpinner.h"
#include "widget/tfDiaLog.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

ExceptionalInvoiceDetailView::ExceptionalInvoiceDetailView(QWidget* parent) : QWidget(parent)
{
    // The controller comes from the registry, so the binding must have run before the view is
    // made.
    c = toolkit::find<ExceptionalInvoiceDetailController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new toolkit::PageFrame(this);
    m_frame->setLeading(toolkit::PageFrame::Leading::Back);
    m_frame->setTitle(c->code);
    layout->addWidget(m_frame);
    m_body = new QStackedWidget;
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    m_body->addWidget(loading);
    m_frame->setBody(m_body);
    // Only loaded is watched. A later change to data alone would not redraw the page.
    toolkit::observe(this, {&c->loaded}, [this] { rebuild(); });
}

// Can run more than once, so it clears what an earlier run left: the title actions first, the old
// page further down.
void ExceptionalInvoiceDetailView::rebuild()
{
    m_frame->clearActions();
    // Until then the spinner is the only page of the stack and, as the first one added, the
    // current one.
    if (!c->loaded())
        return;
    const Json& d = c->data;
    // Status 2 is the unreviewed state. A missing status reads as -1 and so offers no review.
    if (JsonUtil::integer(d, "checkedStatus", -1) == 2) {
        QPushButton* review = AppButtons::titleAction(tr_(QStringLiteral("审核")), QStringLiteral("reviewInvoice"));
        connect(review, &QPushButton::clicked, this, [this] { showCheckOrders(); });
        m_frame->addAction(review);
    }
    QBoxLayout* column = nullptr;
    QWidget* page = ReceiptLines::page(&column);
    const QString sep = QStringLiteral(": ");
    // Holds d by reference, which is fine only because it is used within this call; do not keep it
    // for a later callback.
    auto value = [&d](const char* key) { return JsonUtil::displayText(d.value(key, Json())); };
    ReceiptLines::textRow(column, ReceiptLines::labelled(tr_(QStringLiteral("订单生成日期")) + sep,
                                                        ExceptionalInvoiceDetailController::changeTime(JsonUtil::integer(d, "createTime"))));
    ReceiptLines::textRow(column, ReceiptLines::labelled(tr_(QStringLiteral("订单同步")) + sep,
                                                        ExceptionalInvoiceDetailController::changeTime(JsonUtil::integer(d, "firstTime"))));
    ReceiptLines::textRow(column, ReceiptLines::labelled(tr_(QStringLiteral("日期差")) + sep, value("timeDiff")));
    ReceiptLines::textRow(column, ReceiptLines::labelled(tr_(QStringLiteral("店铺6")) + sep, value("shopName")));
    ReceiptLines::textRow(column, ReceiptLines::labelled(tr_(QStringLiteral("员工1")) + sep, value("userName")));
    auto* total = new QFrame;
    total->setObjectName(QStringLiteral("invoiceTotal"));
    // The selector limits the border to this frame; without it the style would spread to the
    // labels inside.
    total->setStyleSheet(QStringLiteral("#invoiceTotal { border: 1px solid #E5E5E5; border-radius: 4px; }"));
    auto* totalLayout = new QVBoxLayout(total);
    ReceiptLines::amountRow(totalLayout, tr_(QStringLiteral("总计2")) + QLatin1Char(':'), value("totalAmount"), true);
    column->addWidget(total);
    column->addStretch(1);
    // Index 0, the spinner, is kept. Removing a widget from the stack does not delete it, so each
    // old page is deleted separately, once control is back in the event loop.
    while (m_body->count() > 1) {
        QWidget* old = m_body->widget(1);
        m_body->removeWidget(old);
        old->deleteLater();
    }
    m_body->addWidget(page);
    // The loop above left only the spinner, so the new page is at index 1.
    m_body->setCurrentIndex(1);
}

// Asks before reviewing. The dialog waits for checkInvoice: false keeps it open for another try,
// true lets it finish, and its result then decides whether this screen closes.
void ExceptionalInvoiceDetailView::showCheckOrders()
{
    auto* dialog = new tfDiaLog(nullptr, nullptr, tr_(QStringLiteral("是否审核此发票")), 1, tr_(QStringLiteral("审核")),
                                tr_(QStringLiteral("审核1")), AppColorConstant::brandBlue);
    tfDiaLogOptions options;
    options.dismissible = true;
    options.refusedUnderToast = true;  // a refused review's toast keeps the question open
    options.cancelKey = QStringLiteral("取消16");
    // Only the review is held back after a recent tap: cancelling always closes.
    options.cancelGuarded = false;
    // The dialog may outlive the controller. The guarded pointer then turns null and confirming
    // yields false instead of calling into a deleted object.
    QPointer<ExceptionalInvoiceDetailController> controller(c);
    options.confirmUntil = [controller] { return controller ? controller->checkInvoice() : Future<bool>::ready(false); };
    dialog->setOptions(options);
    // The answer may come after this page is gone: it reaches only the controller, which it is
    // bound to.
    tfDiaLog::show(dialog).then(c, [controller = c](const QVariant& result) {
        // After a review the detail closes too, only while it is still on top.
        if (result.toString() == QLatin1String("refreshPage"))
            OrderDetailRequest::closeIfOnTop(controller, QStringLiteral("/exceptional-invoice-detail"), QStringLiteral("refreshPage"));
    });
}
