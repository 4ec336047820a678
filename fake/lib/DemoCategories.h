#pragma once

#include "FakeBackOffice.h"

// The demo tenant's goods categories on the one demo catalogue, with their colours and goods
// counts: listed in their order, put in another order two at a time, added, renamed, recoloured
// and deleted for the life of the service.
namespace DemoCategories {

void install(FakeBackOffice& server);

}  // namespace DemoCategories
