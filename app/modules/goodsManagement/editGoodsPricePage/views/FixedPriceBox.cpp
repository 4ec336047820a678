/*
 * Builds the box for the fixed prices and, inside the same body, the minimum prices. Goods without
 * variants get one field for each, bound to row 0; goods with variants get two foldable lists with
 * a line per SKU. Each field sends its edits to the controller by row index and reads its error
 * marker back from the row's record. The widgets keep plain pointers to the controller's rows, so
 * those rows must exist before the box is made and outlive it.
 */
#include "modules/goodsManagement/editGoodsPricePage/views/FixedPriceBox.h"

#include "modules/goodsManagement/editGoodsPricePage/controllers/EditGoodsPricePageController.h"
#include "modules/goodsManagement/editGoodsPricePage/views/PriceBoxParts.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PriceBoxParts;
using toolkit::scaledHeight;
using toolkit::scaledWidth;

// hasVariants is read once, so the kind of body is settled here for the life of the box.
FixedPriceBox::FixedPriceBox(EditGoodsPricePageController* controller, QWidget* parent) : QWidget(parent), c(controller)
{
    setObjectName(QStringLiteral("fixedPriceBox"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    QWidget* box = panel(this, column);
    outer->addWidget(box);
    column->addWidget(header(c, EditGoodsPricePageController::Fixed, tr_(QStringLiteral("固定价格-egpv")), box));
    QWidget* body = c->hasVariants() ? variantsBody() : singleBody();
    body->setObjectName(QStringLiteral("fixedPriceBody"));
    column->addWidget(body);
    // Only the body is hidden, so the header stays in view for choosing this type again. With
    // priceType 3, for example, the fixed and minimum fields both disappear, but their rows and
    // texts remain.
    toolkit::observe(body, {&c->priceType}, [this, body] { body->setVisible(c->priceType() == EditGoodsPricePageController::Fixed); });
}

QWidget* FixedPriceBox::singleBody()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledHeight(6));
    // Needs at least one row under key 0: neither the list nor its front is checked here, and the
    // same goes for the minimum row below.
    PriceRow* fixed = c->fixedRows()->front().get();
    const QString fixedLabel = tr_(QStringLiteral("固定价格-egpv"));
    column->addWidget(caption(fixedLabel, body));
    auto* field = rowField(
        fixed, false, Input::Price, fixedLabel, [this](const QString& t) { c->changeFixedPrice(0, t); },
        [fixed] { return fixed->item.priceError; }, body);
    field->setObjectName(QStringLiteral("fixedPrice"));
    column->addWidget(field);
    column->addWidget(minPriceBox(body));
    return body;
}

// Serves both bodies: the list for goods with variants, otherwise a single field for minimum row
// 0.
QWidget* FixedPriceBox::minPriceBox(QWidget* content)
{
    auto* box = new QWidget(content);
    box->setObjectName(QStringLiteral("minPriceBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, scaledHeight(8), 0, 0);
    column->setSpacing(scaledHeight(6));
    const QString label = tr_(QStringLiteral("最低价格-egpv"));
    if (c->hasVariants()) {
        addVariantList(column, false, box);
        return box;
    }
    PriceRow* minimum = c->minimumRows()->front().get();
    column->addWidget(caption(label, box));
    // A minimum row shows its marker from quantityError, while a fixed row uses priceError. Code
    // that marks a minimum must set the former, or this field stays unmarked.
    auto* field = rowField(
        minimum, false, Input::Price, label, [this](const QString& t) { c->changeMinPrice(0, t); },
        [minimum] { return minimum->item.quantityError; }, box);
    field->setObjectName(QStringLiteral("minPrice"));
    column->addWidget(field);
    return box;
}

QWidget* FixedPriceBox::variantsBody()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledHeight(6));
    addVariantList(column, true, body);
    column->addWidget(minPriceBox(body));
    return body;
}

// Fills the column with a caption, a fold row and one line per SKU. `fixed` chooses the rows, the
// setter, the error flag and the object names together, so a change to one of these has to keep
// the others in step.
void FixedPriceBox::addVariantList(QVBoxLayout* column, bool fixed, QWidget* parent)
{
    PriceList* rows = fixed ? c->fixedRows() : c->minimumRows();
    const QString label = tr_(fixed ? QStringLiteral("价格-egpv") : QStringLiteral("最低价格-egpv"));
    const QString goodsName = c->goodsItem.name.value_or(QString());
    column->addWidget(caption(label, parent));
    // The list's fold state lives in its first row. The fixed and minimum lists have different
    // first rows, so each folds on its own.
    PriceRow* first = rows->front().get();
    auto* foldRow = new QHBoxLayout;
    foldRow->setSpacing(scaledWidth(8));
    QWidget* arrow = foldArrow(c, first, label, parent);
    arrow->setObjectName(fixed ? QStringLiteral("fixedFold") : QStringLiteral("minFold"));
    // The tiers' arrows say "Price" too: this one says whose prices it unfolds.
    QStringList said;
    if (fixed)
        said << tr_(QStringLiteral("固定价格-egpv"));
    said << label;
    // A goods item without a name adds no empty part to the spoken text.
    if (!goodsName.isEmpty())
        said << goodsName;
    arrow->setAccessibleName(toolkit::spokenJoin(said));
    foldRow->addWidget(arrow);
    foldRow->addWidget(readOnlyField(goodsName, label, parent), 1);
    column->addLayout(foldRow);

    // The lines share one widget, so that a single setVisible folds them all.
    auto* lines = new QWidget(parent);
    lines->setObjectName(fixed ? QStringLiteral("fixedLines") : QStringLiteral("minLines"));
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(scaledHeight(6));
    for (int i = 0; i < int(rows->size()); ++i) {
        // The row is held by address and the index by value, since the closures below run long
        // after this loop has ended.
        PriceRow* row = (*rows)[size_t(i)].get();
        const QString skuName = row->item.name.value_or(QString());
        auto* line = new QHBoxLayout;
        line->setSpacing(scaledWidth(12));
        auto* name = readOnlyField(skuName, skuName, lines);
        auto* price = rowField(
            row, false, Input::Price, skuName + QStringLiteral(" - ") + label,
            [this, i, fixed](const QString& t) { fixed ? c->changeFixedPrice(i, t) : c->changeMinPrice(i, t); },
            [row, fixed] { return fixed ? row->item.priceError : row->item.quantityError; }, lines);
        // Gives each field a name of its own: fixed row 2 becomes "fixedPrice2" and minimum row 0
        // becomes "minPrice0".
        price->setObjectName(QStringLiteral("%1Price%2").arg(fixed ? QStringLiteral("fixed") : QStringLiteral("min")).arg(i));
        // A SKU whose fixed price is below its minimum shows its name marked too.
        if (!fixed)
            followMarker(name, row, [row] { return row->item.quantityError; });
        line->addWidget(name, 1);
        line->addWidget(price, 1);
        linesColumn->addLayout(line);
    }
    column->addWidget(lines);
    // Only the first row is observed, so a change of `expanded` has to be notified through that
    // row to fold or unfold the lines.
    toolkit::observe(lines, {first}, [lines, first] { lines->setVisible(first->item.expanded); });
}
