#pragma once

#include "FakeBackOffice.h"

// The damage reports of the demo tenant: a few weeks of reports per shop on the goods of the
// demo catalogue, many lines with photos (the goods' own demo pictures), the goods the report
// editor offers, each SKU's price and cost in a shop, and saving a report with the photos that
// were uploaded for it (the upload itself is the catalogue's "/m/app/common/uploadFile"). A saved
// report lowers the shop's stock (`DemoStock`) by each line's damaged quantity.
namespace DemoDamage {

void install(FakeBackOffice& server);

}  // namespace DemoDamage
