#pragma once

#include "FakeBackOffice.h"

// Scripts a small consistent demo tenant: one owner account with the full menu tree, two areas
// and three shops. Each family of requests adds its own routes here.
namespace DemoTenant {

inline constexpr const char* loginName = "owner@demo.quilmar.example";
inline constexpr const char* password = "Demo2026!";

void install(FakeBackOffice& server);

// The demo owner's menu tree: every menu id the client knows, nested as the service sends it.
FakeBackOffice::Json menuTree();

}  // namespace DemoTenant
