#pragma once

#include "toolkit/Json.h"

#include <QString>

// Texts of a sales breakdown row, the same on the overview and on the breakdown pages.
namespace SaleRowText {

// x rounded to two decimals, then the shared number text: 12.5 -> "12.50", 12.0 -> "12".
QString number(double value);
// A name longer than 18 UTF-16 units shows its first 18 and "···"; the cut never splits a
// surrogate pair (it then keeps 17).
QString name(const QString& text);
// How a row's name reads: as sent under its key, or as a category row, where "typeId" 0 reads
// "无分类" translated, never cut (a discount row shares the key "typeName", not the rule).
enum class NameRule { AsSent, Category };
// The name of a row under `key`.
QString rowName(const Json& row, const char* key, NameRule rule = NameRule::AsSent);
// The same name uncut, as a screen reader says it.
QString wholeRowName(const Json& row, const char* key, NameRule rule = NameRule::AsSent);
// Quantity sold: "-2" (none sold, 2 refunded), "(5 - 2)", "5" or "2.50". A row without "num"
// is not a zero-quantity row: with a refund of 1 it reads "(0 - 1)".
QString getPrice(const Json& row);
// The tax text after a tip category's name: "," and the row's "taxRate" as sent, then "%".
QString taxText(const Json& row);
// The rate alone, "6%".
QString taxRate(const Json& row);
// The name of a row as a screen reader says it: uncut, and with the tax text the rate as a part
// of its own ("Card tips, 6%"), joined as the display language joins the parts of a row, where
// the screen draws it behind a bare comma.
QString spokenRowName(const Json& row, const char* key, bool withTax, NameRule rule = NameRule::AsSent);
// The row's "amount" as number text; a missing amount reads "0".
QString amount(const Json& row);

}  // namespace SaleRowText
