#pragma once

#include "http/CancelToken.h"

#include <optional>

// One per list screen: a fresh query cancels the request in flight and gets a new generation,
// so answers of an older query can be recognised and dropped.
struct ZorvQueryGuard {
    std::optional<CancelToken> cancelToken;
    int generation = 0;

    int begin()
    {
        if (cancelToken)
            cancelToken->cancel();
        cancelToken = CancelToken();
        return ++generation;
    }
    bool isCurrent(int value) const { return value == generation; }
};
