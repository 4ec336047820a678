#pragma once

#include "toolkit/Future.h"

// Whether the service still accepts the held session. Never fails: anything unexpected gives
// false, and a kick answer (which the client's kick check handles) gives false too.
class ZorvSession {
public:
    static Future<bool> probe();
};
