#include "modules/item/ItemView.h"

#include "constant/FontStyleConstant.h"
#include "modules/item/ItemController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/ListContainer.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/numbers/AmountText.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"
#include "widget/ListPageLoadGate.h"
#include "widget/NavigationDrawer.h"
#include "widget/PagedListView.h"
#include "widget/ShopTitleAction.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QPointer>
#include <QVariantAnimation>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

QIcon itemImage(const char* asset, int edge)
{
    return QIcon(AppImage::pixmap(QString::fromLatin1(asset), QSize(edge, edge), 2.0));
}

class Swatch : public QWidget {
public:
    Swatch(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(scaledWidth(32), scaledWidth(32)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_color.isValid())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(rect());
    }

private:
    QColor m_color;
};

QLabel* nameLabel(const QString& text, QWidget* parent)
{
    auto* label = new toolkit::Label(parent);
    label->setFont(FontStyleConstant::fontStylew400_14());
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, scaledWidth(230)));
    alignToLayoutStart(label);  // a Latin name opens the row on its leading side in Arabic too
    return label;
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    toolkit::setDecorative(line);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    return line;
}

}  // namespace

ItemView::ItemView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<ItemController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new toolkit::PageFrame(this);
    m_frame->setTitle(tr_(QStringLiteral("项目")));
    m_frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    m_frame->setDrawer([] { return new NavigationDrawer; });
    m_frame->addAction(ShopTitleAction::create(this, [this](const Json&) { c->reloadForShop(); }));
    layout->addWidget(m_frame);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("itemPage"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#itemPage{background:white;}"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(scaledWidth(16), scaledHeight(4), scaledWidth(16), 0);
    column->setSpacing(0);
    m_head = new QWidget(content);
    m_headLayout = new QVBoxLayout(m_head);
    m_headLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_head);

    // Under the head: the rows, or the empty inbox when there are none (no rows, no shop, a failed
    // load, and a search or pull under way). A pull loads again; its indicator closes after a
    // fixed second, whatever the load does.
    PagedListView::Options options;
    options.refresh = [this] { return c->getItem(); };
    options.pullEnd = PagedListView::PullEnd::AfterFixedTime;
    options.pullMs = 1000;
    options.inboxColor = QColor(0xBF, 0xBF, 0xBF);
    m_view = new PagedListView(std::move(options), content);
    m_list = m_view->list();
    m_list->setObjectName(QStringLiteral("itemList"));
    m_list->setAccessibleName(tr_(QStringLiteral("项目")));
    m_list->setStyleSheet(QStringLiteral("#itemList{background:white;border:none;}"));
    m_list->setLoadWhenPulledPastTheEnd(false);
    toolkit::ListContainer::RowDelegate rows;
    rows.create = [this](int) -> QWidget* {
        auto* host = new QWidget;
        auto* hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        hostLayout->setSpacing(0);
        toolkit::AccessibleRole node;
        node.role = QAccessible::ListItem;
        node.expanded = [this, host]() -> std::optional<bool> {
            const int row = m_list->rowOfWidget(host);
            if (!opens(row))
                return std::nullopt;
            return isOpen(row);
        };
        toolkit::setAccessibleRole(host, std::move(node));
        return host;
    };
    rows.bind = [this](QWidget* host, int row) { bindRow(host, row); };
    // An opened item's SKU lines are stops of their own: Down reads each before the next item.
    rows.parts = [](QWidget* host, int) { return host->findChildren<QWidget*>(QStringLiteral("itemSku")); };
    m_view->setDelegate(rows);
    // The row is the one stop: a click, Return or Space on it opens or closes an item with SKU
    // entries, and the list keeps the focus on that row.
    connect(m_list, &toolkit::ListContainer::rowActivated, this, [this](int row) { toggle(row); });
    m_list->installEventFilter(this);
    column->addWidget(m_view, 1);
    // Until the first load (or the first after a picked shop) has ended, only the indicator.
    m_frame->setBody(new ListPageLoadGate(ListPageLoadGate::UntilLoaded {}, &c->loaded, nullptr, {}, content));

    toolkit::observe(m_head, {&c->searchMode}, [this] { rebuildHead(); });
    toolkit::observe(m_list, {&c->shownRows, &c->expandedFlags}, [this] { getGoodList(); });
}

void ItemView::rebuildHead()
{
    while (QLayoutItem* item = m_headLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    auto* row = new QWidget(m_head);
    row->setFixedHeight(scaledHeight(50));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!c->searchMode()) {
        auto* filter = new toolkit::DropDown(row);
        filter->setObjectName(QStringLiteral("itemFilter"));
        filter->setUnderlined(false);
        filter->setFont(FontStyleConstant::fontStylew400_16());
        std::vector<toolkit::DropDownItem> items;
        for (const QString& key : {ItemController::allItems, ItemController::lowStock, ItemController::outOfStock})
            items.push_back({key, tr_(key)});
        filter->setItems(items);
        filter->setLabel(tr_(ItemController::allItems));
        // Named by what it narrows; the chosen entry ("All items", …) is its value.
        filter->setAccessibleName(tr_(QStringLiteral("库存")));
        filter->setValue(c->filterLabel());
        QObject::connect(filter, &toolkit::DropDown::changed, row, [this](const QVariant& v) { c->chooseFilter(v.toString()); });
        layout->addWidget(filter, 1);
        auto* search = new toolkit::IconButton(itemImage("./images/3.0x/search_icon3x.png", scaledWidth(24)), tr_(QStringLiteral("搜索1")),
                                               [this] { c->searchMode = true; }, row);
        search->setObjectName(QStringLiteral("itemSearch"));
        layout->addWidget(search);
    } else {
        auto* field = new toolkit::TextField(row);
        field->setObjectName(QStringLiteral("itemSearchField"));
        field->setLabel(tr_(QStringLiteral("搜索1")));
        field->setPlaceholderText(tr_(QStringLiteral("搜索1")));
        field->setFont(FontStyleConstant::fontStylew400_16());
        field->setText(c->searchText());
        QObject::connect(field, &QLineEdit::textChanged, row, [this](const QString& text) { c->onSearchChanged(text); });
        layout->addWidget(field, 1);
        auto* close = new toolkit::IconButton(itemImage("./images/3.0x/close_icon3x.png", scaledWidth(16)), tr_(QStringLiteral("取消15")),
                                              [this] {
                                                  // The close button goes with the search field: the keyboard,
                                                  // left with nothing, goes back to the search button.
                                                  const QWidget* had = QApplication::focusWidget();
                                                  const bool keepFocus = had && m_head->isAncestorOf(had);
                                                  c->onSearchChanged(QString());
                                                  c->searchMode = false;
                                                  auto* search = m_head->findChild<QWidget*>(QStringLiteral("itemSearch"));
                                                  if (keepFocus && search)
                                                      search->setFocus(Qt::OtherFocusReason);
                                              }, row);
        close->setObjectName(QStringLiteral("itemSearchClose"));
        close->setIconEdge(scaledWidth(16));
        layout->addWidget(close);
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
    }
    m_headLayout->addWidget(row);
    m_headLayout->addWidget(separator(m_head));
    // The head is built after the list below it: Tab still goes down the screen, the filter and
    // the search before the rows.
    toolkit::orderTabStops({m_head, m_view});
}

void ItemView::getGoodList()
{
    const auto& rows = c->shownRows();
    m_drawnOpen.resize(rows.size(), 0);
    m_list->setRowCount(int(rows.size()));
}

bool ItemView::opens(int row) const
{
    const auto& rows = c->shownRows();
    return row >= 0 && size_t(row) < rows.size() && rows[size_t(row)].childList.has_value();
}

bool ItemView::isOpen(int row) const
{
    const auto& flags = c->expandedFlags();
    return row >= 0 && size_t(row) < flags.size() && flags[size_t(row)];
}

void ItemView::toggle(int row)
{
    if (!opens(row))
        return;
    c->toggleRow(row);
    if (QWidget* host = m_list->rowWidget(row))
        toolkit::reportExpandedChanged(host);
}

bool ItemView::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow towards the reading end opens the current item, the one back closes it (Left
    // opens in a right-to-left language).
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const bool forward = (key == Qt::Key_Right) == (m_list->layoutDirection() == Qt::LeftToRight);
            const int row = m_list->currentRow();
            if (m_list->currentPart() >= 0) {
                // On a SKU line, back goes up to its item; forward has nothing further to open.
                if (!forward)
                    m_list->setCurrentPart(-1);
            } else if (opens(row) && isOpen(row) != forward) {
                toggle(row);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ItemView::bindRow(QWidget* host, int index)
{
    const int before = m_list->rowHeight(index);
    const QList<QWidget*> old = host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (auto* running = host->findChild<QVariantAnimation*>())
        running->stop();
    host->setMinimumHeight(0);
    host->setMaximumHeight(QWIDGETSIZE_MAX);
    QWidget* box = getGoodDetail(index);
    host->layout()->addWidget(box);
    box->show();
    // Read whole, as the row shows it: the full name (the label may be cut) and the stock.
    host->setAccessibleName(box->findChild<QWidget*>(QStringLiteral("itemToggle"))->property("rowName").toString());
    for (QWidget* w : old) {
        w->hide();
        w->deleteLater();
    }

    const auto& flags = c->expandedFlags();
    const char open = size_t(index) < flags.size() && flags[size_t(index)] ? 1 : 0;
    const bool changed = size_t(index) < m_drawnOpen.size() && m_drawnOpen[size_t(index)] != open;
    if (size_t(index) < m_drawnOpen.size())
        m_drawnOpen[size_t(index)] = open;
    if (!changed || before <= 0)
        return;
    // Opening or closing a row grows or shrinks it over 250 ms; the list follows each step.
    const int after = box->sizeHint().height();
    auto* grow = new QVariantAnimation(host);
    grow->setDuration(250);
    grow->setStartValue(before);
    grow->setEndValue(after);
    host->setFixedHeight(before);
    QPointer<toolkit::ListContainer> list(m_list);
    connect(grow, &QVariantAnimation::valueChanged, host, [host, list, index](const QVariant& v) {
        host->setFixedHeight(v.toInt());
        if (list)
            list->remeasureRow(index);
    });
    connect(grow, &QVariantAnimation::finished, host, [host, list, index] {
        host->setMinimumHeight(0);
        host->setMaximumHeight(QWIDGETSIZE_MAX);
        if (list)
            list->remeasureRow(index);
    });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget* ItemView::getGoodDetail(int index)
{
    const ItemModel& item = c->shownRows()[size_t(index)];
    const auto& flags = c->expandedFlags();
    const bool expanded = size_t(index) < flags.size() && flags[size_t(index)];
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("itemRow"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);

    // The headline is drawn only: the list row holding it is what the keys and a screen reader
    // stop on, named by this headline.
    auto* row = new QWidget(box);
    row->setObjectName(QStringLiteral("itemToggle"));
    row->setCursor(Qt::PointingHandCursor);
    toolkit::setDecorative(row);
    row->setFixedHeight(scaledHeight(60));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(scaledWidth(12));
    rowLayout->addWidget(new Swatch(ItemController::rowPalette()[size_t(index) % 8], row));
    rowLayout->addWidget(nameLabel(item.goodsName.value_or(QString()), row), 1);
    auto* end = new toolkit::Label(row);
    end->setObjectName(QStringLiteral("itemStock"));
    end->setFixedWidth(scaledWidth(45));
    end->setAlignment(Qt::AlignCenter);
    end->setFont(FontStyleConstant::fontStylew400_14());
    if (item.childList)
        end->setPixmap(AppImage::pixmap(QString::fromLatin1(expanded ? "./images/3.0x/up_icon3x.png" : "./images/3.0x/drop_icon3x.png"),
                                        QSize(scaledWidth(24), scaledWidth(24)), 2.0));
    else
        // An item the shop holds no stock record of has no figure: "0" would claim it is sold out.
        end->setText(item.stock ? AmountText::format(*item.stock) : QString());
    rowLayout->addWidget(end);
    const QString goodsName = item.goodsName.value_or(QString());
    row->setProperty("rowName", toolkit::spokenJoin({goodsName, item.childList ? QString() : end->text()}));
    boxLayout->addWidget(row);

    if (expanded && item.childList) {
        boxLayout->addWidget(separator(box));
        for (const Json& sku : *item.childList) {
            auto* line = new QWidget(box);
            line->setObjectName(QStringLiteral("itemSku"));
            line->setFixedHeight(scaledHeight(60));
            auto* lineLayout = new QHBoxLayout(line);
            lineLayout->setContentsMargins(0, 0, 0, 0);
            lineLayout->setSpacing(scaledWidth(12));
            lineLayout->addWidget(new Swatch(QColor(), line));
            const QString name = sku.is_object() && sku.contains("goodsSkuName") ? JsonUtil::displayText(sku["goodsSkuName"]) : QString();
            lineLayout->addWidget(nameLabel(name, line), 1);
            auto* stock = new toolkit::Label(AmountText::format(JsonUtil::number(sku, "stock")), line);
            stock->setFixedWidth(scaledWidth(45));
            stock->setAlignment(Qt::AlignCenter);
            stock->setFont(FontStyleConstant::fontStylew400_14());
            lineLayout->addWidget(stock);
            line->setAccessibleName(toolkit::spokenJoin({name, stock->text()}));
            boxLayout->addWidget(line);
        }
    }
    if (!expanded)
        boxLayout->addWidget(separator(box));
    return box;
}
