#pragma once

#include "toolkit/Navigator.h"

#include <vector>

namespace AppPages {

inline const QString initialRoute = QStringLiteral("/login");

// Every route of the application, each ending with the route guard. Built once.
const std::vector<toolkit::RouteEntry>& routes();

}  // namespace AppPages
