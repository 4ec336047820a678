#pragma once

#include "model/StockDetailModel.h"

// A stock count as the list's rows carry it: the same keys and kinds as the count's document
// (the list reads its id, code, status and createTime; the rows come without detailList).
using StockListModel = StockDetailModel;
