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

// The end of the save or delete of the editor of route instance `route`: a success closes it
// (`closeEditor`); any other answer leaves the editor with its input and without a word, but for
// the notice of a save that may have gone through or whose earlier version was kept.
void closeOrStay(const Json& answer, int route);

// Closes the editor page of the route instance `route` when its save or delete succeeded (no
// result, its list reloads), with any dialog the user opened over it meanwhile (the leave
// dialog) and any page opened from it; nothing once the user has left it.
void closeEditor(int route);

}  // namespace CatalogueRequests
