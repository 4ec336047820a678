#include "modules/goodsManagement/ingredient/ingredientListPage/views/IngredientListPageView.h"

#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/controllers/IngredientListPageController.h"
#include "toolkit/Label.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ReorderableList.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppButtons.h"
#include "widget/ElidedLabel.h"

#include <QLabel>
#include <QVBoxLayout>

using toolkit::shi;
using toolkit::swi;

IngredientListPageView::IngredientListPageView(QWidget* parent, CatalogueLayout::ListPlace place) : QWidget(parent)
{
    c = toolkit::find<IngredientListPageController>();
    setObjectName(QStringLiteral("ingredientListPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ingredientListPage{background:white;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (place == CatalogueLayout::ListPlace::Route) {
        auto* frame = new toolkit::PageFrame(this);
        frame->setTitle(tr_(QStringLiteral("配料列表")));
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        QPushButton* add = AppButtons::titleAction(tr_(QStringLiteral("添加1")), QStringLiteral("ingredientAdd"), frame);
        connect(add, &QPushButton::clicked, this, [this] { c->addBatch(); });
        frame->addAction(add);
        frame->setBody(hPage());
        layout->addWidget(frame);
    } else {
        layout->addWidget(hPage());
    }
}

QWidget* IngredientListPageView::hPage()
{
    m_list = new toolkit::ReorderableList;
    m_list->setReorderable(false);
    m_list->setObjectName(QStringLiteral("ingredientList"));
    m_list->setAccessibleName(tr_(QStringLiteral("配料列表")));
    m_list->setStyleSheet(QStringLiteral("QScrollArea{background:white;} #reorderableRows{background:white;}"));
    m_list->setRowFactory([this](int row) { return itemWidget(row); });
    connect(m_list, &toolkit::ReorderableList::activated, this, [this](int row) { c->openRow(row); });
    toolkit::observe(m_list, {&c->batchList}, [this] { m_list->setRowCount(int(c->batchList().size())); });
    return m_list;
}

QWidget* IngredientListPageView::itemWidget(int row)
{
    const Json entry = c->batchList()[size_t(row)];
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("ingredientRow"));
    item->setAttribute(Qt::WA_StyledBackground);
    item->setStyleSheet(QStringLiteral("#ingredientRow{background:white;border-bottom:1px solid #E5E5E5;}"));
    item->setCursor(Qt::PointingHandCursor);
    const QString name = JsonUtil::displayText(entry.value("name", Json()));
    const QString options = JsonUtil::displayText(entry.value("batching_detail_name", Json()));
    item->setAccessibleName(options.isEmpty() ? name : name + QStringLiteral(", ") + options);
    auto* texts = new QVBoxLayout(item);
    texts->setContentsMargins(swi(16), shi(10), swi(16), shi(10));
    texts->setSpacing(shi(2));
    auto* title = new toolkit::Label(name, item);
    title->setObjectName(QStringLiteral("ingredientName"));
    title->setWordWrap(true);
    // A Latin name keeps to the row's leading edge in Arabic, as the whole row is mirrored.
    alignToLayoutStart(title);
    title->setFont(FontStyleConstant::font(500, toolkit::ssp(16)));
    title->setStyleSheet(QStringLiteral("color:#333333;"));
    texts->addWidget(title);
    auto* detail = new toolkit::Label(options, item);
    detail->setObjectName(QStringLiteral("ingredientOptions"));
    detail->setWordWrap(true);
    alignToLayoutStart(detail);
    detail->setFont(FontStyleConstant::font(400, toolkit::ssp(13)));
    detail->setStyleSheet(QStringLiteral("color:#999999;"));
    // An empty line keeps the height of one line of text, so that every row has two lines.
    if (options.isEmpty()) {
        detail->setText(QStringLiteral("A"));
        detail->setMinimumHeight(detail->sizeHint().height());
        detail->clear();
    }
    texts->addWidget(detail);
    return item;
}
