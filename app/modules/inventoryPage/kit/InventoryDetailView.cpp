#include "modules/inventoryPage/kit/InventoryDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/kit/InventoryDetailController.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/DateLabels.h"
#include "utils/MyUtils.h"
#include "widget/ElidedLabel.h"
#include "widget/LoadRetryIcon.h"
#include "widget/Spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::shi;
using toolkit::swi;

namespace {

QFrame* rule()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    return line;
}

QWidget* headerLine(const QString& key, const QString& value, const char* name)
{
    auto* label = new ElidedLabel(tr_(key) + QStringLiteral(": ") + value);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FontStyleConstant::fontStylew400_14());
    label->setStyleSheet(QStringLiteral("color:#888888;"));
    return label;
}

// A row with a text at the start and a figure at the end.
QWidget* figureRow(QWidget* left, const QString& figure, const char* name)
{
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, shi(8), 0, shi(8));
    auto* value = new QLabel(figure);
    value->setObjectName(QStringLiteral("figure"));
    value->setFont(FontStyleConstant::fontStylew500_14());
    h->addWidget(left, 1);
    h->addSpacing(swi(12));
    h->addWidget(value, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

InventoryDetailView::InventoryDetailView(InventoryDetailController* controller, QWidget* parent)
    : QWidget(parent), c(controller)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QString::fromUtf8(c->kind.titleKey)));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    layout->addWidget(frame);
    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("inventoryDetailBody"));
    m_body->setStyleSheet(QStringLiteral("#inventoryDetailBody{background:white;}"));
    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new Spinner(loading), 0, Qt::AlignCenter);
    auto* failed = new QWidget;
    (new QVBoxLayout(failed))->addWidget(new LoadRetryIcon([this] { c->retryLoad(); }, failed), 0, Qt::AlignCenter);
    m_body->addWidget(loading);
    m_body->addWidget(failed);
    frame->setBody(m_body);
    toolkit::observe(this, {&c->isLoaded, &c->loadFailed}, [this] {
        if (c->isLoaded()) {
            if (m_body->count() == 2)
                m_body->addWidget(buildDocument());
            m_body->setCurrentIndex(2);
        } else {
            m_body->setCurrentIndex(c->loadFailed() ? 1 : 0);
        }
    });
}

QWidget* InventoryDetailView::buildDocument()
{
    const InventoryDetailKind& kind = c->kind;
    const WarehousingListModel& doc = *c->document;
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("inventoryDocumentPage"));
    page->setStyleSheet(QStringLiteral("#inventoryDocumentPage{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(swi(16), shi(16), swi(16), shi(16));
    column->setSpacing(shi(6));

    auto* code = new QLabel(doc.code.value_or(QString()));
    code->setObjectName(QStringLiteral("documentCode"));
    code->setFont(FontStyleConstant::fontStylew600_20());
    code->setWordWrap(true);
    alignToLayoutStart(code);
    column->addWidget(code);
    column->addWidget(headerLine(QString::fromUtf8(kind.dateKey),
                                 doc.createTime ? DateLabels::slashDateLabel(*doc.createTime) : QString(), "documentDate"));
    column->addWidget(headerLine(QString::fromUtf8(kind.shopKey), doc.shopName.value_or(QString()), "documentShop"));
    column->addWidget(headerLine(QString::fromUtf8(kind.operatorKey), doc.userName.value_or(QString()), "documentOperator"));
    column->addWidget(headerLine(QString::fromUtf8(kind.memoKey), doc.memo.value_or(QString()), "documentMemo"));
    column->addSpacing(shi(6));
    column->addWidget(rule());
    for (const InventoryLine& line : c->lines) {
        auto* label = new ElidedLabel(GoodsLabel::text(line.goodsName, line.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent));
        label->setFont(FontStyleConstant::fontStylew400_14());
        column->addWidget(figureRow(label, line.changeNum ? MyUtils::numberFormat(*line.changeNum) : QString(), "documentLine"));
    }
    column->addWidget(rule());
    auto* totalLabel = new QLabel(tr_(QString::fromUtf8(kind.totalKey)) + QStringLiteral(": "));
    totalLabel->setFont(FontStyleConstant::fontStylew500_14());
    column->addWidget(figureRow(totalLabel, doc.totalNum ? MyUtils::numberFormat(*doc.totalNum) : QString(), "documentTotal"));
    column->addWidget(rule());
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}
