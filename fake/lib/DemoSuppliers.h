#pragma once

#include "FakeBackOffice.h"

#include <vector>

// The demo tenant's suppliers: about sixty wholesalers of a café and bakery, a few of them without
// a country or a dialling-code country. One set serves the supplier screens and the purchase
// orders. Saving with an id updates that supplier, without one adds a supplier; deleting removes it.
namespace DemoSuppliers {

void install(FakeBackOffice& server);

// The suppliers as "getOne" answers them, in id order, before any change of a run.
std::vector<FakeBackOffice::Json> seed();

}  // namespace DemoSuppliers
