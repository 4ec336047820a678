#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// The head that every stock document shares (losses, goods receipts, damage reports, stock
// counts, production): which document, made by whom in which shop. The service sends these keys
// first and in this order. Every key may be missing or null; a present value of another kind
// fails the read (JsonRead::ParseError).
struct StockDocHead {
    std::optional<long long> id;
    std::optional<long long> userDutyId;
    std::optional<long long> sysTenantId;
    std::optional<QString> code;
    std::optional<long long> shopId;
    std::optional<QString> shopName;
    std::optional<long long> userId;
    std::optional<QString> userName;

protected:
    // Fills the head from a document map; throws JsonRead::ParseError.
    void readHead(const Json& json);
    // Adds the head's keys in the service's order, an absent value as null.
    void writeHead(Json& object) const;
};
