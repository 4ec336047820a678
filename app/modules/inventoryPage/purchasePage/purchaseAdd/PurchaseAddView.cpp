#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextInk.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppImage.h"
#include "widget/DatePickerDialog.h"
#include "widget/LayoutDirectionText.h"
#include "widget/LoadRetryIcon.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

QString purchaseText(const char* key)
{
    return tr_(QString::fromUtf8(key));
}

QLabel* purchaseCaption(const QString& text, const char* name, const char* color = "#666666")
{
    auto* label = new toolkit::Label(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FontStyleConstant::fontStylew400_12());
    label->setStyleSheet(QStringLiteral("color:%1;").arg(QLatin1String(color)));
    alignToLayoutStart(label);
    return label;
}

QString plain(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A day column: its caption over the picked day (or the prompt), which opens the picker.
QWidget* dayColumn(PurchaseAddController* c, bool purchaseDay)
{
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(scaledHeight(4));
    v->addWidget(purchaseCaption(purchaseText(purchaseDay ? "采购日期" : "预期日期"), purchaseDay ? "purchaseDayCaption" : "expectedDayCaption"));
    auto* day = new QPushButton(column);
    day->setObjectName(QString::fromLatin1(purchaseDay ? "purchaseDay" : "expectedDay"));
    day->setFlat(true);
    day->setCursor(Qt::PointingHandCursor);
    day->setFont(FontStyleConstant::fontStylew500_14());
    // The day is drawn in from the edges by the ring's room: the ring goes around it, never over
    // its first or last character.
    day->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;border-bottom:1px solid #DDDDDD;padding:4px %1px;}")
                           .arg(toolkit::FocusRing::contentInset));
    toolkit::ringKeyboardFocus(day);
    Rx<QString>& label = purchaseDay ? c->purchaseDateLabel : c->expectedDateLabel;
    // Read by its caption, the prompt or the picked day being its value.
    day->setAccessibleName(purchaseText(purchaseDay ? "采购日期" : "预期日期"));
    toolkit::AccessibleRole role;
    role.role = QAccessible::Button;
    role.value = [&label] { return label(); };
    toolkit::setAccessibleRole(day, std::move(role));
    toolkit::observe(day, {&label}, [day, &label] {
        day->setText(label());
        toolkit::reportValueChanged(day);
        day->setAccessibleDescription(QString());  // a refusal it carried is answered by the pick
    });
    toolkit::clickOnReturn(day);
    QObject::connect(day, &QPushButton::clicked, day, [c, purchaseDay, day] {
        if (DoubleTapGuard::allows())
            PurchaseAddView::pickDay(c, purchaseDay);
    });
    // Its width comes from the pair of days (the prompt must not widen the form past a phone).
    day->setSizePolicy(QSizePolicy::Ignored, day->sizePolicy().verticalPolicy());
    v->addWidget(day);
    return column;
}

// The two day columns side by side, or one over the other when a column is too narrow for its
// caption or prompt (a phone, a long language): a prompt is never cut.
class PurchaseDayPair : public QWidget {
public:
    PurchaseDayPair(PurchaseAddController* c, QWidget* parent) : QWidget(parent), m_box(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_box->setContentsMargins(0, 0, 0, 0);
        m_box->setSpacing(scaledWidth(16));
        m_box->addWidget(dayColumn(c, true), 1);
        m_box->addWidget(dayColumn(c, false), 1);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        int widest = 0;
        for (QWidget* w : findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w))
                widest = std::max(widest, qobject_cast<QPushButton*>(w) ? w->sizeHint().width() : w->minimumSizeHint().width());
        }
        const auto direction = 2 * widest + m_box->spacing() <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_box->direction() != direction)
            m_box->setDirection(direction);
    }

private:
    QBoxLayout* m_box;
};

QWidget* header(PurchaseAddController* c, QWidget* page)
{
    auto* box = new QWidget(page);
    box->setObjectName(QStringLiteral("purchaseHeader"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(scaledHeight(12));
    auto* suppliers = new toolkit::DropDown(box);
    suppliers->setObjectName(QStringLiteral("purchaseSupplier"));
    suppliers->setLabel(purchaseText("请选择供应商"));
    // The prompt is its grey text; a screen reader hears what it asks for, the chosen supplier
    // being its value.
    suppliers->setAccessibleName(purchaseText("供应商1"));
    suppliers->setFont(FontStyleConstant::fontStylew500_14());
    QObject::connect(suppliers, &toolkit::DropDown::changed, box, [c, suppliers](const QVariant& id) {
        c->chooseSupplier(id.toLongLong());
        suppliers->setAccessibleDescription(QString());
    });
    toolkit::observe(suppliers, {&c->suppliersLoaded}, [c, suppliers] {
        suppliers->setVisible(c->suppliersLoaded());
        std::vector<toolkit::DropDownItem> items;
        for (const auto& s : c->supplierItems)
            items.push_back({QVariant(s.id), s.name});
        suppliers->setItems(items);
        if (c->supplierId)
            suppliers->setValue(QVariant(c->supplierId));
    });
    v->addWidget(suppliers);
    v->addWidget(new PurchaseDayPair(c, box));
    return box;
}

// A line's figure over its field, in a box of their own: the field's note (why a key was refused)
// then takes a line under the whole row, and nothing of the row moves for it.
QWidget* figureOverField(QLabel* figure, QWidget* field, int spacing, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(figure);
    column->addWidget(field);
    return box;
}

// An empty field shows its hint whole, never cut to an ellipsis: the field is at least as wide
// as the hint (Burmese "quantity" is three times the English word).
void keepHintWhole(toolkit::TextField* field)
{
    field->ensurePolished();
    const QFontMetrics metrics = field->fontMetrics();
    const int room = field->width() - field->textLine().width();
    field->setMinimumWidth(room + metrics.horizontalAdvance(field->placeholderText()) + std::max(0, -metrics.minLeftBearing()));
}

QWidget* lineBlock(PurchaseAddController* c, size_t i, QWidget* parent)
{
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("purchaseLine"));
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, scaledHeight(4), 0, scaledHeight(8));
    v->setSpacing(scaledHeight(6));

    // Head: the goods label on a grey band, with the delete button.
    auto* band = new QWidget(block);
    band->setObjectName(QStringLiteral("purchaseLineBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#purchaseLineBand{background:#F3F4F7;border-radius:4px;}"));
    auto* head = new QHBoxLayout(band);
    head->setContentsMargins(scaledWidth(10), scaledHeight(4), scaledWidth(4), scaledHeight(4));
    const QString name = GoodsLabel::text(c->selectGoods[i]);
    auto* label = new SingleLineElidedLabel(name, band);
    label->setObjectName(QStringLiteral("purchaseLineLabel"));
    label->setFont(FontStyleConstant::fontStylew500_14());
    const int edge = scaledWidth(18);
    QPointer<PurchaseAddController> editor(c);
    auto* remove = new toolkit::IconButton(QIcon(AppImage::pixmap(QStringLiteral("images/icon_close.png"), QSize(edge, edge), 2.0)),
                                           toolkit::spokenJoin({name, purchaseText("删除1")}), [editor, i] {
                                               if (editor && DoubleTapGuard::allows())
                                                   editor->deleteLine(i);
                                           }, band);
    remove->setObjectName(QStringLiteral("purchaseLineDelete"));
    remove->setIconEdge(edge);
    head->addWidget(label, 1);
    head->addWidget(remove);
    v->addWidget(band);

    // Figures and fields: stock over quantity, a cross, on order over price, then the amount.
    const auto figures = c->figuresOf(i);
    const QString none = QStringLiteral("-");
    auto* row = new QHBoxLayout;
    row->setSpacing(scaledWidth(8));
    auto* quantity = new QuantityField(c->numController[i].get(), toolkit::spokenJoin({name, purchaseText("数量")}), block);
    quantity->setObjectName(QStringLiteral("purchaseLineQuantity"));
    quantity->setPlaceholderText(purchaseText("数量"));
    keepHintWhole(quantity);
    QWidget* left = figureOverField(purchaseCaption(purchaseText("库存1") + QStringLiteral(": ") + (figures ? plain(figures->stock) : none), "purchaseLineStock"),
                                    quantity, row->spacing(), block);
    auto* cross = new toolkit::Label(QStringLiteral("×"), block);
    cross->setObjectName(QStringLiteral("purchaseLineCross"));
    cross->setStyleSheet(QStringLiteral("color:#999999;"));
    auto* price = new QuantityField(c->priceController[i].get(), toolkit::spokenJoin({name, purchaseText("价格")}), block);
    price->setObjectName(QStringLiteral("purchaseLinePrice"));
    price->setPlaceholderText(purchaseText("价格"));
    price->setMaxTextLength(PurchaseAddController::priceLength);
    keepHintWhole(price);
    QWidget* right = figureOverField(purchaseCaption(purchaseText("在途量") + QStringLiteral(": ") + (figures ? plain(figures->onWay) : none), "purchaseLineOnWay"),
                                     price, row->spacing(), block);
    auto* amount = new toolkit::Label(block);
    amount->setObjectName(QStringLiteral("purchaseLineAmount"));
    amount->setFont(FontStyleConstant::fontStylew500_14());
    amount->setMinimumWidth(scaledWidth(64));
    amount->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
    // No amount before the figures are typed: out of the tree until there is one, not a
    // nameless stop for a reader.
    toolkit::observe(amount, {&c->figuresVersion}, [editor, amount, i] {
        if (editor && i < editor->lineAmounts.size())
            amount->setText(editor->lineAmounts[i]);
        toolkit::setDecorative(amount, amount->text().isEmpty());
    });
    row->addWidget(left, 1);
    row->addWidget(cross, 0, Qt::AlignBottom);
    row->addWidget(right, 1);
    row->addWidget(amount, 0, Qt::AlignBottom);
    v->addLayout(row);
    return block;
}

QWidget* footer(PurchaseAddController* c, QWidget* page)
{
    auto* box = new QWidget(page);
    box->setObjectName(QStringLiteral("purchaseFooter"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, scaledHeight(4), 0, 0);
    // After a failed stock load the lines wait here for their figures.
    auto* retry = new LoadRetryIcon([c] { c->getGoodsStock().then(c, [c](const Done&) { c->refreshPage(); }); }, box);
    retry->setObjectName(QStringLiteral("purchaseStockRetry"));
    v->addWidget(retry, 0, Qt::AlignHCenter);
    toolkit::observe(retry, {&c->stockFailed}, [c, retry] { retry->setVisible(c->stockFailed()); });
    auto* h = new QHBoxLayout;
    auto* label = new toolkit::Label(purchaseText("总额1") + QStringLiteral("："), box);
    label->setObjectName(QStringLiteral("purchaseTotalLabel"));
    label->setFont(FontStyleConstant::fontStylew500_16());
    toolkit::keepInkInside(label);  // "Jumlah total" swings the hook of its J before the line's start
    auto* total = new toolkit::Label(box);
    total->setObjectName(QStringLiteral("purchaseTotal"));
    total->setFont(FontStyleConstant::fontStylew600_16());
    // An order without lines has no total yet: out of the tree until it has one.
    toolkit::observe(total, {&c->totalPrice}, [c, total] {
        total->setText(c->totalPrice());
        toolkit::setDecorative(total, total->text().isEmpty());
    });
    h->addWidget(label);
    h->addStretch(1);
    h->addWidget(total);
    v->addLayout(h);
    return box;
}

}  // namespace

InventoryEditorParts PurchaseAddView::parts(PurchaseAddController* c)
{
    InventoryEditorParts p;
    p.header = [c](QWidget* page) { return header(c, page); };
    p.footer = [c](QWidget* page) { return footer(c, page); };
    p.lineRow = [c](size_t line, QWidget* parent) { return lineBlock(c, line, parent); };
    p.loaded = &c->isLoaded;
    p.failed = &c->loadFailed;
    p.retry = [c] { c->retryLoad(); };
    // A refused supplier or day keeps the confirmation open over its toast; once the user leaves
    // it, the entry the refusal is about takes the keyboard, carrying the refusal for a screen
    // reader until it is chosen (the message about a missing day names both days; the focus tells
    // which one).
    QPointer<PurchaseAddController> editor(c);
    p.confirmLeftUnsaved = [editor] {
        QWidget* page = toolkit::Navigator::instance().currentPage();
        if (!editor || !editor->refusedField || !page)
            return;
        using Field = PurchaseAddController::HeaderField;
        const char* name = *editor->refusedField == Field::Supplier      ? "purchaseSupplier"
                           : *editor->refusedField == Field::PurchaseDay ? "purchaseDay"
                                                                          : "expectedDay";
        if (auto* entry = page->findChild<QWidget*>(QString::fromLatin1(name))) {
            entry->setAccessibleDescription(editor->refusal);
            entry->setFocus(Qt::OtherFocusReason);
        }
    };
    return p;
}

PurchaseAddView::PurchaseAddView(QWidget* parent)
    : InventoryEditorView(toolkit::find<PurchaseAddController>(), parent, parts(toolkit::find<PurchaseAddController>()))
{
}

void PurchaseAddView::pickDay(PurchaseAddController* c, bool purchaseDay)
{
    const QDate today = QDate::currentDate();
    const std::optional<QDateTime>& chosen = purchaseDay ? c->selectStartTime : c->selectFinalTime;
    DatePickerOptions options;
    options.first = today.addDays(-PurchaseAddController::daysBack);
    options.last = today.addDays(PurchaseAddController::daysAhead);
    options.initial = chosen ? chosen->date() : today;
    options.notADateKey = QStringLiteral("日期时间有误");
    options.outOfRangeKey = QStringLiteral("日期时间有误1");
    QPointer<PurchaseAddController> editor(c);
    DatePickerDialog::show(options).then(c, [editor, purchaseDay](const QVariant& day) {
        if (!editor || !day.canConvert<QDate>())
            return;  // closed without a day: nothing changes
        purchaseDay ? editor->setPurchaseDay(day.toDate()) : editor->setExpectedDay(day.toDate());
    });
}
