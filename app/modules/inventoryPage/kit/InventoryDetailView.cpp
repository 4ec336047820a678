/*
 * Shows a saved stock document in a stack of three pages: a spinner, a retry icon and the document
 * itself. The constructor picks a wide or a narrow shell, then watches the controller's isLoaded
 * and loadFailed and switches pages as they change. After a load it puts a newly built document in
 * the third place, made by the caller's function if there is one, else by wideDocument or
 * buildDocument. These builders read the controller's document and lines, so they must run after a
 * load has succeeded. The narrow one is put together from the InventoryDetailParts helpers, which
 * other details can use too.
 */
#include "modules/inventoryPage/kit/InventoryDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/kit/InventoryDetailController.h"
#include "platform/VelmoraFormFactor.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "utils/numbers/AmountText.h"
#include "widget/LayoutDirectionText.h"
#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"
#include "widget/SingleLineElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace InventoryDetailParts {

// The height is a plain 1 and not scaled, so the line stays one logical pixel thick on both the
// narrow and the wide body.
QFrame* rule()
{
    auto* line = new QFrame;
    toolkit::setDecorative(line);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    return line;
}

// The key is translated here, so callers pass the raw key and a value ready to show. An empty
// value still leaves the label and its colon in place.
QWidget* headerLine(const QString& key, const QString& value, const char* name, const QString& colon)
{
    auto* label = new SingleLineElidedLabel(tr_(key) + colon + value);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FontStyleConstant::fontStylew400_14());
    label->setStyleSheet(QStringLiteral("color:#888888;"));
    return label;
}

// A row with a text at the start and a figure at the end.
QWidget* figureRow(QWidget* left, const QString& figure, const char* name)
{
    // The row has no parent yet: it is owned once the caller adds it to a layout that sits on a
    // widget, as the column layouts here do.
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, scaledHeight(8), 0, scaledHeight(8));
    auto* value = new toolkit::Label(figure);
    value->setObjectName(QStringLiteral("figure"));
    value->setFont(FontStyleConstant::fontStylew500_14());
    // The start text takes all the spare width and the figure none, so a long goods name gives way
    // before the figure does.
    h->addWidget(left, 1);
    h->addSpacing(scaledWidth(12));
    h->addWidget(value, 0, Qt::AlignVCenter);
    return row;
}

// The code is shown as it is, without translation, and wraps onto further lines where the header
// lines are cut with an ellipsis.
QLabel* heading(const QString& code, const char* name)
{
    auto* label = new toolkit::Label(code);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FontStyleConstant::fontStylew600_20());
    label->setWordWrap(true);
    alignToLayoutStart(label);
    return label;
}

// The layout handed back through `column` belongs to the page inside the scroll area. Callers fill
// it but must not delete it, and may use it only while the returned widget lives.
QWidget* scrollingColumn(QBoxLayout*& column, const QString& name)
{
    auto* scroll = new QScrollArea;
    toolkit::scrollsByKeys(scroll, name);
    // The page follows the viewport's width. With the horizontal bar off this is what gives the
    // labels a width to wrap or elide to.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("inventoryDocumentPage"));
    // The selector names the page, so the white background does not pass down to the labels and
    // rows inside it.
    page->setStyleSheet(QStringLiteral("#inventoryDocumentPage{background:white;}"));
    column = new QVBoxLayout(page);
    column->setContentsMargins(scaledWidth(16), scaledHeight(16), scaledWidth(16), scaledHeight(16));
    column->setSpacing(scaledHeight(6));
    scroll->setWidget(page);
    return scroll;
}

}  // namespace InventoryDetailParts

using namespace InventoryDetailParts;

// An empty function leaves the choice of document to this class: wideDocument or buildDocument, by
// m_wide.
InventoryDetailView::InventoryDetailView(InventoryDetailController* controller, QWidget* parent)
    : InventoryDetailView(controller, nullptr, parent)
{
}

InventoryDetailView::InventoryDetailView(InventoryDetailController* controller, std::function<QWidget*()> document,
                                         QWidget* parent)
    : QWidget(parent), c(controller), m_document(std::move(document))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The root rebuilds pages on a resize, so the choice follows the window.
    m_wide = c->kind.amountBodies && VelmoraFormFactor::isWideLayout();
    // The order of the pages is fixed: 0 is the spinner, 1 the retry icon and 2 the document. The
    // observer below switches by these numbers, so a page added in between would break it.
    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("inventoryDetailBody"));
    m_body->setStyleSheet(QStringLiteral("#inventoryDetailBody{background:white;}"));
    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    auto* failed = new QWidget;
    (new QVBoxLayout(failed))->addWidget(new LoadRetryIcon([this] { c->retryLoad(); }, failed), 0, Qt::AlignCenter);
    m_body->addWidget(loading);
    m_body->addWidget(failed);
    if (m_wide) {
        // The body alone, with no title bar and no back arrow: Esc goes back, and a window narrowed
        // to the phone's width brings back the title bar with its arrow.
        auto* wide = new QWidget;
        wide->setObjectName(QStringLiteral("inventoryWideDetail"));
        wide->setStyleSheet(QStringLiteral("#inventoryWideDetail{background:white;}"));
        auto* column = new QVBoxLayout(wide);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_body, 1);
        layout->addWidget(wide);
    } else {
        auto* frame = new toolkit::PageFrame(this);
        // Set in the narrow layout alone. In the wide one frame() returns null, so a subclass has
        // to check it before use.
        m_frame = frame;
        frame->setTitle(tr_(QString::fromUtf8(c->kind.titleKey)));
        frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
        frame->setBody(m_body);
        layout->addWidget(frame);
    }
    toolkit::observe(this, {&c->isLoaded, &c->loadFailed}, [this] {
        if (c->isLoaded()) {
            // Built anew for every load: a reload (after a receipt) may bring another document.
            if (m_body->count() > 2) {
                // After the first load the stack holds 3 pages. Taking out page 2 brings it back
                // to 2, so the new document lands on index 2 again.
                QWidget* old = m_body->widget(2);
                m_body->removeWidget(old);
                // Taking a page out of the stack does not delete it. Deleting it later, from the
                // event loop, lets an event still being handled in the old document finish first.
                old->deleteLater();
            }
            // The caller's function wins even in a wide window; m_wide matters only when there is
            // none.
            m_body->addWidget(m_document ? m_document() : (m_wide ? wideDocument() : buildDocument()));
            m_body->setCurrentIndex(2);
        } else {
            // With neither flag set the load is still running, so the spinner shows. That is also
            // the way back from the retry icon once loadFailed is cleared.
            m_body->setCurrentIndex(c->loadFailed() ? 1 : 0);
        }
    });
}

// Builds the narrow body from top to bottom: code, four header lines, goods lines, total. A field
// the document lacks gives an empty value and not a missing line, so the layout is the same for
// every document.
QWidget* InventoryDetailView::buildDocument()
{
    const InventoryDetailKind& kind = c->kind;
    const WarehousingListModel& doc = *c->document;
    QBoxLayout* column = nullptr;
    QWidget* scroll = scrollingColumn(column, tr_(QString::fromUtf8(kind.titleKey)));
    column->addWidget(heading(doc.code.value_or(QString()), "documentCode"));
    // The kind decides whether a blank follows the colon in the header lines. The total's label
    // does not follow this and has the blank in both line styles.
    const QString colon = kind.narrowColonBlank ? QStringLiteral(": ") : QStringLiteral(":");
    column->addWidget(headerLine(QString::fromUtf8(kind.dateKey),
                                 doc.createTime ? DateLabels::slashDateLabel(*doc.createTime) : QString(), "documentDate", colon));
    column->addWidget(headerLine(QString::fromUtf8(kind.shopKey), doc.shopName.value_or(QString()), "documentShop", colon));
    column->addWidget(headerLine(QString::fromUtf8(kind.operatorKey), doc.userName.value_or(QString()), "documentOperator", colon));
    column->addWidget(headerLine(QString::fromUtf8(kind.memoKey), doc.memo.value_or(QString()), "documentMemo", colon));
    column->addSpacing(scaledHeight(6));
    column->addWidget(rule());
    auto* lines = static_cast<QVBoxLayout*>(column);  // scrollingColumn's layout is a column
    if (kind.amountBodies)
        addAmountLines(lines);
    else
        addQuantityLines(lines);
    column->addWidget(rule());
    // Takes the height left over when the document is shorter than the viewport, so the rows stay
    // packed at the top.
    column->addStretch(1);
    return scroll;
}

// A line without a quantity shows a blank figure here, whereas addAmountLines counts it as 0.
void InventoryDetailView::addQuantityLines(QVBoxLayout* column)
{
    for (const InventoryLine& line : c->lines) {
        auto* label = new SingleLineElidedLabel(GoodsLabel::text(line.goodsName, line.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent));
        label->setFont(FontStyleConstant::fontStylew400_14());
        column->addWidget(figureRow(label, line.changeNum ? AmountText::format(*line.changeNum) : QString(), "documentLine"));
    }
    column->addWidget(rule());
    // This is the total saved with the document, not a sum of the rows above. Without one the
    // figure stays blank.
    const std::optional<double>& total = c->document->totalNum;
    auto* totalLabel = new toolkit::Label(tr_(QString::fromUtf8(c->kind.totalKey)) + QStringLiteral(": "));
    totalLabel->setFont(FontStyleConstant::fontStylew500_14());
    column->addWidget(figureRow(totalLabel, total ? AmountText::format(*total) : QString(), "documentTotal"));
}

// Each line: its label and amount (changeNum × price), under it in grey "changeNum x price"; then
// the total of those amounts.
void InventoryDetailView::addAmountLines(QVBoxLayout* column)
{
    for (const InventoryLine& line : c->lines) {
        // A missing quantity or price counts as 0 in the grey text: a line with quantity 3 and no
        // price shows 3 and 0 as its factors.
        const double changeNum = line.changeNum.value_or(0);
        const double price = line.price.value_or(0);
        auto* texts = new QWidget;
        auto* v = new QVBoxLayout(texts);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(scaledHeight(2));
        // How the goods name and the SKU name are joined is the kind's choice here, while the
        // quantity lines and the wide table use WhenDifferent.
        auto* label = new SingleLineElidedLabel(GoodsLabel::text(line.goodsName, line.goodsSkuName, std::nullopt, c->kind.narrowLineLabel));
        label->setObjectName(QStringLiteral("documentLineLabel"));
        label->setFont(FontStyleConstant::fontStylew400_14());
        auto* factors = new toolkit::Label(AmountText::format(changeNum) + QStringLiteral(" x ") + AmountText::format(price));
        factors->setObjectName(QStringLiteral("documentLineFactors"));
        factors->setFont(FontStyleConstant::fontStylew400_12());
        factors->setStyleSheet(QStringLiteral("color:#888888;"));
        alignToLayoutStart(factors);
        v->addWidget(label);
        v->addWidget(factors);
        column->addWidget(figureRow(texts, AmountText::format(c->lineAmount(line)), "documentLine"));
    }
    column->addWidget(rule());
    auto* totalLabel = new toolkit::Label(tr_(QString::fromUtf8(c->kind.totalKey)) + QStringLiteral(": "));
    totalLabel->setFont(FontStyleConstant::fontStylew500_14());
    // The total comes from the controller's getTotalPrice and not from the document's totalNum,
    // which addQuantityLines shows. It goes through the same formatter as the line amounts.
    column->addWidget(figureRow(totalLabel, AmountText::format(c->getTotalPrice().toDouble()), "documentTotal"));
}

namespace {

// The table's cells are 120 logical pixels wide: the wide body is not scaled to a phone's design
// width, or six cells would outgrow any window.
constexpr int wideCellWidth = 120;

// One cell of the wide table. A stretching cell has 120 as its least width and can grow; the
// others are held at exactly 120, which keeps the columns in line from row to row without a grid.
QLabel* cell(const QString& text, bool centred, bool stretches = false, const char* name = "cell")
{
    auto* label = new toolkit::Label(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FontStyleConstant::font(400, 14));
    if (stretches)
        label->setMinimumWidth(wideCellWidth);
    else
        label->setFixedWidth(wideCellWidth);
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    else
        alignToLayoutStart(label);
    return label;
}

// Both texts get the same stretch and are elided each in its own half, so a long operator name
// cannot push the date out of its place.
QWidget* halves(const QString& first, const QString& second, const char* name)
{
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : {first, second}) {
        auto* label = new SingleLineElidedLabel(text);
        label->setFont(FontStyleConstant::font(400, 14));
        label->setStyleSheet(QStringLiteral("color:#888888;"));
        h->addWidget(label, 1);
    }
    return row;
}

}  // namespace

// Builds the wide body in plain, unscaled sizes. One list, figureKeys, drives the heading, the
// lines and the totals row alike, and that is what keeps each figure under its heading; a change
// to the columns has to go through that list.
QWidget* InventoryDetailView::wideDocument()
{
    const InventoryDetailKind& kind = c->kind;
    const WarehousingListModel& doc = *c->document;
    // Joins a translated key and a value with a colon and a blank, whatever narrowColonBlank says.
    // A missing value leaves the label alone.
    const auto named = [](const char* key, const std::optional<QString>& value) {
        return tr_(QString::fromUtf8(key)) + QStringLiteral(": ") + value.value_or(QString());
    };
    auto* scroll = new QScrollArea;
    // A document to read: Tab stops on it, named as its screen, and the keys scroll it.
    toolkit::scrollsByKeys(scroll, tr_(QString::fromUtf8(kind.titleKey)));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("inventoryDocumentPage"));
    page->setStyleSheet(QStringLiteral("#inventoryDocumentPage{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(8);

    auto* code = new toolkit::Label(doc.code.value_or(QString()));
    code->setObjectName(QStringLiteral("documentCode"));
    code->setFont(FontStyleConstant::font(600, 20));
    alignToLayoutStart(code);
    column->addWidget(code);
    const QString date = doc.createTime ? DateLabels::slashDateLabel(*doc.createTime) : QString();
    column->addWidget(halves(named(kind.operatorKey, doc.userName), named(kind.dateKey, date), "documentOperatorDate"));
    column->addWidget(halves(named(kind.areaKey, doc.setAreaName), named(kind.shopKey, doc.shopName), "documentAreaShop"));
    auto* memo = new SingleLineElidedLabel(named(kind.memoKey, doc.memo));
    memo->setObjectName(QStringLiteral("documentMemo"));
    memo->setFont(FontStyleConstant::font(400, 14));
    memo->setStyleSheet(QStringLiteral("color:#888888;"));
    column->addWidget(memo);
    if (kind.wideBand) {
        column->addSpacing(4);
        auto* band = new QFrame;
        toolkit::setDecorative(band);
        band->setObjectName(QStringLiteral("documentBand"));
        band->setFixedHeight(10);
        band->setStyleSheet(QStringLiteral("background:#F2F2F2;"));
        column->addWidget(band);
        column->addSpacing(4);
    } else {
        column->addSpacing(8);
    }

    const auto tableRow = [](const char* name) {
        auto* row = new QWidget;
        row->setObjectName(QString::fromLatin1(name));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 8, 0, 8);
        // Without spacing a row of the loss table is one name cell and five figures, 6 × 120 = 720
        // wide. Spacing set on one row alone would shift its cells against the others.
        h->setSpacing(0);
        return std::make_pair(row, h);
    };
    // The loss table's five figures, or the kind's own columns sharing the width equally.
    const bool ownColumns = !kind.wideColumnKeys.empty();
    // The keys in the order of their columns. The name column is not among them, since each row
    // adds its first cell by itself.
    std::vector<QString> figureKeys;
    if (ownColumns) {
        for (const char* key : kind.wideColumnKeys)
            figureKeys.push_back(QString::fromLatin1(key));
    } else {
        figureKeys = {QStringLiteral("oldNum"), QStringLiteral("changeNum"), QStringLiteral("price"), QStringLiteral("totalAmount"),
                      QStringLiteral("total")};
    }
    // Goes with the cell's width rule: growing cells share the row equally with stretch 1, fixed
    // cells take 0 and leave the spare width to the stretch at the row's end.
    const int stretch = ownColumns ? 1 : 0;
    auto [heading, headingRow] = tableRow("documentHeading");
    // Heading 0 stands over the names and heading i over figure i - 1, hence the `<=`. The five
    // loss figures give i = 0 to 5, six headings, which is also the limit. A null key is replaced
    // by an empty string before it is converted.
    for (size_t i = 0; i <= figureKeys.size() && i < 6; ++i) {
        QLabel* label = cell(tr_(QString::fromUtf8(kind.wideHeadingKeys[i] ? kind.wideHeadingKeys[i] : "")), i > 0, ownColumns);
        label->setFont(FontStyleConstant::font(500, 14));
        headingRow->addWidget(label, stretch);
    }
    if (!ownColumns)
        headingRow->addStretch(1);
    column->addWidget(heading);
    column->addWidget(rule());
    for (const InventoryLine& line : c->lines) {
        auto [row, h] = tableRow("documentLine");
        // The name cell follows the same width rule as cell(), so the figures after it start where
        // the headings do.
        auto* first = new QWidget;
        if (ownColumns)
            first->setMinimumWidth(wideCellWidth);
        else
            first->setFixedWidth(wideCellWidth);
        auto* v = new QVBoxLayout(first);
        // A gap before the figures, at the name's end side, so the name lines up with its heading.
        const bool rtl = first->layoutDirection() == Qt::RightToLeft;
        // The margins are physical sides that Qt does not mirror: left to right gives left 0 and
        // right 4, right to left gives left 4 and right 0.
        v->setContentsMargins(rtl ? 4 : 0, 0, rtl ? 0 : 4, 0);
        v->setSpacing(2);
        auto* label = new toolkit::MultiLineElidedLabel(GoodsLabel::text(line.goodsName, line.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent), 3);
        label->setObjectName(QStringLiteral("documentLineLabel"));
        label->setFont(FontStyleConstant::font(400, 14));
        // The SKU prefix is not translated, and it stays when the line has no SKU.
        auto* sku = new toolkit::Label(QStringLiteral("SKU ") + line.sku.value_or(QString()));
        sku->setObjectName(QStringLiteral("documentLineSku"));
        sku->setFont(FontStyleConstant::font(400, 12));
        sku->setStyleSheet(QStringLiteral("color:#888888;"));
        // A Latin name or code in a right-to-left table keeps the row's start edge.
        alignToLayoutStart(label);
        alignToLayoutStart(sku);
        v->addWidget(label);
        v->addWidget(sku);
        // This must be the same stretch as the heading's first cell has, or the columns would
        // drift apart when the window grows.
        h->addWidget(first, stretch);
        for (const QString& key : figureKeys)
            h->addWidget(cell(InventoryDetailController::lineText(line, key), true, ownColumns), stretch);
        if (!ownColumns)
            h->addStretch(1);
        column->addWidget(row);
        column->addWidget(rule());
    }
    auto [totals, totalsRow] = tableRow("documentTotal");
    // A kind may name its wide total differently; a null wideTotalKey falls back to the label the
    // narrow body uses.
    QLabel* totalLabel = cell(tr_(QString::fromUtf8(kind.wideTotalKey ? kind.wideTotalKey : kind.totalKey)) + QStringLiteral(": "), false, ownColumns);
    totalLabel->setFont(FontStyleConstant::font(500, 14));
    totalLabel->setWordWrap(true);  // a long word for "total" ("Totale complessivo") takes two lines, not the figures' room
    totalsRow->addWidget(totalLabel, stretch);
    // The controller gives a text for each column by its key, so it also settles what stands under
    // a column that has no meaningful sum.
    for (const QString& key : figureKeys)
        totalsRow->addWidget(cell(c->countTotal(key), true, ownColumns), stretch);
    if (!ownColumns)
        totalsRow->addStretch(1);
    column->addWidget(totals);
    column->addStretch(1);
    // The scroll area takes ownership of the page here, and with it of everything built above.
    scroll->setWidget(page);
    return scroll;
}
