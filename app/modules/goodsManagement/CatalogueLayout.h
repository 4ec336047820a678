#pragma once

#include <QFont>

// The catalogue's index and list screens take the portrait or the landscape layout once per run,
// at their first display: resizing the window later does not switch them. The choice lives
// here, outside the views, because every resize and language switch builds the views anew.
namespace CatalogueLayout {

// Where a catalogue list is shown: as a route of its own, which always has its title bar (back,
// title and its add action) whatever the window's shape, or inside the index's landscape pane,
// under the pane's own title row.
enum class ListPlace { Route, Pane };

// Portrait when the window is not wider than it is tall.
bool windowIsPortrait();
// The layout of `screen` ("goodsIndex"): fixed at the first call in the run.
bool isPortrait(const char* screen);
void resetForTests();
// The title of a landscape bar, sized for the window now shown as the bar's Save action is (a
// named text style keeps the size of the window it was first read in, maybe a much smaller one).
QFont landscapeTitleFont();

}  // namespace CatalogueLayout
