#pragma once

#include "modules/inventoryPage/kit/InventoryDocKind.h"

// The stock-change documents (type 1 goods receipts, type 2 losses) share one list endpoint, one
// row record and one body; only the type differs.
namespace StockChangeDocs {

inline constexpr const char* listPath = "/m/app/stockChange/list";

Json listBody(const InventoryListQuery& query, int type);
template <int Type>
Json listBodyOfType(const InventoryListQuery& query)
{
    return listBody(query, Type);
}

// A `WarehousingListModel` row; a row without createTime cannot be placed under a day and fails.
InventoryListRow readRow(const Json& element);

}  // namespace StockChangeDocs
