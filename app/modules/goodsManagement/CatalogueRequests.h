#pragma once

#include "toolkit/Json.h"

#include <optional>
#include <vector>

class HomeController;

// What the catalogue's requests share: the session values they send and the reading of a list
// answer.
namespace CatalogueRequests {

// The signed-in user's tenant and the current shop of scope "sale"; null while unknown, and a
// request then sends them without a value.
Json tenantId(const HomeController* home);
Json saleShopId(const HomeController* home);

// The objects of a list answer's "data"; for a refused or unreadable answer, the failure toast
// and nothing, so that the screen keeps the rows it shows.
std::optional<std::vector<Json>> listOrToast(const Json& answer);

// The end of an editor's save or delete: a success closes the editor (no result, its list
// reloads); any other answer shows the failure toast and the editor stays with its input.
void closeOrToast(const Json& answer);

// Closes the editor page of the route instance `route` when its save or delete succeeded, with
// any dialog the user opened over it meanwhile (the leave dialog); never a page that has come
// on top of it.
void closeEditor(int route);

}  // namespace CatalogueRequests
