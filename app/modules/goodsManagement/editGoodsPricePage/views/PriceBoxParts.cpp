/*
 * Builds the small widgets that the pricing views are assembled from and wires each one to the
 * controller or to a row. State comes in through toolkit::observe, which updates a widget in place
 * when the price type or its row notifies. User input goes out through click handlers and the
 * `changed` callback, so the widgets hold no pricing data of their own. The handlers keep plain
 * pointers to the controller and the rows, which therefore have to outlive the widgets made here.
 */
#include "modules/goodsManagement/editGoodsPricePage/views/PriceBoxParts.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/editGoodsPricePage/controllers/EditGoodsPricePageController.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/InputFormatters.h"
#include "widget/LayoutDirectionText.h"
#include "widget/RadioRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace PriceBoxParts {

QWidget* panel(QWidget* parent, QVBoxLayout*& column)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pricePanel"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name limits the white to this box; a bare background rule would
    // spread to the widgets placed inside it.
    box->setStyleSheet(QStringLiteral("#pricePanel{background:white;}"));
    column = new QVBoxLayout(box);
    column->setContentsMargins(scaledWidth(16), scaledHeight(12), scaledWidth(16), scaledHeight(12));
    column->setSpacing(scaledHeight(8));
    return box;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new toolkit::Label(text, parent);
    label->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(13)));
    label->setStyleSheet(QStringLiteral("color:#7A7A7A;"));
    return label;
}

QWidget* header(EditGoodsPricePageController* c, int type, const QString& title, QWidget* parent)
{
    auto* marker = new RadioRow(title, parent);
    // groupHeadersForKeys finds the headers by this name, so both places must build it the same
    // way: type 2 gives "priceType2".
    marker->setObjectName(QStringLiteral("priceType%1").arg(type));
    // Qt refuses to uncheck the checked button of an auto-exclusive group, and the observer below
    // has to be able to uncheck a marker when another type becomes active.
    marker->setAutoExclusive(false);
    marker->setAccent(AppColorConstant::brandBlue);
    marker->setIdleColor(QColor(0xFF787878));
    marker->setFont(FontStyleConstant::font(600, toolkit::scaledFontSize(16)));
    marker->setMinimumHeight(scaledHeight(36));
    toolkit::observe(marker, {&c->priceType}, [c, marker, type] {
        const bool active = c->priceType() == type;
        marker->setChecked(active);
        QPalette palette = marker->palette();
        palette.setColor(QPalette::WindowText, active ? AppColorConstant::brandBlue : QColor(Qt::black));
        marker->setPalette(palette);
    });
    QObject::connect(marker, &QAbstractButton::clicked, marker, [c, marker, type] {
        if (DoubleTapGuard::allows())
            c->selectPriceType(type);
        // The marker shows the active type, whatever the click did to its own state.
        marker->setChecked(c->priceType() == type);
    });
    return marker;
}

// Collects the headers by object name, so it has to run after header() has made them under
// `content`. A type without a header there is skipped, and the rest keep the order fixed,
// floating, tiered.
void groupHeadersForKeys(QWidget* content)
{
    QList<RadioRow*> headers;
    for (int type : {EditGoodsPricePageController::Fixed, EditGoodsPricePageController::Floating, EditGoodsPricePageController::Tiered})
        if (auto* marker = content->findChild<RadioRow*>(QStringLiteral("priceType%1").arg(type)))
            headers << marker;
    RadioRow::groupForKeys(headers);
}

void setMarked(QWidget* field, bool marked)
{
    const QString line = marked ? AppColorConstant::errorRed.name() : QStringLiteral("#C8C8C8");
    const QString focused = marked ? AppColorConstant::errorRed.name() : AppColorConstant::brandBlue.name();
    // followMarker compares against this property to tell whether the field already shows the
    // right state.
    field->setProperty("marked", marked);
    field->setStyleSheet(QStringLiteral("QLineEdit{border:none;border-bottom:1px solid %1;background:transparent;padding:4px 0;}"
                                        "QLineEdit:focus{border-bottom:2px solid %2;}"
                                        "QLineEdit:read-only{color:#7A7A7A;}")
                             .arg(line, focused));
}

void followMarker(QWidget* field, PriceRow* row, std::function<bool()> marked)
{
    if (!row || !marked) {
        setMarked(field, false);
        return;
    }
    // A new style sheet makes Qt polish the field again, so it is set only when the state differs.
    // A field never styled has no "marked" property, which reads as false and would equal an
    // unmarked state; the isValid() test makes sure it still gets its underline once.
    toolkit::observe(field, {row}, [field, marked = std::move(marked)] {
        if (field->property("marked").toBool() != marked() || !field->property("marked").isValid())
            setMarked(field, marked());
    });
}

// `start` chooses which half of the row the field edits: its start text and focus node, or its
// price text and focus node. Passing an empty `marked` leaves the field permanently in the normal
// state, because followMarker then styles it once and observes nothing.
toolkit::TextField* rowField(PriceRow* row, bool start, Input input, const QString& label, std::function<void(const QString&)> changed,
                             std::function<bool()> marked, QWidget* parent)
{
    auto* field = new toolkit::TextField(parent);
    field->setAccessibleName(label);
    field->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(15)));
    alignToLayoutStart(field);
    toolkit::FormatterList filters;
    // The 18-digit case stays inside a signed 64-bit integer: eighteen nines are just under 10^18,
    // while the limit is about 9.22 * 10^18, which some 19-digit numbers exceed.
    if (input == Input::Price) {
        filters.push_back(std::make_shared<PrecisionLimitFormatter>(2, 9, QStringLiteral("[^0-9.]")));
    } else {
        // Goods sold by the piece: whole quantities. A point or comma stays in the field as
        // typed, marked and holding the save, rather than dropped, which would join "7.5" into 75.
        filters.push_back(PrecisionLimitFormatter::wholeNumber(input == Input::Count ? 6 : wholeQuantityDigits));
    }
    field->setFormatters(filters);
    toolkit::bindTextField(field, start ? &row->startText : &row->priceText);
    toolkit::bindFocusNode(field, start ? &row->startFocus : &row->priceFocus);
    QObject::connect(field, &toolkit::TextField::changed, field, std::move(changed));
    followMarker(field, row, std::move(marked));
    return field;
}

toolkit::TextField* readOnlyField(const QString& text, const QString& label, QWidget* parent)
{
    auto* field = new toolkit::TextField(parent);
    field->setAccessibleName(label);
    field->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(15)));
    field->setReadOnly(true);
    // Greyed text that names what the fields beside it are for (their names say it too): Tab
    // goes to the fields that take input.
    field->setFocusPolicy(Qt::NoFocus);
    alignToLayoutStart(field);
    field->setTextFromCode(text);
    // Setting text leaves the cursor at its end, which would scroll a long name so that its
    // beginning is cut off.
    field->setCursorPosition(0);
    // A starting state only: a caller may attach followMarker afterwards, as the tiered list does
    // for SKU names.
    setMarked(field, false);
    return field;
}

// The fold state lives in `first->item.expanded`, not in the arrow. A tap only asks the controller
// to flip it; the icon changes when the row notifies, together with whatever else observes the
// same row.
QWidget* foldArrow(EditGoodsPricePageController* c, PriceRow* first, const QString& label, QWidget* parent)
{
    auto* arrow = new toolkit::IconButton(toolkit::Icons::dropDown(Qt::black), label, parent);
    arrow->setObjectName(QStringLiteral("foldArrow"));
    arrow->setIconEdge(scaledWidth(22));
    toolkit::observe(arrow, {first}, [arrow, first] {
        const bool open = first->item.expanded;
        arrow->setIcon(open ? toolkit::Icons::dropUp(Qt::black) : toolkit::Icons::dropDown(Qt::black));
        arrow->setProperty("expanded", open);
    });
    QObject::connect(arrow, &QAbstractButton::clicked, arrow, [c, first] {
        if (DoubleTapGuard::allows())
            c->toggleExpanded(first);
    });
    return arrow;
}

}  // namespace PriceBoxParts
