#pragma once

#include <QString>

#include <functional>

class EditGoodsPricePageController;
class PriceRow;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace toolkit {
class TextField;
}

// The pieces the fixed price box and the floating and tiered lists are made of. Each field is
// bound to its row's text and focus, and follows the row's marker in place, so a change of the
// rows never recreates a field that the user is typing in.
namespace PriceBoxParts {

enum class Input {
    Price,         // amounts: 7 digits, a point and 2 decimals
    Count,         // whole quantities, at most 6 digits
    CountUnbound,  // whole quantities without a limit of their own
};

// The most digits a whole quantity without a limit of its own takes: what the service's
// 64-bit integers hold, so no typed quantity becomes a number that cannot be sent.
inline constexpr int wholeQuantityDigits = 18;

// A white panel with a column layout.
QWidget* panel(QWidget* parent, QVBoxLayout*& column);
// A small grey field label.
QLabel* caption(const QString& text, QWidget* parent);
// The header of a pricing type's box: its selection marker and title, both showing whether the
// type is active; a tap (outside the double-tap window) makes `type` the active one.
QWidget* header(EditGoodsPricePageController* c, int type, const QString& title, QWidget* parent);
// Makes the headers of the pricing types under `content` one choice for the keys: one Tab stop,
// whose arrows move among the types without choosing one (choosing floating or tiered pricing
// adds a tier that a save would send), Space and Return choosing.
void groupHeadersForKeys(QWidget* content);

// An editable field on `row`'s price (or start) text: `changed` gets every accepted edit; the
// field shows the error state while `marked()` holds (read again whenever the row notifies).
toolkit::TextField* rowField(PriceRow* row, bool start, Input input, const QString& label, std::function<void(const QString&)> changed,
                             std::function<bool()> marked, QWidget* parent);
// A read-only field (names, ends of floating tiers).
toolkit::TextField* readOnlyField(const QString& text, const QString& label, QWidget* parent);
// Keeps `field`'s error state on `marked()`, read again whenever `row` notifies.
void followMarker(QWidget* field, PriceRow* row, std::function<bool()> marked);
// The underline of a field, red while marked.
void setMarked(QWidget* field, bool marked);

// The fold arrow of a list or tier: down while folded, up while unfolded; a guarded tap flips
// `first`'s fold state.
QWidget* foldArrow(EditGoodsPricePageController* c, PriceRow* first, const QString& label, QWidget* parent);

}  // namespace PriceBoxParts
