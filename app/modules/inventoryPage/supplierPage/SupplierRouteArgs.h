#pragma once

#include "model/UserDetail.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// What the supplier list hands the editor ("/supplier-add": the user) and the detail
// ("/supplier-detail": the supplier's id and the user).
struct SupplierRouteArgs {
    std::optional<long long> supplierId;
    std::optional<UserDetail> userDetail;
};
Q_DECLARE_METATYPE(SupplierRouteArgs)

namespace SupplierRoutes {

inline constexpr const char* list = "/supplier";
inline constexpr const char* add = "/supplier-add";
inline constexpr const char* detail = "/supplier-detail";
// The results the editor and the detail close with; the list reloads on any result.
inline constexpr const char* updateSuccess = "updateSuccess";
inline constexpr const char* deleteSuccess = "deleteSuccess";

inline SupplierRouteArgs argsOf(const QVariant& arguments)
{
    return arguments.canConvert<SupplierRouteArgs>() ? arguments.value<SupplierRouteArgs>() : SupplierRouteArgs {};
}

}  // namespace SupplierRoutes
