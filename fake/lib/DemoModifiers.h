#pragma once

#include "FakeBackOffice.h"

// The demo tenant's modifier groups on the one demo catalogue, each with its options and
// prices and whether it is for sale in each shop: listed, read, added, changed and deleted for
// the life of the service. The goods editor's list of groups reads the same store.
namespace DemoModifiers {

void install(FakeBackOffice& server);

}  // namespace DemoModifiers
