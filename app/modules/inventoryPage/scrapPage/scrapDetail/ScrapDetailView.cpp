/*
 * Shows a saved damage report through a stack of three pages: a spinner, a retry icon and the
 * report itself. The constructor makes the first two and watches the controller's flags. The
 * report page is added once photosLoaded is set, because it needs both the report and the photo
 * addresses. buildReport() reads the controller's data a single time, so the finished page does
 * not follow later changes to it.
 */
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "utils/numbers/AmountText.h"
#include "widget/LayoutDirectionText.h"
#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"
#include "widget/NetworkImage.h"
#include "widget/SingleLineElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

// A missing number gives an empty text, so it cannot be mistaken for a real zero.
QString figure(const std::optional<double>& value)
{
    return value ? AmountText::format(*value) : QString();
}

// The elided form keeps a text of open length, such as a memo, on one line; the plain form is
// aligned to the start of the layout here.
QLabel* greyLine(const QString& text, const char* name, bool elided)
{
    QLabel* label = elided ? new SingleLineElidedLabel(text) : new toolkit::Label(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FontStyleConstant::fontStylew400_14());
    label->setStyleSheet(QStringLiteral("color:#888888;"));
    if (!elided)
        alignToLayoutStart(label);
    return label;
}

// The row has no parent when it is returned; adding it to the page's layout hands over ownership.
QWidget* lineRow(const ScrapLine& line)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("scrapDetailLine"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, scaledHeight(8), 0, scaledHeight(8));
    column->setSpacing(scaledHeight(2));
    auto* top = new QHBoxLayout;
    auto* name = new SingleLineElidedLabel(GoodsLabel::text(line.goodsName, line.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent));
    name->setObjectName(QStringLiteral("scrapDetailLineName"));
    name->setFont(FontStyleConstant::fontStylew400_14());
    auto* loss = new toolkit::Label(figure(line.lossAmount));
    loss->setObjectName(QStringLiteral("scrapDetailLineLoss"));
    loss->setFont(FontStyleConstant::fontStylew500_14());
    // The stretch gives the name all the spare width, so a long name is cut short while the loss
    // value stays whole.
    top->addWidget(name, 1);
    top->addSpacing(scaledWidth(12));
    top->addWidget(loss);
    column->addLayout(top);
    // Spells out how the loss value comes about: quantity 3, price 10 and discounted price 7.5
    // read as 3 x (10 - 7.5), next to a loss of 7.5. A missing figure leaves its place empty but
    // the signs stay.
    const QString figures = figure(line.stockNum) + QStringLiteral(" x (") + figure(line.price) + QStringLiteral(" - ")
        + figure(line.rebatePrice) + QStringLiteral(")");
    auto* under = new toolkit::Label(figures);
    under->setObjectName(QStringLiteral("scrapDetailLineFigures"));
    under->setFont(FontStyleConstant::fontStylew400_12());
    under->setStyleSheet(QStringLiteral("color:#888888;"));
    alignToLayoutStart(under);
    column->addWidget(under);
    return row;
}

}  // namespace

// The controller has to be registered before the view is made, since it is used here without a
// null check.
ScrapDetailView::ScrapDetailView(QWidget* parent) : QWidget(parent), c(toolkit::find<ScrapDetailController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QStringLiteral("报损详情")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    layout->addWidget(frame);
    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("scrapDetailBody"));
    // The selector names this one widget, so the white background does not pass down to its
    // children.
    m_body->setStyleSheet(QStringLiteral("#scrapDetailBody{background:white;}"));
    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    auto* failed = new QWidget;
    // The retry icon may be pressed after the controller is gone; the guarded pointer turns that
    // into no action.
    QPointer<ScrapDetailController> detail(c);
    (new QVBoxLayout(failed))->addWidget(new LoadRetryIcon([detail] { if (detail) detail->retryLoad(); }, failed), 0, Qt::AlignCenter);
    // The order sets the indexes used below: 0 is the spinner, 1 the retry icon, and the report
    // takes 2 when it is added.
    m_body->addWidget(loading);
    m_body->addWidget(failed);
    frame->setBody(m_body);
    // One callback serves both flags because the page depends on the pair: photosLoaded wins, then
    // loadFailed decides between retry icon and spinner.
    toolkit::observe(this, {&c->photosLoaded, &c->loadFailed}, [this] {
        if (c->photosLoaded()) {
            // The count is 2 only until the report is added, so a further change of a flag does
            // not build it twice.
            if (m_body->count() == 2)
                m_body->addWidget(buildReport());
            m_body->setCurrentIndex(2);
        } else {
            m_body->setCurrentIndex(c->loadFailed() ? 1 : 0);
        }
    });
}

// Needs scrapDetail to be set, which holds because photosLoaded is raised only after the report
// was read. The result has no parent until the stack takes it.
QWidget* ScrapDetailView::buildReport()
{
    const ScrapListModel& report = *c->scrapDetail;
    auto* scroll = new QScrollArea;
    // A page to read: Tab stops on it, named as its screen, and the keys scroll it.
    toolkit::scrollsByKeys(scroll, tr_(QStringLiteral("报损详情")));
    // The page follows the width of the view, so with the horizontal bar off long texts are
    // wrapped or cut instead of running out of reach.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The slim bar of every list, whatever style the application runs with.
    scroll->verticalScrollBar()->setStyle(toolkit::SlimScrollBarStyle::instance());
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("scrapDetailPage"));
    page->setStyleSheet(QStringLiteral("#scrapDetailPage{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(scaledWidth(16), scaledHeight(16), scaledWidth(16), scaledHeight(16));
    column->setSpacing(scaledHeight(6));
    auto* code = new toolkit::Label(report.code.value_or(QString()));
    code->setObjectName(QStringLiteral("scrapDetailCode"));
    code->setFont(FontStyleConstant::fontStylew600_24());
    code->setWordWrap(true);
    alignToLayoutStart(code);
    column->addWidget(code);
    const QString date = report.createTime ? DateLabels::slashDateLabel(*report.createTime) : QString();
    column->addWidget(greyLine(tr_(QStringLiteral("日期5")) + QStringLiteral(":") + date, "scrapDetailDate", false));
    column->addWidget(greyLine(tr_(QStringLiteral("店铺2")) + QStringLiteral(":") + report.shopName.value_or(QString()) + QStringLiteral(" "),
                               "scrapDetailShop", true));
    column->addWidget(greyLine(tr_(QStringLiteral("操作员4")) + QStringLiteral(":") + report.userName.value_or(QString()),
                               "scrapDetailOperator", true));
    column->addWidget(greyLine(tr_(QStringLiteral("备注10")) + QStringLiteral(":") + report.memo.value_or(QString()) + QStringLiteral(" "),
                               "scrapDetailMemo", true));
    column->addSpacing(scaledHeight(6));
    for (const ScrapLine& line : report.detailDtos)
        column->addWidget(lineRow(line));
    column->addSpacing(scaledHeight(16));
    for (int i = 0; i < c->photoUrls.size(); ++i) {
        auto* photo = new NetworkImage(page);
        photo->setObjectName(QStringLiteral("scrapDetailPhoto"));
        // Counts from 1, so the first photo is announced with number 1 rather than 0.
        photo->setAccessibleName(toolkit::spokenJoin({tr_(QStringLiteral("报损详情")), QString::number(i + 1)}));
        // Both sides use the width scale; scaling the height separately could stretch the square.
        photo->setFixedSize(scaledWidth(photoEdge), scaledWidth(photoEdge));
        photo->setFit(NetworkImage::Fit::Cover);
        photo->setBackground(QColor(0xF2, 0xF2, 0xF2));
        photo->setSource(c->photoUrls.at(i));
        // Leading follows the layout direction, so photos sit on the right in a right-to-left
        // language.
        column->addWidget(photo, 0, Qt::AlignLeading);
    }
    // Takes the spare height, which keeps a short report at the top.
    column->addStretch(1);
    // Comes after the layout is in place, as QScrollArea expects; the scroll area then owns the
    // page.
    scroll->setWidget(page);
    return scroll;
}
